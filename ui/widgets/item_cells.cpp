/*
 * Fits built-in images to their textures and keeps the pictures of image items filled to the size
 * of their item. Size flows in opposite directions: a built-in image takes it from its texture,
 * while an image item hands its own stored size down to the picture. Layout, refresh and the
 * updates of both looks end in ui_image_item_fill. Those updates also write program, blend and
 * colour again, so a change to one of these from outside lasts until the next update.
 */
#include "ui/widgets/item_cells.h"

#include "render/device/render_state.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"

namespace vantor {

namespace uc = ui_constants;

// The order matters: the texture is bound before its size is read from the render state, and the
// size is set before the hit rectangle copies width and height. A null texture measures 0 x 0.
void ui_image_fit_texture(UiImage* image, const char* name, uint8_t flag) {
  ui_image_set_texture(image, name, flag);
  float w = 0.0f, h = 0.0f;
  ui_frame_natural_size(image->render_state.texture, &w, &h);
  ui_image_set_size(image, w, h);
  ui_element_set_pointer_target(image, 1);
  const float rect[4] = {0.0f, 0.0f, image->width, image->height};
  ui_element_set_hit_rect(image, rect);
  ui_image_set_colour(image, ui_colour_palette[uc::kBuiltinImageColour]);
}

UiBuiltinImage::UiBuiltinImage() : UiImage(uc::kBuiltinImageName) {}

UiBuiltinImage* ui_builtin_image_construct_a(UiBuiltinImage* image) {
  ui_image_fit_texture(image, uc::kBuiltinImages[0], uc::kBuiltinImageFlags[0]);
  return image;
}

UiBuiltinImage* ui_builtin_image_construct_b(UiBuiltinImage* image) {
  ui_image_fit_texture(image, uc::kBuiltinImages[1], uc::kBuiltinImageFlags[1]);
  return image;
}

UiBuiltinImage* ui_builtin_image_create_a(float x, float y) {
  auto* image = ui_builtin_image_construct_a(new UiBuiltinImage);
  ui_element_set_centre(image, x, y);
  return image;
}

UiBuiltinImage* ui_builtin_image_create_b(float x, float y) {
  auto* image = ui_builtin_image_construct_b(new UiBuiltinImage);
  ui_element_set_centre(image, x, y);
  return image;
}

UiBuiltinImage* ui_builtin_image_create(const char* name, uint8_t flag, float x, float y) {
  auto* image = new UiBuiltinImage;
  ui_element_set_centre(image, x, y);
  ui_image_fit_texture(image, name, flag);
  return image;
}

float UiBlankItem::vertical_centre() { return top_offset() + uc::kHalfFactor * height; }

// The image is created here but not attached; the constructors of looks A and B add it as a child,
// and a new subclass has to do the same.
UiImageItem::UiImageItem(const char* name) : UiItem(name), image(new UiImage(uc::kImageItemImageName)) {
  ui_element_set_depth_offset(image, uc::kFillDepth);
}

float UiImageItem::vertical_centre() { return top_offset() + uc::kHalfFactor * content_height(); }

float UiImageItem::content_height() {
  float b[4];
  ui_element_get_bounds(b, image);
  // Bounds run left, top, right, bottom, so a picture from 10 to 50 downwards gives a content
  // height of 40.
  return b[3] - b[1];
}

void UiImageItem::layout() { ui_image_item_fill(this); }
void UiImageItem::refresh() { ui_image_item_fill(this); }
void UiImageItem::set_image(const char* name) { ui_image_set_texture(image, name, 0); }

void ui_image_item_fill(UiImageItem* item) {
  ui_element_set_position(item->image, 0.0f, 0.0f, 0.0f);
  ui_image_set_size(item->image, item->width, item->height);
}

namespace {
void look_a(UiImage* image) {
  RenderState* state = ui_image_render_state(image);
  render_state_set_program(state, ui_image_program_one());
  render_state_set_blend_bits(state, uc::kImageItemBlendA);
}
}  // namespace

UiImageItemA::UiImageItemA(int32_t variant) : UiImageItem(uc::kImageItemNameA) {
  ui_image_set_texture(image, uc::kImageItemPictureA, 0);
  look_a(image);
  ui_element_add_child(this, image);
  // Any variant outside 0 to 2 leaves the fixed picture in place, and the test keeps the table
  // index in range.
  if (variant >= 0 && variant < 3) ui_image_set_texture(image, uc::kImageItemVariantsA[variant], 0);
}

void UiImageItemA::update(float dt) {
  UiItem::update(dt);
  look_a(image);
  ui_image_set_colour(image, Vec4{1.0f, 1.0f, 1.0f, 1.0f});
  ui_image_item_fill(this);
}

// Sets no program, blend or colour, unlike look A; the first update brings them.
UiImageItemB::UiImageItemB(int32_t variant) : UiImageItem(uc::kImageItemNameB) {
  ui_element_add_child(this, image);
  if (variant >= 0 && variant < 3) ui_image_set_texture(image, uc::kImageItemVariantsB[variant], 0);
}

void UiImageItemB::update(float dt) {
  UiItem::update(dt);
  RenderState* state = ui_image_render_state(image);
  render_state_set_blend_bits(state, uc::kImageItemBlendB);
  render_state_set_program(state, ui_image_program_two());
  const Vec4& p = ui_colour_palette[uc::kImageItemColourB];
  // The palette entry gives red, green and blue; its own alpha is dropped.
  ui_image_set_colour(image, Vec4{p.x, p.y, p.z, uc::kHalfFactor});
  ui_image_item_fill(this);
}

void UiImageItemB::set_colour(const Vec4* colour) { ui_image_set_colour(image, *colour); }

}  // namespace vantor

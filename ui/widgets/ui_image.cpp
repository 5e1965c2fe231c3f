/*
 * Draws one picture as a quad and manages the use it holds on that picture. Binding gives back the
 * old image, stores the new one both in the element and in its render state, and takes the
 * picture's size if none was set. Drawing then turns size, texture coordinates, two colours and
 * render state into one pool command under the element's world matrix.
 */
#include "ui/widgets/ui_image.h"

#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// Both sizes exactly 0.0: the image's pixel size times its descriptor's
// factor.
void size_from_image(UiImage* e) {
  // One non-zero side is enough to keep the size as it is, so a size set beforehand wins, and a
  // size taken from a first picture stays when another is bound. A resolved width of 64 with a
  // scale of 0.5 gives 32.
  if (e->width != 0.0f || e->height != 0.0f || e->render_state.texture == nullptr) return;
  TextureDesc d;
  texture_get_desc(&d, e->render_state.texture);
  e->width = float(surface_size_resolve(d.width)) * d.scale;
  e->height = float(surface_size_resolve(d.height)) * d.scale;
}

void release_image(UiImage* e) {
  // The field is emptied before the use is given back, so the element never keeps a pointer it no
  // longer has a use on.
  Texture* t = e->image;
  e->image = nullptr;
  texture_release(&t);
}

}  // namespace

UiImage::UiImage(const char* name)
    : UiElement(name), second_colour(ui_colour_palette[uc::kImageColour2]) {
  render_state_copy_construct(&render_state, &render_state_defaults()[1]);
}

UiImage::~UiImage() {
  release_image(this);
  render_state_destroy(&render_state);
}

void UiImage::update(float dt) { UiElement::update(dt); }

void UiImage::draw() {
  UiElement::draw();
  // Only a failed bind by name sets this flag, and the next successful bind of either sort clears
  // it.
  if (image_missing) return;
  draw_set_transform(ui_element_world_matrix(this));
  float x = 0.0f, y = 0.0f;
  if (centred) {
    x = width * uc::kImageCentreFactor;
    y = height * uc::kImageCentreFactor;
  }
  draw_pool_append_command(x, y, width, height, uv_rect[0], uv_rect[1], uv_rect[2], uv_rect[3], &colour,
                           &second_colour, &render_state);
  // The transform is reset so that this element's matrix does not stay set for later commands.
  draw_set_transform(nullptr);
}

void UiImage::update_bounds() {
  ui_element_set_bounds_size(this, width, height);
}

void ui_image_delete(UiImage* image, uint32_t flags) { image->destroy(flags); }

void ui_image_set_size(UiImage* image, float width, float height) {
  image->width = width > 0.0f ? width : 0.0f;
  image->height = height > 0.0f ? height : 0.0f;
}

// Replaces both colours, alpha included, so an alpha meant to last has to be set after this call.
void ui_image_set_colour(UiImage* image, const Vec4& colour) {
  image->colour = colour;
  image->second_colour = ui_colour_palette[uc::kSetColourSecond];
}

void ui_image_set_colour_only(UiImage* image, const Vec4& colour) { image->colour = colour; }
void ui_image_set_vec4_a(UiImage* image, const Vec4& colour) { image->second_colour = colour; }

void ui_image_set_alpha(UiImage* image, float alpha) {
  image->colour.w = alpha;
  image->second_colour.w = alpha;
}

void ui_image_set_uv_rect(UiImage* image, float left, float top, float right, float bottom) {
  image->uv_rect[0] = left;
  image->uv_rect[1] = top;
  image->uv_rect[2] = right;
  image->uv_rect[3] = bottom;
}

RenderState* ui_image_render_state(UiImage* image) { return &image->render_state; }

void ui_image_set_texture(UiImage* image, const char* name, uint8_t option) {
  // This comes before the texture is set, since the assignment replaces the whole state; blend
  // bits changed earlier are lost with it.
  if (option != 0) render_state_assign(&image->render_state, &render_state_defaults()[0]);
  release_image(image);
  Texture* t = resource_request(resource_loader_get(), name, option);
  if (t == nullptr) {
    // No image: the quad must not name one that may be gone.
    image->render_state.texture = nullptr;
    image->image_missing = 1;
    return;
  }
  image->image_missing = 0;
  image->image = t;
  texture_add_ref(t);
  render_state_set_texture(&image->render_state, t);
  size_from_image(image);
}

void ui_image_set_texture_keep_state(UiImage* image, Texture* texture) {
  // Binding the image already held skips both the release and the new use, so repeated calls leave
  // the count unchanged.
  if (texture != image->image) {
    release_image(image);
    texture_add_ref(texture);
  }
  image->image = texture;
  image->image_missing = 0;
  render_state_set_texture(&image->render_state, texture);
  size_from_image(image);
}

}  // namespace vantor

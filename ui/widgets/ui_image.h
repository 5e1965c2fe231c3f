// The image element: one image as a textured quad with two colours, texture
// coordinates and a render state of its own, drawn as one command of the
// draw-command pools. Images come by name from the resource loader or as
// objects the caller holds; the element holds use counts on its image.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/device/render_state.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct Texture;

class UiImage : public UiElement {
 public:
  // ui_image_construct: colour white, second colour palette entry 2, the
  // second default render state.
  explicit UiImage(const char* name = nullptr);
  // ui_image_destruct: gives back one use of the image.
  ~UiImage() override;

  void update(float dt) override;  // ui_image_update: nothing of its own
  void draw() override;            // ui_image_draw
  void update_bounds() override;   // (0, 0, width, height)

  uint8_t centred = 0;
  float width = 0.0f;
  float height = 0.0f;
  float uv_rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 second_colour;
  RenderState render_state;
  Texture* image = nullptr;
  // Set while the last bind by name found no image: nothing is drawn then.
  uint8_t image_missing = 0;
};

// Deleting destructor: frees the storage when bit 0 of flags is set.
void ui_image_delete(UiImage* image, uint32_t flags);
// A value not above 0.0 (NaN included) is stored as 0.0.
void ui_image_set_size(UiImage* image, float width, float height);
// Second colour := palette entry 1.
void ui_image_set_colour(UiImage* image, const Vec4& colour);
void ui_image_set_colour_only(UiImage* image, const Vec4& colour);
void ui_image_set_vec4_a(UiImage* image, const Vec4& colour);
void ui_image_set_alpha(UiImage* image, float alpha);
void ui_image_set_uv_rect(UiImage* image, float left, float top, float right, float bottom);
RenderState* ui_image_render_state(UiImage* image);
// Binds the named image (option non-zero: the render state starts again from
// the first default record). A named image carries two uses for the element,
// which gives back one: named images stay loaded. No image of that name: the
// element has no image and draws nothing, its size unchanged.
void ui_image_set_texture(UiImage* image, const char* name, uint8_t option);
// Binds an image the caller holds (non-null); the render state is kept.
void ui_image_set_texture_keep_state(UiImage* image, Texture* texture);

}  // namespace vantor

// The flip-book image: a list of named images loaded once and shown one
// after another at a fixed rate, optionally looping, each as one textured
// quad scaled by the element's scale. Each frame image keeps one use for
// the element until it is destroyed.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/device/render_state.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct Texture;

class UiAnimatedImage : public UiElement {
 public:
  UiAnimatedImage();  // ui_animated_image_construct
  // ui_animated_image_destruct: the frames keep their uses (they stay loaded).
  ~UiAnimatedImage() override;

  void update(float dt) override;  // ui_animated_image_update
  void draw() override;            // ui_animated_image_draw
  void update_bounds() override;   // (0, 0, width x scale, height x scale)

  uint32_t frame_count = 0;
  uint32_t current_frame = 0;
  float frame_duration = 0.0f;
  float frame_time = 0.0f;
  uint8_t playing = 0;
  uint8_t loaded = 0;
  float width = 0.0f;
  float height = 0.0f;
  float uv_rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  RenderState render_state;
  Texture** frames = nullptr;
  uint8_t looping = 0;
  float scale = 1.0f;
};

void ui_animated_image_delete(UiAnimatedImage* image, uint32_t flags);
// Requests the frames once; a later call changes nothing.
void ui_animated_image_load_frames(UiAnimatedImage* image, const char* const* names, uint32_t count, float rate);
void ui_animated_image_set_colour(UiAnimatedImage* image, const Vec4& colour);
void ui_animated_image_set_uv_rect(UiAnimatedImage* image, float left, float top, float right, float bottom);
RenderState* ui_animated_image_render_state(UiAnimatedImage* image);

}  // namespace vantor

// The nine-image frame: a skinnable rectangle of any size drawn from four
// corners at their natural size, four stretched edges and a stretched
// centre, inset inside its element, scaled about its centre and tinted. A
// second mode shows a texture its owner holds inside a plain border.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/device/render_state.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct Texture;

// Slots of UiFrame::images.
enum UiFrameSlot : int32_t {
  kFrameTopLeft = 0,
  kFrameTopRight,
  kFrameBottomLeft,
  kFrameBottomRight,
  kFrameLeft,
  kFrameRight,
  kFrameTop,
  kFrameBottom,
  kFrameCentre,
  kFrameSlots
};

class UiFrame : public UiElement {
 public:
  // ui_frame_construct.
  explicit UiFrame(const char* name = nullptr);
  // ui_frame_destruct: gives back one use of the centre image only.
  ~UiFrame() override;

  void draw() override;           // ui_frame_draw
  void update_bounds() override;  // ui_frame_update_bounds

  Texture* images[kFrameSlots] = {};  // null: the piece is absent
  RenderState render_state;
  float inset = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float scale = 1.0f;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 centre_colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 border_colour{1.0f, 1.0f, 1.0f, 1.0f};
  uint8_t use_centre_colour : 1;
  uint8_t use_border_colour : 1;
  uint8_t draw_when_empty : 1;
};

void ui_frame_delete(UiFrame* frame, uint32_t flags);
void ui_frame_set_draw_when_empty(UiFrame* frame, uint8_t value);
void ui_frame_set_inset(UiFrame* frame, float inset);
void ui_frame_set_size(UiFrame* frame, float width, float height);
void ui_frame_set_scale(UiFrame* frame, float scale);
void ui_frame_set_colour(UiFrame* frame, const Vec4* colour);
void ui_frame_set_centre_colour(UiFrame* frame, const Vec4* colour);
void ui_frame_set_border_colour(UiFrame* frame, const Vec4* colour);
RenderState* ui_frame_render_state(UiFrame* frame);
// Nine names in slot order. The corners are always requested; a null edge or
// centre name leaves its slot as it was. Nothing given back of what a slot
// held.
void ui_frame_set_images(UiFrame* frame, const char* const names[kFrameSlots]);
// The built-in border image in all eight border slots and texture (null:
// none) in the centre, whose old image gets one use back.
void ui_frame_set_texture(UiFrame* frame, Texture* texture);
// out[0]: the natural widths of the top corners added, out[1]: their heights
// added (scale not applied). An absent image measures 0 x 0.
float* ui_frame_measure_images(float* out, UiFrame* frame);
// The natural size of an image: whole pixels times the descriptor's factor;
// 0 x 0 for none.
void ui_frame_natural_size(const Texture* image, float* width, float* height);

}  // namespace vantor

// The HUD's one-line text widget: one text in the HUD's standard colours.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiText;

class UiHudCaption : public UiElement {
 public:
  // ui_hud_caption_construct: a null string shows the default caption.
  UiHudCaption(int32_t font, const char* string);
  // The text's bounds, read anew every time.
  void update_bounds() override;

  UiText* text = nullptr;
};

UiHudCaption* ui_hud_caption_create(int32_t font, const char* string);
// The first also resets the text's second colour.
void ui_hud_caption_set_colour(UiHudCaption* caption, const Vec4* colour);
void ui_hud_caption_set_colour2(UiHudCaption* caption, const Vec4* colour);
void ui_hud_caption_set_colour3(UiHudCaption* caption, const Vec4* colour);

}  // namespace vantor

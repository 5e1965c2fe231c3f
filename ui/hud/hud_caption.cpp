/*
 * Wraps one text element: the constructor creates it as a child and styles it, the setters pass
 * colours on to it, and the bounds are taken from it.
 */
#include "ui/hud/hud_caption.h"

#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace hc = hud_constants;

UiHudCaption::UiHudCaption(int32_t font, const char* string) {
  text = new UiText;
  ui_element_add_child(this, text);
  ui_text_set_colour(text, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_colour3(text, &ui_colour_palette[hc::kTextColour3]);
  ui_text_set_font(text, font);
  // Only null picks the default; an empty string is passed on as it is.
  ui_text_set_string(text, string != nullptr ? string : hc::kDefaultCaption);
}

void UiHudCaption::update_bounds() {
  ui_element_bounds_from(this, text);
}

UiHudCaption* ui_hud_caption_create(int32_t font, const char* string) { return new UiHudCaption(font, string); }

// To set both colours, call this before ui_hud_caption_set_colour2, or the second colour is lost.
void ui_hud_caption_set_colour(UiHudCaption* caption, const Vec4* colour) { ui_text_set_colour(caption->text, colour); }
void ui_hud_caption_set_colour2(UiHudCaption* caption, const Vec4* colour) {
  ui_text_set_colour2(caption->text, colour);
}
void ui_hud_caption_set_colour3(UiHudCaption* caption, const Vec4* colour) {
  ui_text_set_colour3(caption->text, colour);
}

}  // namespace vantor

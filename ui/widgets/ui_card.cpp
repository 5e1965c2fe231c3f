/*
 * Builds a card around its own centre: the framed background and the text are both children
 * centred on (0, 0), and the bounds spread the stored size evenly about that point. set_size
 * stores the size and resizes the frame alone; layout then puts both children on the centre.
 */
#include "ui/widgets/ui_card.h"

#include "ui/constants.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

UiCard::UiCard(uint8_t flag, const char* string, int32_t font, int32_t icon_, const char* name)
    : UiElement(name), card_flag(flag), icon(icon_) {
  frame = new UiFrame;
  add_child(frame);
  ui_element_set_depth_offset(frame, uc::kCardFrameDepth);
  ui_frame_set_images(frame, uc::kCardFramePictures.names);
  render_state_set_blend_bits(ui_frame_render_state(frame), uc::kCardFrameBlend);
  ui_frame_set_colour(frame, &ui_colour_palette[uc::kCardFrameColour]);
  text = new UiText;
  ui_text_set_string(text, string != nullptr ? string : "");
  ui_text_set_font(text, font);
  ui_text_set_halign(text, 2);
  ui_text_set_valign(text, 1);
  add_child(text);
}

void UiCard::set_size(float w, float h) {
  width = w;
  height = h;
  ui_frame_set_size(frame, w, h);
}

void UiCard::layout() {
  ui_element_set_centre(frame, 0.0f, 0.0f);
  ui_element_set_centre(text, 0.0f, 0.0f);
}

void UiCard::update_bounds() {
  bounds[0] = -0.5f * width;
  bounds[1] = -0.5f * height;
  bounds[2] = 0.5f * width;
  bounds[3] = 0.5f * height;
}

// Half the height upwards: a card 80 high gives -40, the same value as bounds[1].
float UiCard::top_offset() { return -0.5f * height; }

}  // namespace vantor

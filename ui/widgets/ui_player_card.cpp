#include "ui/widgets/ui_player_card.h"

#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace hc = hud_constants;

UiCustomElement::UiCustomElement() = default;

void UiCustomElement::update_bounds() {
  float b[4] = {};
  if (row != nullptr) ui_element_get_bounds(b, row);
  for (int i = 0; i < 4; ++i) bounds[i] = b[i];
}

void ui_composite_row_build(UiCustomElement* card, const BlobRecord* record, uint8_t, uint8_t, uint8_t,
                            float width) {
  if (card->row != nullptr) ui_element_release(card->row);
  card->row = new UiStack(1);
  ui_hstack_set_align(card->row, 1);
  card->picture = new UiImage;
  ui_image_set_texture(card->picture, hc::kCardPictureImage, 0);
  ui_image_set_size(card->picture, hc::kCardPictureSide, hc::kCardPictureSide);
  card->name = new UiText;
  ui_text_set_font(card->name, hc::kHudFont);
  ui_text_set_colour(card->name, &card->text_colour);
  ui_text_set_colour3(card->name, &card->text_colour3);
  const char* shown = record->word >= 0 ? ui_game_services().user_display_name(record->word) : record->name.c_str();
  ui_text_set_string(card->name, shown != nullptr ? shown : "");
  const float room = width - hc::kCardPictureSide - hc::kCardGap;
  if (room > 0.0f) ui_text_set_max_width(card->name, room);
  card->row->add_child(card->picture);
  card->row->add_child(ui_spacer_create(hc::kCardGap, 0.0f));
  card->row->add_child(card->name);
  ui_hstack_arrange(card->row);
  ui_element_add_child(card, card->row);
}

void ui_custom_element_set_text_colour(UiCustomElement* card, const Vec4* colour) {
  card->text_colour = *colour;
  if (card->name != nullptr) ui_text_set_colour(card->name, colour);
}

void ui_custom_element_set_text_colour3(UiCustomElement* card, const Vec4* colour) {
  card->text_colour3 = *colour;
  if (card->name != nullptr) ui_text_set_colour3(card->name, colour);
}

}  // namespace vantor

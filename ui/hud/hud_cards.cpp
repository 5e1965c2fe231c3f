#include "ui/hud/hud_cards.h"

#include "core/text/message_texts.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace hc = hud_constants;

UiParticipantCard::UiParticipantCard(const UiObjectRecord* identity) : UiElement(hc::kCardName), record(*identity) {
  column = ui_vstack_construct();
  ui_vstack_set_align(column, 0);
  ui_element_add_child(this, column);
  picture = new UiCustomElement;
  ui_composite_row_build(picture, &record, hc::kHudFont, nullptr, hc::kCardPictureImage, hc::kCardWidth);
  ui_custom_element_set_colour(picture, &ui_colour_palette[hc::kTextColour]);
  column->add_child(picture);
  numbers = ui_hud_counter_pair_create(hc::kHudFont, hc::kCardWidth);
  column->add_child(numbers);
  ui_vstack_arrange(column);
}

void UiParticipantCard::update_bounds() { ui_element_bounds_from(this, column); }

UiParticipantCard* ui_participant_card_create(const UiObjectRecord* identity) {
  return new UiParticipantCard(identity);
}

void ui_participant_card_set_colour(UiParticipantCard* card, const Vec4* colour) {
  if (card->picture->picture != nullptr) ui_image_set_colour(card->picture->picture, *colour);
  ui_hud_counter_pair_set_colour2(card->numbers, colour);
}

void ui_participant_card_set_value(UiParticipantCard* card, int64_t value) {
  ui_hud_counter_pair_set_number(card->numbers, value);
}

void ui_participant_card_set_count(UiParticipantCard* card, int32_t count) {
  card->count = count;
  if (!card->alert) ui_hud_counter_pair_set_value(card->numbers, count);
}

void ui_participant_card_set_value_and_count(UiParticipantCard* card, int64_t value, int32_t count) {
  card->count = count;
  if (card->alert)
    ui_hud_counter_pair_set_number(card->numbers, value);
  else
    ui_hud_counter_pair_set_number_and_value(card->numbers, value, count);
}

void ui_participant_card_set_alert(UiParticipantCard* card, uint8_t on) {
  if (on == card->alert) return;
  card->alert = on;
  if (on)
    ui_hud_counter_pair_set_text(card->numbers, get_message_text(hc::kCardAlertMessage));
  else
    ui_hud_counter_pair_set_value(card->numbers, card->count);
}

}  // namespace vantor

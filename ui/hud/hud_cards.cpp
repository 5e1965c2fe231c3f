#include "ui/hud/hud_cards.h"

#include <algorithm>

#include "core/text/message_texts.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

float width_of(UiElement* element) {
  float b[4];
  ui_element_get_bounds(b, element);
  return b[2] - b[0];
}

}  // namespace

UiNumberRow::UiNumberRow(int32_t font, float row_width) : UiElement(hc::kNumberRowName), width(row_width) {
  stack = ui_hstack_construct();
  ui_hstack_set_align(stack, 1);
  ui_element_add_child(this, stack);
  big_number = ui_hud_plain_counter_create(font);
  caption_number = ui_hud_label_counter_create(font, hc::kNumberRowCaption);
  filler = ui_spacer_create(0.0f, 0.0f);
  stack->add_child(big_number);
  stack->add_child(filler);
  stack->add_child(caption_number);
  ui_hud_counter_set_value_grouped(big_number, 0);
  ui_number_row_layout(this);
  ui_hud_counter_set_value(caption_number, 0);
  ui_number_row_layout(this);
}

void UiNumberRow::update_bounds() { ui_element_bounds_from(this, stack); }

UiNumberRow* ui_number_row_create(int32_t font, float width) { return new UiNumberRow(font, width); }

void ui_number_row_layout(UiNumberRow* row) {
  const float fill = std::max(0.0f, row->width - (width_of(row->big_number) + width_of(row->caption_number)));
  ui_spacer_set_size(row->filler, fill, 0.0f);
  ui_hstack_arrange(row->stack);
}

void ui_number_row_set_value(UiNumberRow* row, int64_t value) {
  ui_hud_counter_set_value_grouped(row->big_number, value);
  ui_number_row_layout(row);
}

void ui_number_row_set_caption(UiNumberRow* row, int32_t count) {
  ui_hud_counter_set_value(row->caption_number, count);
  ui_number_row_layout(row);
}

void ui_number_row_set_caption_text(UiNumberRow* row, const char* text) {
  ui_hud_counter_set_text(row->caption_number, text);
  ui_number_row_layout(row);
}

void ui_number_row_set_highlight(UiNumberRow* row, const Vec4* colour) {
  ui_text_set_colour2(row->big_number->number, colour);
}

void ui_number_row_set_colour(UiNumberRow* row, const Vec4* colour) {
  ui_hud_label_counter_set_colour2(row->caption_number, colour);
}

UiParticipantCard::UiParticipantCard(const UiObjectRecord* identity) : UiElement(hc::kCardName), record(*identity) {
  column = ui_vstack_construct();
  ui_vstack_set_align(column, 0);
  ui_element_add_child(this, column);
  picture = new UiCustomElement;
  ui_composite_row_build(picture, &record, hc::kHudFont, nullptr, hc::kCardPictureImage, hc::kCardWidth);
  ui_custom_element_set_colour(picture, &ui_colour_palette[hc::kTextColour]);
  column->add_child(picture);
  numbers = ui_number_row_create(hc::kHudFont, hc::kCardWidth);
  column->add_child(numbers);
  ui_vstack_arrange(column);
}

void UiParticipantCard::update_bounds() { ui_element_bounds_from(this, column); }

UiParticipantCard* ui_participant_card_create(const UiObjectRecord* identity) {
  return new UiParticipantCard(identity);
}

void ui_participant_card_set_colour(UiParticipantCard* card, const Vec4* colour) {
  if (card->picture->picture != nullptr) ui_image_set_colour(card->picture->picture, *colour);
  ui_number_row_set_colour(card->numbers, colour);
}

void ui_participant_card_set_value(UiParticipantCard* card, int64_t value) {
  ui_number_row_set_value(card->numbers, value);
}

void ui_participant_card_set_count(UiParticipantCard* card, int32_t count) {
  card->count = count;
  if (!card->alert) ui_number_row_set_caption(card->numbers, count);
}

void ui_participant_card_set_alert(UiParticipantCard* card, uint8_t on) {
  if (on == card->alert) return;
  card->alert = on;
  if (on)
    ui_number_row_set_caption_text(card->numbers, get_message_text(hc::kCardAlertMessage));
  else
    ui_number_row_set_caption(card->numbers, card->count);
}

}  // namespace vantor

/*
 * Stacks a name line over a counter pair and keeps the record and the last count in the card, so
 * either can be shown again. The constructor builds both lines and places them once; record
 * changes go to the name line, numbers to the pair. While the alert is on, its message stands
 * where the count would be, so the count setters store the new count without showing it, and
 * turning the alert off shows the stored one.
 */
#include "ui/hud/hud_cards.h"

#include <algorithm>

#include "core/text/message_texts.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

// The name line shows the record's text (the row is built without one),
// its column and then its row arranged around it.
void show_name(UiParticipantCard* card) {
  ui_custom_element_set_text(card->picture, card->picture->record.text);
  if (card->picture->column != nullptr) ui_vstack_arrange(card->picture->column);
  ui_custom_element_mark_dirty(card->picture);
}

// A part's bounds as they lie in its parent's space.
void grow_by(float* box, bool* any, UiElement* part) {
  float b[4];
  ui_element_get_bounds(b, part);
  // Skips a part only when it has neither width nor height; a part with just one of them still
  // counts.
  if (b[2] <= b[0] && b[3] <= b[1]) return;
  Vec4 at;
  ui_element_get_position(&at, part);
  // Bounds of (0, -10, 100, 10) at position (0, 46) become (0, 36, 100, 56).
  const float placed[4] = {b[0] + at.x, b[1] + at.y, b[2] + at.x, b[3] + at.y};
  // The first part overwrites the box, so bounds from an earlier call do not linger in the result.
  if (!*any) {
    std::copy(placed, placed + 4, box);
    *any = true;
    return;
  }
  box[0] = std::min(box[0], placed[0]);
  box[1] = std::min(box[1], placed[1]);
  box[2] = std::max(box[2], placed[2]);
  box[3] = std::max(box[3], placed[3]);
}

}  // namespace

// The card copies the record first, and the name line is built from that copy.
UiParticipantCard::UiParticipantCard(const UiObjectRecord* identity) : UiElement(hc::kCardName), record(*identity) {
  picture = new UiCustomElement;
  ui_composite_row_build(picture, &record, hc::kHudFont, nullptr, hc::kCardPictureImage, hc::kCardWidth);
  ui_custom_element_set_colour(picture, &ui_colour_palette[hc::kTextColour]);
  ui_element_add_child(this, picture);
  show_name(this);
  numbers = ui_hud_counter_pair_create(hc::kHudFont, hc::kCardWidth);
  ui_element_add_child(this, numbers);
  // With a row of 28, a gap of 4 and scale 1, the name is centred at 14 and the numbers at 28 *
  // 1.5 + 4 = 46, so the centres lie 32 apart.
  const float row = hc::kRowHeight * hc::kHudScale;
  ui_participant_card_place_lines(this, row * hc::kCentring,
                                  row * (1.0f + hc::kCentring) + hc::kRowGap * hc::kHudScale);
}

void UiParticipantCard::update_bounds() {
  bool any = false;
  grow_by(bounds, &any, picture);
  grow_by(bounds, &any, numbers);
  // Neither part had any size, so the old bounds must be cleared here.
  if (!any) ui_element_clear_bounds(this);
}

UiParticipantCard* ui_participant_card_create(const UiObjectRecord* identity) {
  return new UiParticipantCard(identity);
}

void ui_participant_card_set_record(UiParticipantCard* card, const UiObjectRecord* identity) {
  card->record = *identity;
  // Assigned from the card's own copy, then show_name sets the text and arranges the line again.
  object_record_assign(card->picture, &card->record);
  show_name(card);
}

void ui_participant_card_place_lines(UiParticipantCard* card, float name_y, float numbers_y) {
  ui_element_set_position_vcentred(card->picture, 0.0f, name_y);
  ui_element_set_position_vcentred(card->numbers, 0.0f, numbers_y);
}

void ui_participant_card_set_colour(UiParticipantCard* card, const Vec4* colour) {
  // The name line may have no square; the count takes its colour either way.
  if (card->picture->picture != nullptr) ui_image_set_colour(card->picture->picture, *colour);
  ui_hud_counter_pair_set_colour2(card->numbers, colour);
}

void ui_participant_card_set_value(UiParticipantCard* card, int64_t value) {
  ui_hud_counter_pair_set_number(card->numbers, value);
}

void ui_participant_card_set_count(UiParticipantCard* card, int32_t count) {
  // Stored before the alert test, so a count given during the alert is not lost.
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
  // Setting the same state again leaves the numbers untouched.
  if (on == card->alert) return;
  card->alert = on;
  if (on)
    ui_hud_counter_pair_set_text(card->numbers, get_message_text(hc::kCardAlertMessage));
  else
    ui_hud_counter_pair_set_value(card->numbers, card->count);
}

}  // namespace vantor

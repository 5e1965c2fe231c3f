// The participant card that shows one participant on two lines: the name
// line from its identity record (a square in the participant's colour
// beside the name) over a counter pair with its total and its count.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

class UiHudCounterPair;

class UiParticipantCard : public UiElement {
 public:
  // ui_participant_card_construct: the two lines one HUD row apart.
  explicit UiParticipantCard(const UiObjectRecord* identity);
  void update_bounds() override;  // around both lines

  UiObjectRecord record;
  UiCustomElement* picture = nullptr;  // the name line
  UiHudCounterPair* numbers = nullptr;
  uint8_t alert = 0;  // message 407 in place of the count
  int32_t count = 0;  // the last count given
};

UiParticipantCard* ui_participant_card_create(const UiObjectRecord* identity);
// The name line takes the record's text.
void ui_participant_card_set_record(UiParticipantCard* card, const UiObjectRecord* identity);
// Both lines start at the card's left edge; the name line is centred on
// name_y and the numbers on numbers_y, in the card's space.
void ui_participant_card_place_lines(UiParticipantCard* card, float name_y, float numbers_y);
// The name line's square takes the colour, the count its second colour.
void ui_participant_card_set_colour(UiParticipantCard* card, const Vec4* colour);
void ui_participant_card_set_value(UiParticipantCard* card, int64_t value);
// Kept while the alert shows; shown otherwise.
void ui_participant_card_set_count(UiParticipantCard* card, int32_t count);
// The value, then the count, with the numbers laid out once.
void ui_participant_card_set_value_and_count(UiParticipantCard* card, int64_t value, int32_t count);
// On: message 407 in place of the count; off: the last count again.
void ui_participant_card_set_alert(UiParticipantCard* card, uint8_t on);

}  // namespace vantor

// The participant card that shows one participant: the name row from its
// identity record over a counter pair with its total and its count, tinted
// in the participant's colour.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

class UiHudCounterPair;
class UiStack;

class UiParticipantCard : public UiElement {
 public:
  explicit UiParticipantCard(const UiObjectRecord* identity);  // ui_participant_card_construct
  void update_bounds() override;  // the column's bounds

  UiObjectRecord record;
  UiCustomElement* picture = nullptr;  // the name row
  UiHudCounterPair* numbers = nullptr;
  UiStack* column = nullptr;
  uint8_t alert = 0;  // message 407 in place of the count
  int32_t count = 0;  // the last count given
};

UiParticipantCard* ui_participant_card_create(const UiObjectRecord* identity);
// The name row's picture takes the colour, the count its second colour.
void ui_participant_card_set_colour(UiParticipantCard* card, const Vec4* colour);
void ui_participant_card_set_value(UiParticipantCard* card, int64_t value);
// Kept while the alert shows; shown otherwise.
void ui_participant_card_set_count(UiParticipantCard* card, int32_t count);
// The value, then the count, with the numbers laid out once.
void ui_participant_card_set_value_and_count(UiParticipantCard* card, int64_t value, int32_t count);
// On: message 407 in place of the count; off: the last count again.
void ui_participant_card_set_alert(UiParticipantCard* card, uint8_t on);

}  // namespace vantor

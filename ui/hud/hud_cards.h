// The HUD's number row (a big grouped number on the left, a captioned count
// ending at the row's right edge) and the participant card that shows one
// participant: the name row from its identity record over its number row,
// tinted in the participant's colour.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

class UiHudLabelCounter;
class UiHudPlainCounter;
class UiSpacer;
class UiStack;

class UiNumberRow : public UiElement {
 public:
  UiNumberRow(int32_t font, float width);  // ui_number_row_construct
  void update_bounds() override;           // the stack's bounds

  float width;
  UiHudPlainCounter* big_number = nullptr;
  UiHudLabelCounter* caption_number = nullptr;
  UiSpacer* filler = nullptr;
  UiStack* stack = nullptr;
  uint8_t flag = 0;
};

UiNumberRow* ui_number_row_create(int32_t font, float width);
// The filler takes what the two numbers leave of the width (never below 0).
void ui_number_row_layout(UiNumberRow* row);
void ui_number_row_set_value(UiNumberRow* row, int64_t value);
// The captioned count, and a text in its place.
void ui_number_row_set_caption(UiNumberRow* row, int32_t count);
void ui_number_row_set_caption_text(UiNumberRow* row, const char* text);
// The big number's second colour.
void ui_number_row_set_highlight(UiNumberRow* row, const Vec4* colour);
// The captioned count's caption and number take the second colour.
void ui_number_row_set_colour(UiNumberRow* row, const Vec4* colour);

class UiParticipantCard : public UiElement {
 public:
  explicit UiParticipantCard(const UiObjectRecord* identity);  // ui_participant_card_construct
  void update_bounds() override;  // the column's bounds

  UiObjectRecord record;
  UiCustomElement* picture = nullptr;  // the name row
  UiNumberRow* numbers = nullptr;
  UiStack* column = nullptr;
  uint8_t alert = 0;     // message 407 in place of the count
  int32_t count = 0;     // the last count given
};

UiParticipantCard* ui_participant_card_create(const UiObjectRecord* identity);
// The name row's tint and the count's second colour.
void ui_participant_card_set_colour(UiParticipantCard* card, const Vec4* colour);
void ui_participant_card_set_value(UiParticipantCard* card, int64_t value);
// Kept while the alert shows; shown otherwise.
void ui_participant_card_set_count(UiParticipantCard* card, int32_t count);
// On: message 407 in place of the count; off: the last count again.
void ui_participant_card_set_alert(UiParticipantCard* card, uint8_t on);

}  // namespace vantor

// A card: a framed text (optionally with an icon number) that a screen turns
// and highlights; the carousel's entries are built on it. The least the
// carousel asks: the frame, the text, the selected and second flags, the turn
// amount, the size and the layout.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiFrame;
class UiText;

class UiCard : public UiElement {
 public:
  UiCard(uint8_t card_flag, const char* text, int32_t font, int32_t icon, const char* name);
  void set_size(float width, float height) override;
  void layout() override;           // centres the text on the card
  void update_bounds() override;    // (-w/2, -h/2, w/2, h/2)
  float top_offset() override;      // the card's top edge above its centre

  uint8_t card_flag;
  int32_t icon;
  UiFrame* frame = nullptr;  // child, behind the text
  UiText* text = nullptr;    // child
  uint8_t selected = 0;
  uint8_t second_flag = 0;
  float turn_amount = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

inline void ui_card_set_turn_amount(UiCard* card, float amount) { card->turn_amount = amount; }

}  // namespace vantor

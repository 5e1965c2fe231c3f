// Stacks: containers that lay their children out in a row (horizontal) or a
// column (vertical) when arranged, with a spacing between children and an
// alignment across (1 centres). They keep the bounds the arrangement gives.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiStack : public UiElement {
 public:
  explicit UiStack(uint8_t horizontal);
  void update_bounds() override;  // keeps the arranged bounds

  uint8_t horizontal;
  int32_t align = 0;
  float spacing = 0.0f;
};

inline void ui_hstack_set_align(UiStack* stack, int32_t align) { stack->align = align; }
inline void ui_vstack_set_align(UiStack* stack, int32_t align) { stack->align = align; }
inline void ui_stack_set_spacing(UiStack* stack, float spacing) { stack->spacing = spacing; }
// Children left to right from x = 0, each with its top at 0 (align 1: its
// centre on the middle of the tallest); bounds (0, 0, total width, tallest).
void ui_hstack_arrange(UiStack* stack);
// Children top to bottom from y = 0, each with its left at 0 (align 2: its
// centre on the middle of the widest); bounds (0, 0, widest, total height).
void ui_vstack_arrange(UiStack* stack);

// A fixed box: takes room in a stack and draws nothing.
class UiSpacer : public UiElement {
 public:
  UiSpacer(float width, float height);
  void update_bounds() override;  // (0, 0, width, height)

  float width;
  float height;
};
UiSpacer* ui_spacer_create(float width, float height);

}  // namespace vantor

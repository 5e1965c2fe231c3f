// Stacks: containers that lay their children out in a row (horizontal) or a
// column (vertical) when arranged, with a spacing between children and an
// alignment across. Arranging is explicit: builders add the children, then
// call the arrange once. Spacers are empty elements of a fixed size, the
// fixed box an empty element that keeps its size and a flag, and the spread
// column spaces its children evenly down a fixed height.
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

// The two stack classes; the fields are the same.
class UiVStack : public UiStack {
 public:
  UiVStack() : UiStack(0) {}
};
class UiHStack : public UiStack {
 public:
  UiHStack() : UiStack(1) {}
};

inline UiVStack* ui_vstack_construct() { return new UiVStack; }
inline UiHStack* ui_hstack_construct() { return new UiHStack; }
inline void ui_hstack_set_align(UiStack* stack, int32_t align) { stack->align = align; }
inline void ui_vstack_set_align(UiStack* stack, int32_t align) { stack->align = align; }
inline void ui_stack_set_spacing(UiStack* stack, float spacing) { stack->spacing = spacing; }
inline void ui_vstack_set_spacing(UiStack* stack, float spacing) { stack->spacing = spacing; }
inline void ui_hstack_set_spacing(UiStack* stack, float spacing) { stack->spacing = spacing; }
// Children left to right from x = 0 (align 1: from spacing x the centring
// factor, each centred on the middle of the tallest; else each with its top
// at 0), spacing between them; bounds (0, 0, total width, tallest).
void ui_hstack_arrange(UiStack* stack);
// True when arranging now would leave every child where it stands and the
// bounds as they are (each child's bounds read once); false for a stack of
// more than eight children.
bool ui_hstack_is_arranged(UiStack* stack);
// ui_hstack_arrange with each child's bounds read once (a text measures
// itself on every read): for rows whose children's bounds do not depend on
// where they or a sibling stand. A row of more than eight children is
// arranged by ui_hstack_arrange.
void ui_hstack_arrange_measured_once(UiStack* stack);
// Children top to bottom from y = 0, spacing between them; across, align 0
// puts each left edge at 0, 1 each origin at the widest width, 2 centres,
// any other value leaves the child's x alone. Bounds (0, 0, widest, total).
void ui_vstack_arrange(UiStack* stack);
// The deleting destructors of the layout elements.
void ui_vstack_delete(UiStack* stack, uint32_t flags);
void ui_hstack_delete(UiStack* stack, uint32_t flags);

// A fixed gap: takes room in a stack and draws nothing; its size is its
// bounds.
class UiSpacer : public UiElement {
 public:
  UiSpacer();
  UiSpacer(float width, float height);
  void update_bounds() override;  // keeps its bounds
};
UiSpacer* ui_spacer_create(float width, float height);
void ui_spacer_set_size(UiSpacer* spacer, float width, float height);
void ui_spacer_delete(UiSpacer* spacer, uint32_t flags);

// An empty element that keeps a width, a height and a flag.
class UiFixedBox : public UiElement {
 public:
  UiFixedBox();
  void update_bounds() override;  // keeps its bounds

  float width = 0.0f;
  float height = 0.0f;
  uint8_t flag = 0;
};
void ui_fixed_box_set_size(UiFixedBox* box, float width, float height);
inline void ui_fixed_box_set_flag(UiFixedBox* box, uint8_t flag) { box->flag = flag; }
void ui_fixed_box_delete(UiFixedBox* box, uint32_t flags);

// The children spread evenly down the height on the middle of the width:
// their origins (centring 0) or their centres (any other mode) on the
// points. Its bounds are (0, 0, width, height) whatever the children.
class UiSpreadColumn : public UiElement {
 public:
  UiSpreadColumn();
  void update_bounds() override;  // ui_spread_column_arrange

  float width = 0.0f;
  float height = 0.0f;
  uint8_t centring = 0;
};
void ui_spread_column_set_size(UiSpreadColumn* column, float width, float height);
inline void ui_spread_column_set_centring(UiSpreadColumn* column, uint8_t mode) { column->centring = mode; }
void ui_spread_column_arrange(UiSpreadColumn* column);
void ui_spread_column_delete(UiSpreadColumn* column, uint32_t flags);

}  // namespace vantor

// The three-part stack: three of the HUD's row elements one above the other,
// each chosen by a kind when the stack is set up; the HUD's panels put an
// icon over two further items with it. Unlike the row panel it always keeps
// one gap in its height and counts the third part only while it shows.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiHudRowElement;

class UiThreePartStack : public UiElement {
 public:
  UiThreePartStack();  // ui_three_part_construct
  // ui_three_part_update_bounds: (0, 0, w1, h1 + h2 + A x B + h3).
  void update_bounds() override;

  UiHudRowElement* parts[3] = {};  // null: no part
  int32_t first_kind = 0;          // 2 gives the first part its tall size
  int32_t sub_kind = 0;            // the variant the icon factories get
};

// Kinds: 0 the second icon family, 1 the first, 2 as 1 for the first and
// second parts and nothing for the third, 3 and 4 the two further items, 5
// and above nothing. Each part made gets state -6 and is attached in order;
// then the arrangement.
void ui_three_part_init(UiThreePartStack* stack, int32_t sub_kind, int32_t first_kind, int32_t second_kind,
                        int32_t third_kind);
// Sizes the parts and puts them at x 0 one below the other, the gap between
// the first and the second; then the bounds.
void ui_three_part_arrange(UiThreePartStack* stack);
// Variant 0, 1 or 2 of the first and second icon families; null otherwise.
UiHudRowElement* ui_part_icon_create(int32_t variant);
UiHudRowElement* ui_part_icon_alt_create(int32_t variant);
UiHudRowElement* ui_part_item3_create();
UiHudRowElement* ui_part_item4_create();

}  // namespace vantor

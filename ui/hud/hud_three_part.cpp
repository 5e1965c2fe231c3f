/*
 * Stacks up to three row elements with one gap, after the first. ui_three_part_init makes the
 * parts by kind, attaches them and calls the arrange step, which sizes each part, measures it and
 * moves y down. The bounds are worked out separately, so both places have to agree on the single
 * gap.
 */
#include "ui/hud/hud_three_part.h"

#include <cmath>

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_rows.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

float height_of(UiElement* element) {
  float b[4];
  ui_element_get_bounds(b, element);
  return b[3] - b[1];
}

}  // namespace

UiThreePartStack::UiThreePartStack() = default;

// Width comes from part 0 alone, and the gap counts whichever parts exist. Two parts of 40, a gap
// of 6 and a hidden third give 40 + 40 + 6 = 86.
void UiThreePartStack::update_bounds() {
  float w1 = 0.0f, h1 = 0.0f, h2 = 0.0f, h3 = 0.0f;
  if (parts[0] != nullptr) {
    float b[4];
    ui_element_get_bounds(b, parts[0]);
    w1 = b[2] - b[0];
    h1 = b[3] - b[1];
  }
  if (parts[1] != nullptr) h2 = height_of(parts[1]);
  if (parts[2] != nullptr && ui_element_is_visible(parts[2])) h3 = height_of(parts[2]);
  const float g = std::fma(hc::kThreePartGapA, hc::kThreePartGapB, h3);
  ui_element_set_bounds_size(this, w1, h1 + (h2 + g));
}

// Mind the crossing: the plain name leads to the second icon family, the alt name to the first.
UiHudRowElement* ui_part_icon_create(int32_t variant) { return ui_hud_row_icon_create_b(variant); }
UiHudRowElement* ui_part_icon_alt_create(int32_t variant) { return ui_hud_row_icon_create(variant); }
UiHudRowElement* ui_part_item3_create() { return ui_hud_row_element_create_c(); }
UiHudRowElement* ui_part_item4_create() { return ui_hud_row_element_create_d(); }

void ui_three_part_init(UiThreePartStack* stack, int32_t sub_kind, int32_t first_kind, int32_t second_kind,
                        int32_t third_kind) {
  // Stored before the arrange call at the end, which reads first_kind to choose the height of part
  // 0.
  stack->first_kind = first_kind;
  stack->sub_kind = sub_kind;
  const int32_t kinds[3] = {first_kind, second_kind, third_kind};
  for (int32_t i = 0; i < 3; ++i) {
    // Only kinds above 4 keep the existing part; a negative kind falls to the default and sets
    // null.
    if (kinds[i] > 4) continue;  // the part keeps what it has
    UiHudRowElement* part = nullptr;
    switch (kinds[i]) {
      case 0: part = ui_part_icon_alt_create(sub_kind); break;
      case 1: part = ui_part_icon_create(sub_kind); break;
      // Kind 2 makes an icon for the first two parts, but leaves the third empty.
      case 2: part = i < 2 ? ui_part_icon_create(sub_kind) : nullptr; break;
      case 3: part = ui_part_item3_create(); break;
      case 4: part = ui_part_item4_create(); break;
      default: break;
    }
    stack->parts[i] = part;
  }
  for (UiHudRowElement* part : stack->parts) {
    if (part == nullptr) continue;
    ui_element_set_depth_offset(part, hc::kRowState);
    ui_element_add_child(stack, part);
  }
  ui_three_part_arrange(stack);
}

void ui_three_part_arrange(UiThreePartStack* stack) {
  const float w = hc::kRowWidth * hc::kHudScale;
  const float h = hc::kRowHeight * hc::kHudScale;
  float y = 0.0f;
  for (int32_t i = 0; i < 3; ++i) {
    UiHudRowElement* part = stack->parts[i];
    if (part == nullptr) continue;
    // Sized before height_of below, so y advances by the new height and not an earlier one.
    part->set_size(w, i == 0 && stack->first_kind == 2 ? hc::kRowTallHeight * hc::kHudScale : h);
    part->apply_size();
    ui_element_set_position(part, 0.0f, y, 0.0f);
    y += height_of(part);
    // Adds the gap to y once. Three parts of 40 with a gap of 6 land at 0, 46 and 86; without part
    // 0 there is no gap and part 1 starts at 0.
    if (i == 0) y = std::fma(hc::kThreePartGapA, hc::kThreePartGapB, y);
  }
  stack->update_bounds();
}

}  // namespace vantor

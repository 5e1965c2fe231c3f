// The HUD's two stacks of row elements, each with its own rules: the
// three-part stack (one gap always counted, nothing made for kind 2 in the
// third place, the third part's height only while it shows) and the row
// panel (its first gap under row 0, a second one for row 2, and row 2 with
// its gap only while it shows).
#include <gtest/gtest.h>

#include <cmath>

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_rows.h"
#include "ui/hud/hud_three_part.h"
#include "ui/hud/hud_team_rows.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

float height_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  return b[3] - b[1];
}
float width_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  return b[2] - b[0];
}

constexpr float kW = hc::kRowWidth * hc::kHudScale;
constexpr float kH = hc::kRowHeight * hc::kHudScale;
constexpr float kTall = hc::kRowTallHeight * hc::kHudScale;
const float kThreeGap = hc::kThreePartGapA * hc::kThreePartGapB;

TEST(HudThreePartStack, KindsMakeTheirPartsAndTheHeightKeepsOneGap) {
  const struct Case {
    int32_t k1, k2, k3;
    bool made[3];
    float height;
  } cases[] = {
      // (0; 1, 1, 4): the fourth kind is hidden and adds nothing.
      {1, 1, 4, {true, true, true}, kH + kH + kThreeGap},
      {1, 0, 3, {true, true, true}, kH + kH + kThreeGap + kH},
      {1, 0, 0, {true, true, true}, kH + kH + kThreeGap + kH},
      // Kind 2: tall in first place, a plain icon in second, nothing third.
      {2, 2, 2, {true, true, false}, kTall + kH + kThreeGap},
      // Kinds above 4 make nothing; the gap stays.
      {1, 5, 7, {true, false, false}, kH + kThreeGap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k1 << "," << c.k2 << "," << c.k3);
    auto* stack = new UiThreePartStack;
    ui_three_part_init(stack, 0, c.k1, c.k2, c.k3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(stack->parts[i] != nullptr, c.made[i]) << i;
      if (stack->parts[i] != nullptr) EXPECT_EQ(ui_element_get_parent(stack->parts[i]), stack);
    }
    EXPECT_FLOAT_EQ(height_of(stack), c.height);
    EXPECT_FLOAT_EQ(width_of(stack), kW) << "the first part's width";
    ui_element_release(stack);
  }
}

TEST(HudThreePartStack, TheWidthIsTheFirstPartsAloneAndAHiddenThirdAddsNothing) {
  auto* stack = new UiThreePartStack;
  ui_three_part_init(stack, 1, 1, 0, 3);
  stack->parts[1]->set_size(kW * 2.0f, kH);
  stack->update_bounds();
  EXPECT_FLOAT_EQ(width_of(stack), kW);
  ui_element_set_visible(stack->parts[2], 0);
  stack->update_bounds();
  EXPECT_FLOAT_EQ(height_of(stack), kH + kH + kThreeGap);
  ui_element_release(stack);
}

TEST(HudRowPanel, KeepsItsOwnGapsBesideTheThreePartStack) {
  // (variant; kinds) of the row panel's users and the heights they give.
  const struct Case {
    int32_t k0, k1, k2;
    float height;
  } cases[] = {
      // Row 2 stands the second gap below row 0 and row 1 together.
      {1, 0, 0, kH + kH + hc::kRowGap * hc::kSecondGapFactor + kH},
      {1, 0, 4, kH + hc::kRowGap * hc::kHudScale + kH},  // the hidden row 2 and its gap left out
      {2, 0, 0, kTall + kH + hc::kRowGap * hc::kSecondGapFactor + kH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k0 << "," << c.k1 << "," << c.k2);
    auto* panel = new UiHudRowPanel;
    ui_hud_row_panel_set_rows(panel, 0, c.k0, c.k1, c.k2);
    EXPECT_FLOAT_EQ(height_of(panel), c.height);
    // Kind 2 in row 2 still makes a row in the row panel.
    ui_element_release(panel);
  }
  auto* panel = new UiHudRowPanel;
  ui_hud_row_panel_set_rows(panel, 0, 1, 0, 2);
  EXPECT_NE(panel->rows[2], nullptr);
  ui_element_release(panel);
}

TEST(HudTeamRows, TheTeamRowsStandOnAThreePartStack) {
  UiTeamRowsPanel* panel = ui_team_rows_create();
  ASSERT_NE(panel->stack, nullptr);
  EXPECT_EQ(ui_element_get_parent(panel->stack), panel);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(ui_element_get_parent(panel->rows[r].stack), panel->stack->parts[r]);
  EXPECT_FALSE(ui_element_get_visible_flag(panel->stack->parts[2])) << "kind 4 stays hidden";
  EXPECT_FLOAT_EQ(height_of(panel->stack), kH + kH + kThreeGap);
  ui_element_release(panel);
}

}  // namespace
}  // namespace vantor

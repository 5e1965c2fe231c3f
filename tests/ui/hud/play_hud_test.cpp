// The HUD base's own operations: the bottom line it leaves to the play field,
// the two labels over the lowest target (placed through the HUD's update,
// hidden without a target or while play is suspended) and which instance
// stays current when HUDs are destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/camera/projection.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_slot.h"
#include "ui/hud/play_hud.h"
#include "ui/text/ui_text.h"
#include "ui/ui_test_support.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

// A power of two, so a float holds it exactly; it is the frame time given to each step below.
constexpr float kDt = 0.125f;

class FakeLabelGame : public FakeUiGame {
 public:
  // The limit the tests expect when no slot takes space away: a shown height of 30 in slot 4
  // leaves 684 - 30 = 654.
  float layout_float() override { return 684.0f; }
  uint8_t script_target_labels_flag() override { return labels; }
  uint8_t script_totals_flag() override { return totals; }
  // Without a target both outputs stay as the caller left them, so only the return value may be
  // relied on.
  bool target_find_lowest(Vec4* position, int32_t* team_out) override {
    if (!has_target) return false;
    *position = target;
    *team_out = team;
    return true;
  }
  // Any other team gets -1, so the label can read 1234 only if the HUD hands over the team that
  // target_find_lowest returned.
  int32_t play_team_total(int32_t team_word) override { return team_word == team ? total : -1; }
  void own_record_label(int32_t* value_out, Vec4* colour_out) override {
    *value_out = value;
    *colour_out = colour;
  }

  uint8_t labels = 0;
  uint8_t totals = 0;
  bool has_target = false;
  // With w at 1, x lands at (0.5 + 1) / 2 = 0.75 of the width, and y, counted from the top, at (1
  // - 0.5) / 2 = 0.25 of the height.
  Vec4 target{0.5f, 0.5f, 0.0f, 1.0f};  // (960, 180) under the identity view
  int32_t team = 1;
  int32_t total = 0;
  int32_t value = 0;
  Vec4 colour{0.25f, 0.5f, 0.75f, 1.0f};
};

// A content element of a fixed height.
class SizedElement : public UiElement {
 public:
  explicit SizedElement(float h) : height(h) {}
  // The top edge stands at 100, not 0, so a limit taken from the bottom edge instead of bottom
  // minus top would give a wrong result. A negative or NaN height passes straight into bounds[3].
  void update_bounds() override {
    bounds[0] = 0.0f;
    bounds[1] = 100.0f;
    bounds[2] = 50.0f;
    bounds[3] = 100.0f + height;
  }
  float height;
};

class PlayHudTest : public UiTest {
 protected:
  // Does the whole setup without calling UiTest::SetUp, so that label_game_ is already the service
  // object when ui_setup runs.
  void SetUp() override {
    ui_game_services_set(&label_game_);
    ui_frame_counter_set(0);
    ui_setup();
    // The view-projection matrix is a global, so it is kept here and put back in TearDown;
    // otherwise the identity would leak into later tests.
    saved_view_ = game_camera_view_projection;
    mat44_identity(&game_camera_view_projection);
  }
  void TearDown() override {
    game_camera_view_projection = saved_view_;
    UiTest::TearDown();
  }
  // The HUD must hang under the manager's screen parent for step to update it. The caller releases
  // it.
  PlayHud* make_hud() {
    auto* hud = new PlayHud;
    hud->build();
    ui_manager_screen_parent_get()->add_child(hud);
    return hud;
  }
  FakeLabelGame label_game_;
  Mat44 saved_view_;
};

// Slot 4 is asked first and slot 3 counts only when slot 4 shows nothing; the height of the chosen
// content is subtracted from 684.
TEST_F(PlayHudTest, TheBottomLimitGivesWayToSlotFourOrElseSlotThree) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float slot4;  // content height; 0 none
    bool slot4_shown;
    float slot3;
    bool slot3_shown;
    float expected;
  } cases[] = {
      {"no contents", 0, false, 0, false, 684.0f},
      {"both hidden", 30, false, 20, false, 684.0f},
      {"slot 4 shown", 30, true, 20, true, 654.0f},
      {"slot 4 hidden, slot 3 shown", 30, false, 20, true, 664.0f},
      {"slot 4 without height wins anyway", -5, true, 20, true, 684.0f},
      {"a NaN height counts as none", nan, true, 20, true, 684.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayHud* hud = make_hud();
    const float heights[2] = {c.slot4, c.slot3};
    const bool shown[2] = {c.slot4_shown, c.slot3_shown};
    // Runs parallel to heights and shown: index 0 is slot 4 and index 1 is slot 3.
    const int32_t slot[2] = {4, 3};
    for (int i = 0; i < 2; ++i) {
      // Only an exact zero means no content. The -5 and NaN heights compare unequal to it, so
      // those cases do get an element.
      if (heights[i] == 0.0f) continue;
      auto* content = new SizedElement(heights[i]);
      ui_element_add_child(hud->slots[slot[i]], content);
      ui_hud_slot_set_content(hud->slots[slot[i]], content);
      ui_element_set_visible(content, shown[i] ? 1 : 0);
    }
    // A shown slot 4 ends the search even when its height is useless: with -5 or NaN the limit
    // stays 684, neither 689 nor the 664 that slot 3 would give.
    EXPECT_EQ(play_hud_bottom_limit(hud), c.expected);
    // The member function has to agree with the free function in each case.
    EXPECT_EQ(hud->bottom_limit(), c.expected);
    ui_element_release(hud);
    step(kDt);
  }
}

// Each case feeds the fake game, runs one step on a fresh HUD and reads both labels back. The
// totals flag works only under the labels flag: with labels off, totals on changes nothing.
TEST_F(PlayHudTest, TheUpdatePlacesTheLabelsOverTheLowestTarget) {
  struct Case {
    const char* what;
    uint8_t labels, totals;
    bool target, suspended;
    uint8_t value_shown, totals_shown;  // 2: left as it was (shown before)
  } cases[] = {
      {"flag off: nothing touched", 0, 1, true, false, 2, 2},
      {"no target: both hidden", 1, 1, false, false, 0, 0},
      {"value only", 1, 0, true, false, 1, 2},
      {"value and totals", 1, 1, true, false, 1, 1},
      {"suspended: updated, hidden", 1, 1, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayHud* hud = make_hud();
    UiText* value = hud->value_label;
    UiText* totals = hud->totals_label;
    // Shown the frame before, with old texts.
    ui_element_set_visible(value, 1);
    // Starting visible with the text "old" lets the checks tell a label that was left alone from
    // one that was hidden or rewritten.
    ui_element_set_visible(totals, 1);
    ui_text_set_string(value, "old");
    ui_text_set_string(totals, "old");
    label_game_.labels = c.labels;
    label_game_.totals = c.totals;
    label_game_.has_target = c.target;
    label_game_.suspended = c.suspended ? 1 : 0;
    label_game_.value = 7;
    label_game_.total = 1234;
    step(kDt);
    EXPECT_EQ(hud->play_suspended, c.suspended ? 1 : 0);

    if (c.value_shown == 2) {
      EXPECT_EQ(value->visible, 1);
      EXPECT_STREQ(ui_text_get_string(value), "old");
    } else {
      EXPECT_EQ(value->visible, c.value_shown);
    }
    // In the "value only" case the totals label keeps its old text and stays visible: a cleared
    // totals flag skips the label, it does not hide it.
    if (c.totals_shown == 2) {
      EXPECT_EQ(totals->visible, 1);
      EXPECT_STREQ(ui_text_get_string(totals), "old");
    } else {
      EXPECT_EQ(totals->visible, c.totals_shown);
    }
    // Holds for the suspended case too, so text and position are brought up to date even while the
    // labels are hidden.
    if (c.labels && c.target) {
      // Right-aligned, ending at the target's x.
      EXPECT_STREQ(ui_text_get_string(value), "LV 7");
      EXPECT_EQ(value->halign, 1);
      // The translation sits in row 3 of the matrix. The value label takes the target's x without
      // an offset, while the totals label is moved by kLabelOffsetX; both share the same y offset.
      EXPECT_FLOAT_EQ(value->local_transform.m[3][0], 960.0f);
      EXPECT_FLOAT_EQ(value->local_transform.m[3][1], 180.0f + hc::kLabelOffsetY);
      if (c.totals) {
        EXPECT_STREQ(ui_text_get_string(totals), "1234");
        EXPECT_EQ(totals->colour2.x, 0.25f);
        EXPECT_EQ(totals->colour2.z, 0.75f);
        EXPECT_FLOAT_EQ(totals->local_transform.m[3][0], 960.0f + hc::kLabelOffsetX);
        EXPECT_FLOAT_EQ(totals->local_transform.m[3][1], 180.0f + hc::kLabelOffsetY);
      }
    }
    ui_element_release(hud);
    step(kDt);
  }
}

// One update is enough in either direction, because visibility is worked out anew from the game
// state on each step and not remembered from before the suspension.
TEST_F(PlayHudTest, ResumingShowsTheLabelsAgainOnTheNextUpdate) {
  PlayHud* hud = make_hud();
  label_game_.labels = 1;
  label_game_.totals = 1;
  label_game_.has_target = true;
  label_game_.suspended = 1;
  step(kDt);
  EXPECT_EQ(hud->value_label->visible, 0);
  label_game_.suspended = 0;
  step(kDt);
  EXPECT_EQ(hud->play_suspended, 0);
  EXPECT_EQ(hud->value_label->visible, 1);
  EXPECT_EQ(hud->totals_label->visible, 1);
  // The target gone: both hidden although shown the frame before.
  label_game_.has_target = false;
  step(kDt);
  EXPECT_EQ(hud->value_label->visible, 0);
  EXPECT_EQ(hud->totals_label->visible, 0);
  ui_element_release(hud);
  step(kDt);
}

// Construction makes a HUD the current one; destruction clears the pointer only if it still names
// the HUD being destroyed.
TEST_F(PlayHudTest, DestroyingAnOlderHudKeepsTheNewerOneCurrent) {
  auto* older = new PlayHud;
  auto* newer = new PlayHud;
  EXPECT_EQ(play_hud_current, newer);
  play_hud_delete(older, 1);
  EXPECT_EQ(play_hud_current, newer);
  // Storage on the stack, so this HUD is ended with play_hud_destruct and not with play_hud_delete
  // as the heap ones are.
  alignas(PlayHud) unsigned char memory[sizeof(PlayHud)];
  PlayHud* placed = play_hud_construct(memory);
  EXPECT_EQ(play_hud_current, placed);
  play_hud_destruct(placed);
  // The pointer goes to null and does not fall back to newer, although that HUD is still alive.
  EXPECT_EQ(play_hud_current, nullptr);
  play_hud_delete(newer, 1);
  EXPECT_EQ(play_hud_current, nullptr);
}

}  // namespace
}  // namespace vantor

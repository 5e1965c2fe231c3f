// The HUD's score goals and chases: the goal the award panel shows, the
// rival chase time's band, the target bar of game mode 4 and the status
// counters that stay once shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/hud_root.h"
#include "ui/hud/hud_status.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_image.h"

namespace vantor {
namespace {

namespace hc = hud_constants;

TEST(HudGoals, TheShownGoalIsTheNextOneNotReached) {
  const uint32_t goals[3] = {1000, 5000, 20000};
  struct Case {
    int64_t score;
    int64_t shown;
    bool all;
  } cases[] = {{-5, 1000, false},  {0, 1000, false},     {999, 1000, false}, {1000, 5000, false},
               {4999, 5000, false}, {5000, 20000, false}, {19999, 20000, false}, {20000, 20000, true},
               {int64_t(1) << 40, 20000, true}};
  for (const Case& c : cases) {
    bool all = false;
    EXPECT_EQ(hud_goal_shown(c.score, goals, &all), c.shown) << c.score;
    EXPECT_EQ(all, c.all) << c.score;
  }
}

TEST(HudGoals, TheChaseRunsOnlyStrictlyInsideItsBand) {
  const float dt = 0.5f;
  struct Case {
    int64_t score, record;
    float after;  // from a chase of 1.0
  } cases[] = {{950, 1000, 1.0f + dt * hc::kRivalPulseRate},
               {900, 1000, 0.0f},  // the low bound itself
               {1000, 1000, 0.0f},
               {100, 1000, 0.0f},
               {-1, 1000, 0.0f},  // a negative score chases nothing
               {950, 0, 0.0f}};   // a record of 0: no finite ratio
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(hud_chase_time_step(1.0f, c.score, c.record, dt), c.after) << c.score << "/" << c.record;
}

class FakeGoalGame : public FakeUiGame {
 public:
  int32_t script_game_mode() override { return mode; }
  bool scripted_entity_values(float* fraction, int32_t* stages_left) override {
    *fraction = 0.5f;
    *stages_left = 2;
    return true;
  }
  bool tracked_target(UiTrackedTarget* out) override {
    if (!has_target) return false;
    *out = target;
    return true;
  }
  void own_status_counters(int32_t out[3]) override {
    for (int i = 0; i < 3; ++i) out[i] = counters[i];
  }
  uint8_t game_counter_flag() override { return counter_flag; }
  bool profile_entry_selected() override { return true; }
  int32_t script_status_icon() override { return 0; }

  int32_t mode = 4;
  bool has_target = true;
  UiTrackedTarget target;
  int32_t counters[3] = {};
  uint8_t counter_flag = 0;
};

class HudGaugeTest : public UiTest {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    ui_setup();
  }
  FakeGoalGame game_;
};

TEST_F(HudGaugeTest, TheTargetBarIsItsUnclampedShareAndFlashesWhenItDrops) {
  auto* panel = new UiHudGeneralPanel;
  ui_manager_screen_parent_get()->add_child(panel);
  struct Case {
    int32_t current, maximum;
    float bar;
  } cases[] = {{5, 10, 0.5f * hc::kTargetFullScale}, {0, 0, 0.0f}, {30, 10, 3.0f * hc::kTargetFullScale},
               {-4, 10, -0.4f * hc::kTargetFullScale}};
  for (const Case& c : cases) {
    game_.target.current = c.current;
    game_.target.maximum = c.maximum;
    ui_hud_general_panel_update_gauge(panel, 0.1f);
    EXPECT_FLOAT_EQ(panel->gauge_image->local_transform.m[0][0], c.bar) << c.current << "/" << c.maximum;
    EXPECT_EQ(panel->gauge_image->visible, 1);
  }
  // The last case dropped from full: the flash starts.
  EXPECT_FLOAT_EQ(panel->gauge_a, hc::kTargetFlashStart);
  // Without a target nothing changes, visibility included.
  game_.has_target = false;
  ui_element_set_visible(panel->gauge_image, 0);
  ui_hud_general_panel_update_gauge(panel, 0.1f);
  EXPECT_EQ(panel->gauge_image->visible, 0);
  EXPECT_FLOAT_EQ(panel->gauge_a, hc::kTargetFlashStart);
}

// The target bar belongs to game mode 4 alone: a scripted entity in another
// mode leaves it hidden.
TEST_F(HudGaugeTest, OnlyGameModeFourShowsTheTargetBar) {
  struct Case {
    int32_t mode;
    uint8_t shown;
  } cases[] = {{4, 1}, {2, 0}, {0, 0}};
  for (const Case& c : cases) {
    game_.mode = c.mode;
    auto* panel = new UiHudGeneralPanel;
    ui_manager_screen_parent_get()->add_child(panel);
    panel->update(0.1f);
    EXPECT_EQ(panel->gauge_image->visible, c.shown) << c.mode;
    EXPECT_EQ(panel->frame_image->visible, c.shown) << c.mode;
    ui_element_release(panel);
  }
}

TEST_F(HudGaugeTest, TheSecondStatusCounterStaysOnceShownAndTheGameFlagHidesIt) {
  UiHudRoot* root = ui_hud_root_create();
  ui_manager_screen_parent_get()->add_child(root);
  auto* status = static_cast<UiHudStatusPanel*>(root->status_panel);
  ASSERT_NE(status, nullptr);
  root->update(0.1f);  // the second flag byte is set (mode 4)
  struct Step {
    int32_t b;
    uint8_t flag;
    bool shown;
  } steps[] = {{0, 0, false}, {2, 0, true}, {0, 0, true}, {5, 1, false}};
  for (const Step& s : steps) {
    game_.counters[0] = 2;
    game_.counters[1] = s.b;
    game_.counter_flag = s.flag;
    ui_hud_status_update(status);
    EXPECT_EQ(status->counter_b->visible, s.shown ? 1 : 0) << s.b << " " << int(s.flag);
    EXPECT_EQ(status->counter_a->visible, 1);
    EXPECT_EQ(status->counter_a->value, 3);  // the record's count plus one
  }
}

}  // namespace
}  // namespace vantor

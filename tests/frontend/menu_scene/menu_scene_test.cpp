#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../front_fixture.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"

namespace vantor::testing {
namespace {

namespace mc = menu_scene_constants;
using Log = std::vector<std::string>;

// A scene that records the operations the mode machine calls.
class RecordingScene : public MenuScene {
 public:
  void leave_mode() override { log.push_back("leave " + std::to_string(mode)); }
  void enter_mode(uint32_t m, uint32_t previous) override {
    log.push_back("enter " + std::to_string(m) + " from " + std::to_string(previous));
  }
  void update_mode(uint32_t m, float) override { log.push_back("update " + std::to_string(m)); }
  void draw_mode(uint32_t m) override { log.push_back("draw " + std::to_string(m)); }
  Log log;
};

class MenuSceneTest : public FrontTest {};

TEST_F(MenuSceneTest, ModeSwitchLeavesEntersAndRestartsTheTimer) {
  RecordingScene s;
  EXPECT_EQ(s.mode, 2u);
  struct Case {
    int32_t to;
    Log calls;
  } cases[] = {
      {2, {}},
      {3, {"leave 2", "enter 3 from 2"}},
      {9, {"leave 3"}},
      {3, {"leave 9", "enter 3 from 9"}},
      {16, {"leave 3"}},
      {-1, {"leave 16"}},
      {0, {"leave 4294967295", "enter 0 from 4294967295"}},
  };
  for (const Case& c : cases) {
    s.log.clear();
    s.mode_timer = 1.5f;
    front_mode_switch(&s, c.to);
    EXPECT_EQ(s.log, c.calls) << "to " << c.to;
    EXPECT_EQ(s.mode, uint32_t(c.to));
    EXPECT_EQ(s.mode_timer, c.calls.empty() ? 1.5f : 0.0f) << "to " << c.to;
  }
}

TEST_F(MenuSceneTest, DrawAndStepReachOnlyModesOneToFifteen) {
  RecordingScene s;
  for (uint32_t m : {0u, 1u, 15u, 16u}) {
    s.mode = m;
    s.log.clear();
    s.mode_timer = 0.0f;
    front_mode_draw(&s);
    menu_scene_step(&s, 0.25f);
    EXPECT_EQ(s.mode_timer, 0.25f);
    const Log want = (m >= 1 && m <= 15) ? Log{"draw " + std::to_string(m), "update " + std::to_string(m)} : Log{};
    EXPECT_EQ(s.log, want) << m;
  }
}

TEST_F(MenuSceneTest, ConstructionValuesAndAHarmlessSecondRelease) {
  MenuSceneFull s;
  EXPECT_EQ(s.mode, 2u);
  EXPECT_EQ(s.mode_timer, 0.0f);
  EXPECT_EQ(s.entrance_fade, 1.0f);
  EXPECT_EQ(s.last_drawn_column, -1);
  EXPECT_EQ(s.last_drawn_row, -1);
  EXPECT_EQ(s.next_item_cell, -1);
  EXPECT_EQ(s.preview_orientation.m[2][2], 1.0f);
  EXPECT_EQ(s.sound_instance.slot, -1);
  s.cells.resize(3);
  menu_scene_release_preview(&s);  // no sound held: no command
  EXPECT_TRUE(s.cells.empty());
  s.sound_instance = SoundHandle{1, 0};
  s.preview_sound_flag = 1;
  menu_scene_sound_command14(&s);
  menu_scene_release_preview(&s);
  menu_scene_release_preview(&s);
  EXPECT_EQ(sound_log(), (Log{"command14 0 menu_sound_end", "command7 0"}));
  EXPECT_EQ(s.preview_sound_flag, 0);
  menu_scene_sound_command14(&s);  // nothing held any more
  EXPECT_EQ(sound_log().size(), 2u);
}

TEST_F(MenuSceneTest, SmallOperations) {
  MenuSceneFull s;
  for (uint32_t v : {0u, 3u, 7u}) {
    menu_scene_set_scroll_selector(&s, v);
    EXPECT_EQ(menu_scene_scroll_offset(&s), mc::kOffset1) << v;
  }
  for (uint32_t v : {1u, 2u}) {
    menu_scene_set_scroll_selector(&s, v);
    EXPECT_EQ(menu_scene_scroll_offset(&s), mc::kOffset2) << v;
  }
  const float quarter = std::acos(0.0f) / mc::kPulseRate;  // sin = 1
  EXPECT_FLOAT_EQ(menu_pulse(&s, quarter), 2.0f * mc::kHalfCell);
  EXPECT_FLOAT_EQ(menu_pulse(&s, 3.0f * quarter), mc::kHalfCell * (mc::kDrumAxisX + 1.0f));
  s.effect_time = 9.0f;
  menu_scene_restart_effect_sound(&s);
  EXPECT_EQ(s.effect_time, mc::kEffectStartA);
  menu_scene_restart_effect(&s);
  EXPECT_EQ(sound_log(), (Log{"trigger 47"}));
}

// Runs the scene's own updates until it leaves the mode or the steps run out.
uint32_t run(MenuScene& s, int steps, float dt = 0.05f) {
  const uint32_t start = s.mode;
  for (int i = 0; i < steps && s.mode == start; ++i) menu_scene_step(&s, dt);
  return s.mode;
}

TEST_F(MenuSceneTest, ModeUpdatesHandOverToTheirNextModes) {
  MenuSceneFull s;
  front_mode_switch(&s, 1);
  EXPECT_EQ(run(s, 100), 2u);  // the timed spin ends with its effect limit
  EXPECT_GE(s.scroll_angle, 0.0f);
  EXPECT_LE(s.scroll_angle, mc::kGridCurvature);

  front_mode_switch(&s, 10);
  EXPECT_EQ(run(s, 1), 6u);  // no cells: all up at once

  front_mode_switch(&s, 12);
  s.cells = {MenuCell{0, 0.0f, 0.3f, 0.1f}, MenuCell{1, 0.2f, 0.2f, 0.0f}};
  EXPECT_EQ(run(s, 100), 6u);
  EXPECT_EQ(s.cells[0].height, 0.3f);

  front_mode_switch(&s, 11);
  EXPECT_EQ(run(s, 100), 7u);  // down to the rest values
  EXPECT_EQ(s.cells[0].height, 0.1f);
  EXPECT_EQ(s.cells[1].height, 0.0f);

  s.spin_velocity = 0.0f;
  s.reveal_level = 1.0f;
  front_mode_switch(&s, 15);
  EXPECT_EQ(run(s, 200), 2u);  // full speed, cells at 0, reveal faded
  EXPECT_EQ(s.reveal_level, 0.0f);
  EXPECT_EQ(s.cells[0].height, 0.0f);

  sound_log().clear();
  s.reveal_level = 0.0f;
  front_mode_switch(&s, 8);
  EXPECT_EQ(run(s, 400), 3u);  // settled and every cell up
  EXPECT_EQ(s.reveal_level, 1.0f);
  EXPECT_EQ(sound_log(), (Log{"trigger 52"}));
  EXPECT_EQ(s.cells[0].height, s.cells[0].target);

  // Back from the grid to the menu: mode 9 enters nothing, collapses the
  // grid and hands over to the free spin.
  s.spin_velocity = 0.0f;
  front_mode_switch(&s, 9);
  EXPECT_EQ(run(s, 400), 2u);
  EXPECT_EQ(s.reveal_level, 0.0f);
  EXPECT_EQ(s.cells[0].height, 0.0f);
}

// The free spin leaves the drum at any angle; the grid's rows lie a small
// fraction of a turn apart, so a drum stopped away from its rest shows no
// row. Entering the cell view starts the intro's spring within a short
// swing of the rest, so the first frame already shows the grid; the spring
// alone is still far off after that frame.
TEST_F(MenuSceneTest, CellViewStartsWithTheGridInView) {
  const float rows_in_view = 12.0f * mc::kOffsetUnit;
  const float dt = 1.0f / 60.0f;
  for (float away : {3.1f, 2.0f, -1.5f, -0.5f, 0.004f}) {
    MenuSceneFull entered;
    const float target = menu_scene_scroll_target(&entered);
    entered.scroll_angle = target + away;
    front_mode_switch(&entered, 8);
    menu_scene_step(&entered, dt);
    EXPECT_LE(std::fabs(std::remainder(entered.scroll_angle - target, mc::kGridCurvature)), mc::kIntroSwing)
        << away;

    MenuSceneFull sprung;
    sprung.scroll_angle = target + away;
    sprung.mode = 8;
    menu_scene_step(&sprung, dt);
    const float gap = std::fabs(std::remainder(sprung.scroll_angle - target, mc::kGridCurvature));
    if (std::fabs(away) > mc::kIntroSwing) EXPECT_GT(gap, rows_in_view) << away;
  }
}

TEST_F(MenuSceneTest, FollowingSettlesOnTheSelectedRowWithoutOvershoot) {
  MenuSceneFull s;
  s.mode = 3;
  s.scroll_angle = 1.0f;
  const float dt = 0.05f;
  float last_gap = 1e9f;
  for (int i = 0; i < 200; ++i) {
    menu_scene_step(&s, dt);
    const float target = (menu_scene_scroll_offset(&s) * mc::kOffsetUnit + s.scroll_angle) -
                         (mc::kScrollBias + grid_selected_row_angle(&s));
    EXPECT_LE(std::fabs(target - s.scroll_angle), last_gap + 1e-5f);
    last_gap = std::fabs(target - s.scroll_angle);
  }
  EXPECT_EQ(s.entrance_fade, 1.0f);
}

TEST_F(MenuSceneTest, ScrollByMovesOnlyInTheGridModeAndClamps) {
  MenuSceneFull s;
  CatalogueGrid g;
  g.row_count = 12;
  menu_object = &g;
  const float step = mc::kGridCurvature * mc::kRowAngleStep;
  const float low = mc::kScrollBias + step * mc::kRangeStart;
  const float high = mc::kScrollBias + (12.0f - mc::kHalfCell) * step;
  const float range = high - low;
  s.mode = 3;
  s.scroll_angle = low + 0.5f * range;
  menu_scene_scroll_by(&s, 0.25f * range);
  EXPECT_FLOAT_EQ(s.scroll_angle, low + 0.25f * range);
  menu_scene_scroll_by(&s, 10.0f);
  EXPECT_EQ(s.scroll_angle, low);
  s.mode = 2;
  menu_scene_scroll_by(&s, -100.0f);
  EXPECT_EQ(s.scroll_angle, low);
  s.scroll_angle = 100.0f;
  menu_scene_scroll_by(&s, 0.0f);
  EXPECT_EQ(s.scroll_angle, high);
  g.row_count = 0;  // high below low: the angle ends at high
  menu_scene_scroll_by(&s, 0.0f);
  EXPECT_LT(s.scroll_angle, low);
  menu_object = nullptr;
}

}  // namespace
}  // namespace vantor::testing

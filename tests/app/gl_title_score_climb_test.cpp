// The score climb after a play in the running title on the gl plug-in under
// Xvfb: pad 0 goes from the main menu through the grid into the sample
// item's play, the play ends with a known score, and two frames read while
// the climb counts (once part-way, once at the final score) differ in the
// score line's rectangle. Skipped where there is no display.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/action_queue.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/scoring/play_results.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/elements/ui_double_text.h"
#include "ui/toolkit/ui_element.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
constexpr int64_t kPlayScore = 640000;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

struct Seen {
  test::StepWalk walk;
  uint64_t shown[2] = {};
  float rect[4] = {};
  int captured = 0;
} g_seen;

const test::WalkStep kSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"item play", [] { return test::on_stage<ItemPlayScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"play ends", [] { return play_phase_block().play_phase.load() == kPhaseRunning; }, 0,
     [] {
       play_record_get(play_state(), -1)->score = kPlayScore;
       play_phase_end(2);
     }},
    {"climb counted", [] { return g_seen.captured >= 2; }, 0},
};

// Part-way through the count, then at its end.
bool look(int) {
  ScoreClimbScreen* climb = test::on_stage<ScoreClimbScreen>();
  if (climb == nullptr || climb->score_line == nullptr || g_seen.captured >= 2) return false;
  const bool counting = climb->stage == kClimbCount && climb->shown_value > 0 &&
                        climb->shown_value < climb->final_score / 2;
  const bool counted = g_seen.captured == 1 && climb->shown_value == climb->final_score && climb->final_score > 0;
  if (!(g_seen.captured == 0 ? counting : counted)) return false;
  g_seen.shown[g_seen.captured] = climb->shown_value;
  if (g_seen.captured == 0) {
    const Mat44* w = ui_element_world_matrix(climb->score_line);
    for (int i = 0; i < 4; ++i) g_seen.rect[i] = climb->score_line->bounds[i] + w->m[3][i % 2];
  }
  ++g_seen.captured;
  return true;
}

TEST(GlTitleScoreClimbTest, TheClimbsScoreLineChangesWhileItCountsUp) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  const std::filesystem::path root = test::quiet_sample_root(dir.path());
  ASSERT_FALSE(root.empty());
  g_seen = Seen{};
  test::TitleScript script;
  script.frames = kFrameLimit;
  script.show = [] {};
  script.before_frame = [](int frame) {
    g_seen.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit);
  };
  script.capture = [](int frame) { return look(frame); };
  const test::TitleScriptRun run = test::run_title_with_script(root, dir.path(), script);
  last_play_results_free();
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u) << "reached " << g_seen.walk.reached.size() << " steps";
  EXPECT_LT(g_seen.shown[0], g_seen.shown[1]);
  EXPECT_EQ(g_seen.shown[1], uint64_t(kPlayScore));
  const test::TitleCapture& a = run.captures[0];
  const test::TitleCapture& b = run.captures[1];
  ASSERT_TRUE(a.ok && b.ok);
  ASSERT_GT(g_seen.rect[2] - g_seen.rect[0], 0.0f);
  const float sx = float(a.width) / 1280.0f, sy = float(a.height) / 720.0f;
  int differing = 0;
  for (int y = int(g_seen.rect[1] * sy); y < int(g_seen.rect[3] * sy) && y < int(a.height); ++y)
    for (int x = int(g_seen.rect[0] * sx); x < int(g_seen.rect[2] * sx) && x < int(a.width); ++x) {
      if (x < 0 || y < 0) continue;
      const uint8_t* p = a.at(uint32_t(x), uint32_t(y));
      const uint8_t* q = b.at(uint32_t(x), uint32_t(y));
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
    }
  EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace vantor::host

// The score climb in the running title on the gl plug-in under Xvfb: after
// a play with a score the page, opened with its swing, stands on the screen
// and counts the score line up; two frames read back during the count
// differ inside the line's value, and the value the page showed grew
// between them. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/after_play/score_climb_screen.h"
#include "frontend/constants.h"
#include "game/scoring/play_results.h"
#include "gl_title_capture.h"
#include "game/flow/state_requests.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 400;
constexpr int64_t kScore = 987654;
// The two reads: a quarter and three quarters through the one-second count.
constexpr float kReads[2] = {0.25f, 0.75f};

struct Seen {
  std::vector<uint64_t> shown;
  std::vector<std::string> texts;
  float rect[4] = {1e9f, 1e9f, -1e9f, -1e9f};  // both values' screen extent
  int reads = 0;
} g_seen;

// The line's value text on the screen: its bounds moved by its world place.
void take_value_rect(ScoreClimbScreen* s) {
  UiText* value = s->score_line->right_text;
  value->update_bounds();
  const Mat44* w = ui_element_world_matrix(value);
  const float r[4] = {value->bounds[0] + w->m[3][0], value->bounds[1] + w->m[3][1], value->bounds[2] + w->m[3][0],
                      value->bounds[3] + w->m[3][1]};
  g_seen.rect[0] = std::min(g_seen.rect[0], r[0]);
  g_seen.rect[1] = std::min(g_seen.rect[1], r[1]);
  g_seen.rect[2] = std::max(g_seen.rect[2], r[2]);
  g_seen.rect[3] = std::max(g_seen.rect[3], r[3]);
}

bool look(int) {
  auto* s = test::on_stage<ScoreClimbScreen>();
  if (s == nullptr || s->score_line == nullptr || g_seen.reads >= 2) return false;
  if (s->stage != kClimbCount || s->count_timer < kReads[g_seen.reads]) return false;
  g_seen.shown.push_back(s->shown_value);
  g_seen.texts.emplace_back(ui_text_get_string(s->score_line->right_text));
  take_value_rect(s);
  ++g_seen.reads;
  return true;
}

TEST(GlTitleScoreClimbTest, TheScoreLineCountsUpBetweenTwoFramesOfTheCount) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_seen = Seen{};
  test::TitleScript script;
  script.frames = kFrames;
  script.first_state = false;
  script.scene = false;
  script.show = [] {
    // The play just ended with a score and no award.
    auto results = std::make_unique<PlayResults>();
    results->final_score = kScore;
    last_play_results = std::move(results);
    score_climb_open(frontend_constants::kActionScoreClimb);
  };
  script.capture = &look;
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  last_play_results_free();
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u);
  ASSERT_EQ(g_seen.shown.size(), 2u);
  EXPECT_GT(g_seen.shown[0], 0u);
  EXPECT_LT(g_seen.shown[0], g_seen.shown[1]);
  EXPECT_LT(g_seen.shown[1], uint64_t(kScore));
  EXPECT_NE(g_seen.texts[0], g_seen.texts[1]);
  const test::TitleCapture& a = run.captures[0];
  const test::TitleCapture& b = run.captures[1];
  ASSERT_TRUE(a.ok && b.ok);
  ASSERT_GT(g_seen.rect[2] - g_seen.rect[0], 0.0f);
  ASSERT_GT(g_seen.rect[3] - g_seen.rect[1], 0.0f);
  EXPECT_GE(test::capture_pixels_differing(a, b, g_seen.rect), 20)
      << "in " << g_seen.rect[0] << "," << g_seen.rect[1] << " to " << g_seen.rect[2] << "," << g_seen.rect[3];
}

}  // namespace
}  // namespace vantor::host

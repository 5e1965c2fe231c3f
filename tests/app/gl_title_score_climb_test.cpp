// The score climb in the running title on the gl plug-in under Xvfb: after
// a play with a score the page, opened with its swing, stands on the screen
// and counts the score line up; two frames read back during the count
// differ inside the line's value, and the value the page showed grew
// between them. And played to the page from the menus by the README's
// score-climb script, the first earned mark's sparkle stands round the
// mark on the screen while its emitter runs, over the page's panel: the
// frame then is brighter at the sparkle's items than the same frame of a
// run whose emitter posts nothing. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/after_play/score_climb_screen.h"
#include "frontend/constants.h"
#include "game/scoring/play_results.h"
#include "gl_title_capture.h"
#include "game/flow/state_requests.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "render/hub/drawing_hub.h"
#include "render/hub/hub_item_kinds.h"
#include "render/hub/item_collector.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/constants.h"
#include "ui/elements/ui_double_text.h"
#include "ui/elements/ui_effect_emitter.h"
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

// The sparkle of the first earned mark: the frame read back some frames
// after its emitter started (the log says so), the mark's place and the
// screen places of the hub's screen items then.
struct Sparkle {
  LogCapture* log = nullptr;
  std::string lines;
  int started = -1;  // the run's frame of the start line
  bool read = false;
  float mark[2] = {};
  std::vector<std::pair<float, float>> items;
} g_sparkle;

// Frames after the start: the emitter has posted a few items, none gone.
constexpr int kSparkleFrames = 12;

bool sparkle_look(int frame) {
  if (g_sparkle.read) return false;
  if (g_sparkle.started < 0) {
    g_sparkle.lines += g_sparkle.log->take();
    if (g_sparkle.lines.find("score climb: award 0 sparkles") == std::string::npos) return false;
    g_sparkle.started = frame;
  }
  if (frame - g_sparkle.started < kSparkleFrames) return false;
  auto* s = test::on_stage<ScoreClimbScreen>();
  if (s == nullptr || s->marks[0] == nullptr) return false;
  const Mat44* w = ui_element_world_matrix(s->marks[0]);
  g_sparkle.mark[0] = w->m[3][0];
  g_sparkle.mark[1] = w->m[3][1];
  if (HubItemCollector* c = drawing_hub != nullptr ? drawing_hub->collector : nullptr)
    for (auto& [key, group] : c->layered_groups)
      for (HubItemNode* n = group.items.head; n; n = n->next)
        if (auto* item = dynamic_cast<KeyedItem*>(n->payload))
          if (item_style_on_screen(item->style_copy)) {
            const Vec4 p = item->get_position();
            g_sparkle.items.emplace_back(p.x, p.y);
          }
  g_sparkle.read = true;
  return true;
}

void post_nothing(const Vec4*, const void*, int32_t, int32_t) {}

// The score-climb script up to the frame after the sparkle started; with
// quiet the emitter posts nothing (it still draws its points from the
// game's generator, so the two runs stay alike).
test::TitleScriptRun sparkle_run(bool quiet, Sparkle* seen) {
  vantor::test::TempDir dir;
  LogCapture log;
  g_sparkle = Sparkle{};
  g_sparkle.log = &log;
  const UiHubItemSink sink = ui_hub_item_sink;
  if (quiet) ui_hub_item_sink = &post_nothing;
  test::TitleScript script;
  // The script's first sparkle starts some 1580 frames in.
  script.frames = 1750;
  script.capture = &sparkle_look;
  script.extra_args.push_back("--pad_script=" + test::pad_script_text("score_climb.pad"));
  test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  ui_hub_item_sink = sink;
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  g_sparkle.log = nullptr;
  *seen = g_sparkle;
  return run;
}

int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

TEST(GlTitleScoreClimbTest, AnEarnedMarksSparkleShowsRoundTheMarkWhileItsEmitterRuns) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  Sparkle lit, quiet;
  const test::TitleScriptRun with = sparkle_run(false, &lit);
  if (!with.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  const test::TitleScriptRun without = sparkle_run(true, &quiet);
  ASSERT_TRUE(lit.read) << "the script reached an earned mark's sparkle";
  ASSERT_TRUE(quiet.read);
  ASSERT_EQ(lit.started, quiet.started) << "the two runs went alike";
  ASSERT_EQ(with.captures.size(), 1u);
  ASSERT_EQ(without.captures.size(), 1u);
  const test::TitleCapture& a = with.captures[0];
  const test::TitleCapture& b = without.captures[0];
  ASSERT_TRUE(a.ok && b.ok);
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  EXPECT_TRUE(quiet.items.empty());
  ASSERT_FALSE(lit.items.empty()) << "the emitter posted its items";
  // The items stand round the mark in the UI's screen units: within the
  // point set's reach of the mark's place.
  for (const auto& [x, y] : lit.items) {
    EXPECT_NEAR(x, lit.mark[0], 60.0f);
    EXPECT_NEAR(y, lit.mark[1], 60.0f);
  }
  const float sx = float(a.width) / ui_constants::kReferenceWidth;
  const float sy = float(a.height) / ui_constants::kReferenceHeight;
  // Where an item stands the sparkle lights the frame: the brightest pixel
  // of the item's middle against the same pixel without it.
  int lit_items = 0;
  for (const auto& [x, y] : lit.items) {
    int gain = -1000;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int px = std::clamp(int(x * sx) + dx, 0, int(a.width) - 1);
        const int py = std::clamp(int(y * sy) + dy, 0, int(a.height) - 1);
        gain = std::max(gain, brightness(a.at(uint32_t(px), uint32_t(py))) - brightness(b.at(uint32_t(px), uint32_t(py))));
      }
    if (gain > 60) ++lit_items;
  }
  EXPECT_GT(lit_items, 0) << "no item of the sparkle lit the frame round the mark at " << lit.mark[0] << ","
                          << lit.mark[1];
}

}  // namespace
}  // namespace vantor::host

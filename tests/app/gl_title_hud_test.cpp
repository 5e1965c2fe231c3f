// The in-play HUD in the running title on the gl plug-in under a real X
// server (Xvfb): the front end requests the sample item, play starts with
// the HUD layer under the screen parent, and once the regions have slid in
// the presented frame shows the own score's text in region 0 (the top-left
// of the safe area) in the HUD's text colour. Skipped where there is no
// display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_panels.h"
#include "ui/hud/play_hud.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

constexpr int kRequestAt = 3, kFrames = 150;
// Frames after the HUD is shown before the frame is read: the regions'
// slide (half a second) is over by then.
constexpr int kSettleFrames = 45;

struct Seen {
  int shown_at = -1;
  bool under_screen_parent = false;
  std::string text;
  int64_t score = -1;
  float rect[4] = {};  // the score text's rectangle on the screen
  float region[4] = {};  // the safe area, whose top-left region 0 takes
} g_seen;

bool look(int frame) {
  UiHudLayer* layer = hud_layer_current;
  if (layer == nullptr || hud_shown == 0) return false;
  if (g_seen.shown_at < 0) g_seen.shown_at = frame;
  if (frame != g_seen.shown_at + kSettleFrames) return false;
  g_seen.under_screen_parent = ui_element_get_parent(layer) == ui_manager_screen_parent_get();
  auto* panel = dynamic_cast<UiHudScorePanel*>(layer->display_root->main_panel);
  if (panel == nullptr) return false;
  UiText* number = panel->score_counter->number;
  g_seen.text = ui_text_get_string(number);
  g_seen.score = play_record_get(play_state(), -1)->score;
  float m[4];
  ui_text_measure(m, number);
  const Mat44* w = ui_element_world_matrix(number);
  for (int i = 0; i < 4; ++i) g_seen.rect[i] = m[i] + w->m[3][i % 2];
  ui_game_services().screen_rect(2, g_seen.region);
  return true;
}

TEST(GlTitleHudTest, TheOwnScoreShowsInTheFirstRegionDuringPlay) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_title_frames(
      test::sample_game_root(), dir.path(), kFrames,
      [](int frame) {
        if (frame == kRequestAt) play_request_item(0);
      },
      [](int frame) { return look(frame); });
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 1u) << "HUD shown at frame " << g_seen.shown_at;
  const test::TitleCapture& c = run.captures[0];
  ASSERT_TRUE(c.ok);
  EXPECT_TRUE(g_seen.under_screen_parent);
  EXPECT_EQ(g_seen.text, std::to_string(g_seen.score));
  // Region 0: the score panel's rows from the safe area's top-left corner.
  const float* r = g_seen.region;
  EXPECT_GE(g_seen.rect[0], r[0]);
  EXPECT_GE(g_seen.rect[1], r[1]);
  EXPECT_LE(g_seen.rect[2], r[0] + hud_constants::kRowWidth);
  EXPECT_LE(g_seen.rect[3], r[1] + 3 * hud_constants::kRowTallHeight);
  // The glyphs' lit dots in the HUD's text colour, around the text's
  // rectangle (the font's cells reach a little past its measure).
  const Vec4& t = ui_colour_palette[hud_constants::kTextColour];
  auto text_coloured = [&](const uint8_t* p) {
    return std::abs(p[0] - t.x * 255.0f) <= 3.0f && std::abs(p[1] - t.y * 255.0f) <= 3.0f &&
           std::abs(p[2] - t.z * 255.0f) <= 3.0f;
  };
  constexpr int kReach = 8;
  int lit = 0;
  for (int y = int(g_seen.rect[1]) - kReach; y < int(g_seen.rect[3]) + kReach; ++y)
    for (int x = int(g_seen.rect[0]) - kReach; x < int(g_seen.rect[2]) + kReach; ++x)
      if (text_coloured(c.at(uint32_t(x), uint32_t(y)))) ++lit;
  EXPECT_GE(lit, 10);
  // Nothing in that colour in the same box far right of the panel.
  int elsewhere = 0;
  const int shift = int(hud_constants::kRowWidth) + 200;
  for (int y = int(g_seen.rect[1]) - kReach; y < int(g_seen.rect[3]) + kReach; ++y)
    for (int x = int(g_seen.rect[0]) - kReach; x < int(g_seen.rect[2]) + kReach; ++x)
      if (text_coloured(c.at(uint32_t(x + shift), uint32_t(y)))) ++elsewhere;
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace vantor::host

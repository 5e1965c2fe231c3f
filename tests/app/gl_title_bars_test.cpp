// The panel host's bars in the running title on the gl plug-in under a real
// X server (Xvfb), driven by pad 0: from the main menu A opens the grid,
// whose page shows the header's title panel and the footer's prompts, so
// the top and bottom bands of the window hold more than the background;
// A on the grid opens the item play page, whose new title turns in, so two
// frames during the turn differ in the top band. Skipped where there is no
// display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/text/action_queue.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrames = 2400;

using test::on_stage;

// The steps: 0 main menu, 1 grid shown, 2 bars settled (captured), 3 item
// play asked for, 4 and 5 the turn captured, 6 done.
int g_step = 0;
int g_pressed_at = -1;
int g_settled_since = -1;

bool bars_settled() {
  UiPanelHost* host = ui_panel_host_get();
  if (host == nullptr || host->ready == 0 || host->header_bar->title_panel == nullptr ||
      host->footer_bar->footer_panel == nullptr)
    return false;
  for (UiStageRef* s : {host->stage, host->header_bar->title_stage, host->footer_bar->footer_stage})
    if (ui_stage_is_switching(s)) return false;
  return true;
}

bool title_turning() {
  UiPanelHost* host = ui_panel_host_get();
  return host != nullptr && ui_stage_is_switching(host->header_bar->title_stage);
}

void press_a(int frame) {
  test::pad0(ki::X_INPUT_GAMEPAD_A);
  g_pressed_at = frame;
}

// Pixels of rows [top, bottom) that differ from the background colour.
int differing(const test::TitleCapture& c, uint32_t top, uint32_t bottom, const uint8_t* background) {
  int n = 0;
  for (uint32_t y = top; y < bottom; ++y)
    for (uint32_t x = 0; x < c.width; x += 2) {
      const uint8_t* p = c.at(x, y);
      if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 24) ++n;
    }
  return n;
}

int changed(const test::TitleCapture& a, const test::TitleCapture& b, uint32_t top, uint32_t bottom) {
  int n = 0;
  for (uint32_t y = top; y < bottom; ++y)
    for (uint32_t x = 0; x < a.width; x += 2) {
      const uint8_t *p = a.at(x, y), *q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
    }
  return n;
}

TEST(GlTitleBarsTest, TheGridShowsTheBarsAndTheItemPageTurnsItsTitleIn) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_step = 0;
  g_pressed_at = g_settled_since = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.before_frame = [](int frame) {
    if (test::boot_to_front_end(frame)) return;
    if (g_pressed_at >= 0 && frame >= g_pressed_at + 2) {
      test::pad0(0);
      g_pressed_at = -1;
    }
    if (g_step == 0 && on_stage<MainMenuScreen>() != nullptr && frame > 60) {
      press_a(frame);
      g_step = 1;
    } else if (g_step == 2 && on_stage<GridItemDetailsScreen>() != nullptr && g_pressed_at < 0 &&
               action_queue_flag(action_queue_get()) == 0 && menu_object != nullptr && menu_object->focus_flag == 1) {
      press_a(frame);
      g_step = 3;
    }
  };
  script.capture = [](int frame) {
    if (g_step == 1) {
      // A few frames after the bars settle, so nothing is mid-switch.
      if (!bars_settled() || on_stage<GridItemDetailsScreen>() == nullptr) {
        g_settled_since = -1;
        return false;
      }
      if (g_settled_since < 0) g_settled_since = frame;
      if (frame < g_settled_since + 30) return false;
      g_step = 2;
      return true;
    }
    if ((g_step == 3 || g_step == 4) && title_turning()) {
      ++g_step;
      return true;
    }
    if (g_step == 5 && !title_turning()) {
      g_step = 6;
      state_manager_request_quit();
    }
    return false;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 3u) << "reached step " << g_step;
  const test::TitleCapture& bars = run.captures[0];
  ASSERT_TRUE(bars.ok);
  // The background: the middle of the left edge, where no panel stands.
  const uint8_t* background = bars.at(2, bars.height / 2);
  const uint32_t band = bars.height / 8;
  EXPECT_GT(differing(bars, 0, band, background), int(bars.width) / 4) << "the header";
  EXPECT_GT(differing(bars, bars.height - band, bars.height, background), int(bars.width) / 4) << "the footer";
  // Two frames of the turn differ where the title stands.
  EXPECT_GT(changed(run.captures[1], run.captures[2], 0, band), 0);
}

}  // namespace
}  // namespace vantor::host

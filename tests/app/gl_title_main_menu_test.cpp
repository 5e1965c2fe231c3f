// The title booted to its main menu on the gl plug-in under a real X server
// (Xvfb): once the carousel's entrance has played out, the frame shows more
// than the clear colour where the cards stand and behind them: the cards'
// frames and labels and the title's images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 900;
int g_settled_at = -1;

TEST(GlTitleMainMenuTest, TheMainMenuIsDrawnOverTheFrontEndBackground) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_settled_at = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.before_frame = [](int frame) { (void)test::boot_to_front_end(frame); };
  script.capture = [](int frame) {
    if (g_settled_at >= 0) return false;
    MainMenuScreen* menu = main_menu_current();
    if (menu == nullptr || ui_stage_current_busy()) return false;
    g_settled_at = frame;
    state_manager_request_quit();
    return true;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 1u) << "the main menu settled";
  const test::TitleCapture& c = run.captures[0];
  ASSERT_TRUE(c.ok);
  // The clear colour is what the corner shows; the middle band, where the
  // ring stands, has other colours too, and a fair share of them.
  const uint8_t* corner = c.at(0, 0);
  std::set<uint32_t> colours;
  int other = 0, total = 0;
  for (uint32_t y = c.height / 3; y < 2 * c.height / 3; y += 2)
    for (uint32_t x = 0; x < c.width; x += 2) {
      const uint8_t* p = c.at(x, y);
      ++total;
      if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 24) ++other;
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 8u);
  EXPECT_GT(other, total / 100) << "of " << total;
}

}  // namespace
}  // namespace vantor::host

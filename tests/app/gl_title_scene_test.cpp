// The title booted to its main menu on the gl plug-in under a real X server
// (Xvfb): behind the menu the scene's animated meshes are drawn, and two
// frames a second apart differ where their nodes and links are, outside the
// menu's cards. The game's generator is seeded alike in every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "platform/maths/random.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 1200;
constexpr int kFramesApart = 60;  // one second of steady frames
// The game seeds its generator from the clock and the meshes are placed at
// random: a fixed seed draws the same scene in every run.
constexpr uint32_t kSeed = 12345;
int g_first = -1;

// A pixel of the meshes' warm colours: red well above blue and green (the
// scene's sphere and the menu are blue or pale yellow, whose green is close
// to its red). The meshes stand where the scene's set-up puts them, behind
// the cards too, so the whole frame is read.
bool warm(const uint8_t* p) { return p[0] > p[2] + 60 && p[1] + 40 < p[0]; }

TEST(GlTitleSceneTest, TheMenusSceneShowsTheAnimatedMeshesAndTheyMove) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_first = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.show = [] { mt19937_seed(&game_random(), kSeed); };
  script.before_frame = [](int frame) { (void)test::boot_to_front_end(frame); };
  script.capture = [](int frame) {
    if (g_first < 0) {
      MainMenuScreen* menu = main_menu_current();
      if (menu == nullptr || ui_stage_current_busy()) return false;
      g_first = frame;
      return true;
    }
    if (frame != g_first + kFramesApart) return false;
    state_manager_request_quit();
    return true;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u) << "the main menu settled and a second went by";
  const test::TitleCapture& a = run.captures[0];
  const test::TitleCapture& b = run.captures[1];
  ASSERT_TRUE(a.ok && b.ok);
  int warm_a = 0, warm_b = 0, moved = 0;
  for (uint32_t y = 0; y < a.height; ++y)
    for (uint32_t x = 0; x < a.width; ++x) {
      const bool wa = warm(a.at(x, y)), wb = warm(b.at(x, y));
      warm_a += wa;
      warm_b += wb;
      moved += wa != wb;
    }
  EXPECT_GT(warm_a, 100) << "the nodes and links show in the first frame";
  EXPECT_GT(warm_b, 100) << "and in the second";
  EXPECT_GT(moved, 50) << "and they moved in between";
}

}  // namespace
}  // namespace vantor::host

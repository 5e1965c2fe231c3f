// The title booted to its main menu on the gl plug-in under a real X server
// (Xvfb), PLAY pressed: the item grid shows the drum with its items from
// the grid's camera, unlike the main menu's view, and moving the selection
// right moves the camera and the selected cell's frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "front_flow.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "platform/maths/random.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

// An upper limit: the last step asks the title to quit, so a good run stops sooner. A step that
// never comes uses up the frames and leaves fewer than three captures.
constexpr int kFrames = 3000;
constexpr uint32_t kSeed = 12345;

// Steps run in this order. The capture hook makes each move except kToGrid to kAtGrid, which
// before_frame makes once the grid is ready.
enum Step { kAtMenu, kToGrid, kAtGrid, kMoved, kDone };
Step g_step = kAtMenu;
int g_release = -1;
int g_wait_until = -1;
int g_column = -1;

// Only sets the buttons down; before_frame lets them go two frames later, so a press at frame 100
// ends at frame 102. A second press before then would move the release.
void press(int frame, uint16_t buttons) {
  test::pad0(buttons);
  g_release = frame + 2;
}

// Pixels that differ clearly between two frames.
int changed(const test::TitleCapture& a, const test::TitleCapture& b) {
  int n = 0;
  for (uint32_t y = 0; y < a.height; ++y)
    for (uint32_t x = 0; x < a.width; ++x) {
      const uint8_t* p = a.at(x, y);
      const uint8_t* q = b.at(x, y);
      // Adds one when the three channel differences sum to more than 24: 8+8+8 does not count,
      // 9+8+8 does.
      n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
    }
  return n;
}

TEST(GlTitleItemGridTest, PlayShowsTheDrumAndMovingRightMovesTheView) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  // The step state lives outside the test, so a repeated run in one process must start it afresh.
  test::boot_reset();
  g_step = kAtMenu;
  g_release = g_wait_until = g_column = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.show = [] { mt19937_seed(&game_random(), kSeed); };
  script.before_frame = [](int frame) {
    if (test::boot_to_front_end(frame)) return;
    if (frame == g_release) test::pad0(0);
    // While a button is held the grid is not looked for.
    if (frame < g_release) return;
    if (g_step == kToGrid && test::grid_ready()) {
      g_step = kAtGrid;
      g_wait_until = frame + 30;
    }
  };
  // Each true asks for one frame to be read back, so the captures come in step order.
  script.capture = [](int frame) {
    switch (g_step) {
      case kAtMenu:
        if (!test::main_menu_ready()) return false;
        press(frame, ki::X_INPUT_GAMEPAD_A);
        g_step = kToGrid;
        return true;
      case kAtGrid:
        if (frame < g_wait_until) return false;
        g_column = menu_object->selected_column;
        press(frame, ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
        g_step = kMoved;
        g_wait_until = frame + 90;
        return true;
      case kMoved:
        if (frame < g_wait_until) return false;
        g_step = kDone;
        state_manager_request_quit();
        return true;
      default: return false;
    }
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 3u) << "the main menu, the grid, the grid after a step right";
  const test::TitleCapture& menu = run.captures[0];
  const test::TitleCapture& grid = run.captures[1];
  const test::TitleCapture& moved = run.captures[2];
  ASSERT_TRUE(menu.ok && grid.ok && moved.ok);
  const int area = int(grid.width * grid.height);
  // For a 1280x720 frame this asks for over 184320 changed pixels, and the step right for over
  // 18432.
  EXPECT_GT(changed(menu, grid), area / 5) << "the grid's view is unlike the main menu's";
  EXPECT_GT(changed(grid, moved), area / 50) << "the step right moved the view";
}

}  // namespace
}  // namespace vantor::host

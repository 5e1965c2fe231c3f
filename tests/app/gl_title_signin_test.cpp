// The title on the gl plug-in under a real X server (Xvfb), with pad 0
// connected and nothing pressed: the start-up waits at its sign-in step on
// the sign-in prompt, whose two images drift and whose prompt pulses, so
// two frames half a second apart differ, and both show more than the clear
// colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/flow/startup_state.h"
#include "frontend/start_screens/signin_prompt_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 1500;
// Frames of the prompt before the first read-back (its transition in),
// and between the two: half a second at the fixed step.
constexpr int kSettleFrames = 20;
constexpr int kApartFrames = 30;

int g_prompt_at = -1;
int g_captures = 0;

bool prompt_waiting() {
  return startup_current != nullptr && startup_current->step == 4 && test::on_stage<SigninPromptScreen>() != nullptr;
}

int differing(const test::TitleCapture& a, const test::TitleCapture& b) {
  int n = 0;
  for (uint32_t y = 0; y < a.height; y += 2)
    for (uint32_t x = 0; x < a.width; x += 2) {
      const uint8_t* p = a.at(x, y);
      const uint8_t* q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
    }
  return n;
}

int off_clear(const test::TitleCapture& c) {
  const uint8_t* corner = c.at(0, 0);
  int n = 0;
  for (uint32_t y = 0; y < c.height; y += 2)
    for (uint32_t x = 0; x < c.width; x += 2) {
      const uint8_t* p = c.at(x, y);
      if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 24) ++n;
    }
  return n;
}

TEST(GlTitleSigninTest, TheSigninPromptAnimatesWhileNoPadPresses) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_prompt_at = -1;
  g_captures = 0;
  test::TitleScript script;
  script.frames = kFrames;
  script.before_frame = [](int frame) {
    test::pad0(0);
    if (g_prompt_at < 0 && prompt_waiting()) g_prompt_at = frame;
    if (g_captures == 2) state_manager_request_quit();
  };
  script.capture = [](int frame) {
    if (g_prompt_at < 0 || !prompt_waiting()) return false;
    const int wanted = g_prompt_at + kSettleFrames + g_captures * kApartFrames;
    if (g_captures >= 2 || frame != wanted) return false;
    ++g_captures;
    return true;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u) << "the start-up waited on the sign-in prompt";
  ASSERT_TRUE(run.captures[0].ok && run.captures[1].ok);
  EXPECT_EQ(run.captured_frames[1] - run.captured_frames[0], kApartFrames);
  const int pixels = int(run.captures[0].width * run.captures[0].height / 4);
  for (const test::TitleCapture& c : run.captures) EXPECT_GT(off_clear(c), pixels / 50) << "the prompt is drawn";
  EXPECT_GT(differing(run.captures[0], run.captures[1]), pixels / 100) << "the prompt's frames differ";
}

}  // namespace
}  // namespace vantor::host

// The main player's pad unplugged by a pad script during play, in the
// running title on the gl plug-in under a real X server (Xvfb), where the
// keyboard drives slot 0: the script's OFF takes the slot away from the
// keyboard, the missing-controller page for the primary user comes up over
// play and is drawn, and when the script plugs the pad in again the page
// closes. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/dialogs/missing_controller_page.h"
#include "ui/hud/hud_layer.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 2400;
// Frames of play before the pad goes, and how long it stays away.
constexpr int kPlayFrames = 30;
constexpr int kAwayFrames = 90;
// Frames the page has been up when its frame is read.
constexpr int kShownFrames = 20;

struct Seen {
  int unplugged_at = -1;
  bool keyboard_on_slot0 = false;
  bool keyboard_connected = false;  // slot 0 read connected before the unplug
  int page_at = -1;
  int page_kind = -1;
  int closed_at = -1;
  int before_capture = -1, page_capture = -1;
  float rect[4] = {};  // the page's rectangle on the screen
} g_seen;
int g_running_since = -1;

MissingControllerPage* page_up() { return dynamic_cast<MissingControllerPage*>(ui_modal_top()); }

void before(int frame) {
  if (!test::item_play_running(frame, kFrames - 10)) return;
  if (hud_layer_current == nullptr || hud_shown == 0) return;
  if (g_running_since < 0) g_running_since = frame;
  if (g_seen.unplugged_at >= 0 || frame < g_running_since + kPlayFrames) return;
  // Slot 0 back to the devices: on a window the keyboard takes it.
  kiln::input::InputSystem* input = test::title_input_system();
  input->ClearInjectedStates();
  g_seen.keyboard_on_slot0 = input->keyboard_slot() == 0u;
  kiln::input::X_INPUT_STATE state;
  g_seen.keyboard_connected = kiln::xam::XamInputGetState(0, 0, &state) == 0u;
  const std::string script = "0:0:OFF;" + std::to_string(kAwayFrames) + ":0:";
  kiln::xam::PadScriptSet(*kiln::xam::PadScriptParse(script, nullptr));
  g_seen.unplugged_at = frame;
}

bool look(int frame) {
  // The last frame with the pad in.
  if (g_running_since >= 0 && frame == g_running_since + kPlayFrames - 1) {
    g_seen.before_capture = frame;
    return true;
  }
  if (g_seen.unplugged_at < 0) return false;
  MissingControllerPage* page = page_up();
  if (page != nullptr && g_seen.page_at < 0) {
    g_seen.page_at = frame;
    g_seen.page_kind = page->kind();
  }
  if (page == nullptr && g_seen.page_at >= 0 && g_seen.closed_at < 0) {
    g_seen.closed_at = frame;
    state_manager_request_quit();
  }
  if (page != nullptr && g_seen.page_capture < 0 && frame == g_seen.page_at + kShownFrames) {
    g_seen.page_capture = frame;
    float b[4];
    ui_element_get_bounds(b, page);
    const Mat44* w = ui_element_world_matrix(page);
    for (int i = 0; i < 4; ++i) g_seen.rect[i] = b[i] + w->m[3][i % 2];
    return true;
  }
  return false;
}

TEST(GlTitleMissingPadTest, AScriptUnplugsTheKeyboardsSlotInPlayAndThePageClosesOnReplug) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_seen = Seen{};
  g_running_since = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.before_frame = before;
  script.capture = look;
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_GE(g_seen.unplugged_at, 0) << "play never ran";
  EXPECT_EQ(g_seen.before_capture, g_seen.unplugged_at - 1);
  EXPECT_TRUE(g_seen.keyboard_on_slot0);
  EXPECT_TRUE(g_seen.keyboard_connected) << "the keyboard drives slot 0 before the script";
  ASSERT_GE(g_seen.page_at, 0) << "no page for the unplugged pad";
  EXPECT_LE(g_seen.page_at, g_seen.unplugged_at + 5);
  EXPECT_EQ(g_seen.page_kind, 0) << "the primary user's page";
  ASSERT_GE(g_seen.closed_at, 0) << "the page stayed after the replug";
  EXPECT_GE(g_seen.closed_at, g_seen.unplugged_at + kAwayFrames) << "it stays while the pad is away";
  EXPECT_LE(g_seen.closed_at, g_seen.unplugged_at + kAwayFrames + 5);
  // Drawn: its rim and its two lines of text put light pixels into its
  // rectangle that the last frame without it does not have there.
  ASSERT_EQ(run.captures.size(), 2u);
  const test::TitleCapture& a = run.captures[0];
  const test::TitleCapture& b = run.captures[1];
  ASSERT_TRUE(a.ok && b.ok);
  const float* r = g_seen.rect;
  ASSERT_GT(r[2] - r[0], 20.0f);
  ASSERT_GT(r[3] - r[1], 20.0f);
  auto light = [&](const test::TitleCapture& c) {
    int n = 0;
    for (uint32_t y = uint32_t(std::max(0.0f, r[1])); y < uint32_t(std::min(float(c.height), r[3])); ++y)
      for (uint32_t x = uint32_t(std::max(0.0f, r[0])); x < uint32_t(std::min(float(c.width), r[2])); ++x) {
        const uint8_t* p = c.at(x, y);
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
      }
    return n;
  };
  const int without = light(a), with = light(b);
  EXPECT_GT(with, without + 500) << "rectangle " << r[0] << "," << r[1] << " to " << r[2] << "," << r[3];
}

}  // namespace
}  // namespace vantor::host

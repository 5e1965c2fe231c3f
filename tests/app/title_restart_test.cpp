// The title run twice in one process, headless: each run starts from the
// state the process started in (the stand-in profile is seen signing in
// again, the start-up table builds its globals again, and what a run before
// it left, a closed network clean-up list, a play's countdown, a session
// manager, is gone) and leaves nothing of its own registered behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/network/net_side.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/signin_slots.h"
#include "platform/system/exit_table.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 10;

std::string g_name;
bool g_network_side = false;
bool g_no_countdown = false;

// What a run before this one may leave behind it.
void leave_a_run_behind() {
  (void)cleanup_list_get();
  net_teardown_run();
  play_phase_block().end_countdown = 1.5f;
  play_phase_block().play_phase = kPhaseRunning;
  (void)session_manager_get();
}

TEST(TitleRestartTest, EachRunStartsFromTheProcessStartAndLeavesNothingBehind) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    g_name.clear();
    g_network_side = g_no_countdown = false;
    leave_a_run_behind();
    vantor::test::TempDir dir;
    test::TitleScript script;
    script.headless = true;
    script.frames = kFrames;
    script.capture = [](int frame) {
      if (frame != kFrames - 1) return false;
      g_name = signin_slots[0].display_name;
      g_network_side = net_singleton_peek() != nullptr;
      g_no_countdown = play_phase_block().end_countdown.load() == 0.0f &&
                       play_phase_block().play_phase.load() == kPhaseIdle;
      return false;
    };
    const test::TitleScriptRun result = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(g_name, kiln::xam::kStandInName);
    EXPECT_EQ(exit_thunks_pending(), 0u);
    EXPECT_EQ(signin_slots[0].xuid, 0u) << "the shutdown forgot who signed in";
    EXPECT_TRUE(g_network_side) << "the network-side object was not made";
    EXPECT_TRUE(g_no_countdown) << "a play phase or countdown was left over";
    EXPECT_EQ(session_context_current()->manager, nullptr);
    EXPECT_EQ(session_context_current()->roster, nullptr);
  }
}

}  // namespace
}  // namespace vantor::host

// The title run twice in one process, headless: each run starts from the
// state the process started in (the stand-in profile is seen signing in
// again, the start-up table builds its globals again) and leaves nothing of
// its own registered behind it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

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

TEST(TitleRestartTest, EachRunStartsFromTheProcessStartAndLeavesNothingBehind) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    g_name.clear();
    vantor::test::TempDir dir;
    test::TitleScript script;
    script.headless = true;
    script.frames = kFrames;
    script.capture = [](int frame) {
      if (frame == kFrames - 1) g_name = signin_slots[0].display_name;
      return false;
    };
    const test::TitleScriptRun result = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(g_name, kiln::xam::kStandInName);
    EXPECT_EQ(exit_thunks_pending(), 0u);
    EXPECT_EQ(signin_slots[0].xuid, 0u) << "the shutdown forgot who signed in";
  }
}

}  // namespace
}  // namespace vantor::host

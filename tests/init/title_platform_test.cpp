// The running title's platform services: game initialisation starts them
// (with the stand-in profile signed in at position 0, sign-in slot 0 holds
// its name and state after the first fixed steps), every fixed step runs the
// platform step once (notifications included), and the shutdown joins the
// handle-close thread and the two queue workers.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/platform_services.h"
#include "online/platform/request_queue.h"
#include "platform/system/service_registry.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"

namespace vantor {
namespace {

namespace xam = kiln::xam;

TEST(TitlePlatform, TheStandInProfileReachesSigninSlotZeroAndTheThreadsAreJoined) {
  const test::TempDir user;
  kiln::cvar::SetFlag("sound_null_sink", "true");
  xam::UsersResetForTest(true);
  xam::AsyncResetForTest();
  ASSERT_TRUE(test::title_start(user.path()));
  EXPECT_TRUE(platform_workers_running());
  for (int i = 0; i < 3; ++i) (void)run_frame();
  EXPECT_EQ(signin_slots[0].xuid, xam::kStandInXuid);
  EXPECT_STREQ(signin_slots[0].display_name, xam::kStandInName);
  EXPECT_EQ(signin_slots[0].state, 1);
  EXPECT_STREQ(signin_slots[1].display_name, "PLAYER 2");  // message 47 (upper case) and the number

  // One notification per fixed step, through the frame's platform step.
  xam::XNotifyPost(0x00000009, 1);
  xam::XNotifyPost(0x00000009, 0);
  (void)game_fixed_step(1.0f / 60.0f);
  EXPECT_EQ(system_ui_visible, 1);
  (void)game_fixed_step(1.0f / 60.0f);
  EXPECT_EQ(system_ui_visible, 0);

  game_shutdown();
  EXPECT_FALSE(platform_workers_running());
  EXPECT_EQ(session_request_queue.worker, nullptr);
  EXPECT_EQ(storage_request_queue.worker, nullptr);
  test::title_end();
}

}  // namespace
}  // namespace vantor

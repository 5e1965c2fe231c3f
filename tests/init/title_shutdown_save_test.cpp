// A save still queued when the title shuts down: it is written while its
// record lives, and pumping the queues afterwards (as the next title does)
// reaches nothing of the freed save data.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/request_kinds.h"
#include "online/platform/request_queue.h"
#include "platform/system/service_registry.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"

namespace vantor {
namespace {

namespace xam = kiln::xam;

TEST(TitleShutdownSave, AQueuedSaveIsWrittenBeforeTheSaveDataGoesAndNothingReachesItLater) {
  const test::TempDir user;
  kiln::cvar::SetFlag("sound_null_sink", "true");
  xam::UsersResetForTest(true);
  xam::AsyncResetForTest();
  ASSERT_TRUE(test::title_start(user.path()));
  // The start-up's load-then-save of record slot 0: pumped until its load
  // ended and the save's write waits in the storage queue.
  const auto save_queued = [] {
    if (dynamic_cast<ListenerUserRequest*>(storage_request_queue.current)) return true;
    for (RequestNode* n = storage_request_queue.pending.next; n->request; n = n->next)
      if (dynamic_cast<ListenerUserRequest*>(n->request)) return true;
    return false;
  };
  for (int i = 0; i < 64 && !save_queued(); ++i) {
    xam::PumpAsync();
    platform_requests_pump();
  }
  ASSERT_TRUE(save_queued());
  SaveScheduler& scheduler = save_scheduler();
  ASSERT_NE(player_record_set(), nullptr);
  ASSERT_EQ(profile_save_busy(), 1);
  scheduler.save_result = -1;

  game_shutdown();
  EXPECT_EQ(player_record_set(), nullptr);
  EXPECT_EQ(profile_save_busy(), 0);
  EXPECT_EQ(scheduler.save_result, 0);
  EXPECT_TRUE(platform_requests_idle());

  // What the next title's pumps would find.
  for (int i = 0; i < 4; ++i) {
    xam::PumpAsync();
    platform_requests_pump();
  }
  EXPECT_EQ(scheduler.save_result, 0);

  test::title_end();
}

}  // namespace
}  // namespace vantor

// The running title's online services: offline the online step does
// nothing harmful step after step, and at shutdown the services go and the
// network singleton drains and closes its socket.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>

#include "core/network/net_side.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_log.h"
#include "net/p2p/net_singleton.h"
#include "online/constants.h"
#include "online/services/online_services.h"
#include "game/data/data_params.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "platform/system/service_registry.h"
#include "support/net_log_counter.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

TEST(TitleOnline, TheOfflineStepIsHarmlessAndShutdownEndsTheNetworkSide) {
  const test::TempDir user;
  // An earlier title run in this process ended the network side's list.
  net_teardown_reopen();
  kiln::kernel::NetSetPortRemap("1000:0");
  ASSERT_TRUE(test::title_start(user.path()));
  test::NetLogCounter log(2);
  OnlineServices* services = online_services_existing();
  ASSERT_NE(services, nullptr);
  for (int i = 0; i < 300; ++i) flow_services().online_services_step();
  EXPECT_EQ(log.count, 0);
  EXPECT_EQ(services->net_context, nullptr);
  // The front end's join waits for the connection; leaving drops it.
  auto searching = [&] {
    for (const BoundOperation& op : services->pending_operations)
      if (op.name == online_constants::kOpSearch) return true;
    return false;
  };
  // A round's end brings the session's participant pointers up to date
  // with the participant map, in key order.
  {
    ParticipantRecord first, second;
    play_state().participants = {{5, &second}, {2, &first}};
    ParticipantRecord* pointers[kSessionParticipantSlots];
    for (ParticipantRecord*& p : pointers) p = &second;
    flow_services().session_participants_sync(pointers);
    EXPECT_EQ(pointers[0], &first);
    EXPECT_EQ(pointers[1], &second);
    for (size_t i = 2; i < kSessionParticipantSlots; ++i) EXPECT_EQ(pointers[i], nullptr) << i;
    play_state().participants.clear();
  }

  flow_services().online_session_join();
  flow_services().online_services_step();
  EXPECT_TRUE(searching());
  flow_services().online_session_leave();
  EXPECT_FALSE(searching());

  // With the network started the singleton owns a bound datagram socket.
  NetSingleton* singleton = net_singleton_existing();
  ASSERT_NE(singleton, nullptr);
  NetSettings settings;
  ASSERT_TRUE(net_singleton_start(singleton, &settings));
  ASSERT_NE(singleton->settings.socket, nullptr);
  const int32_t socket = singleton->settings.socket->socket;
  ASSERT_GE(socket, 0);
  kiln::kernel::NetSetTitleAddressPolls(0);
  for (int i = 0; i < 5; ++i) {
    net_singleton_poll_title_address(singleton);
    flow_services().online_services_step();
  }
  EXPECT_EQ(net_title_address_state(singleton), 2);

  game_shutdown();
  EXPECT_EQ(online_services_existing(), nullptr);
  EXPECT_EQ(net_singleton_existing(), nullptr);
  EXPECT_EQ(::fcntl(socket, F_GETFD), -1);
  EXPECT_EQ(log.count, 0);
  test::title_end();
  net_teardown_reopen();
  kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
}

}  // namespace
}  // namespace vantor

// The online services against the loopback test service: the mode sequence
// signs in, starts the network, waits for the title address and connects;
// the ways the connection can fail each end with an event and a reset on
// the next step. Offline the step does nothing harmful.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "core/network/net_side.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_users.h"
#include "net/p2p/net_singleton.h"
#include "online/constants.h"
#include "online/platform/network_start.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "online/platform/platform_services.h"
#include "platform/system/startup.h"
#include "support/free_port.h"
#include "support/log_capture.h"
#include "support/loopback_service.h"
#include "support/wait_until.h"
#include "../online_services_fixture.h"

namespace vantor {
namespace {

using testing::LoopbackService;

// User 0 on controller 0, signed in online at the stand-in, or nobody.
void user0_sign_in(bool online) {
  kiln::xam::UsersResetForTest(false);
  signin_slots_reset();
  controller_slots_init();
  user_records[0].slot = 0;
  if (online) kiln::xam::UserSet(0, 0xE0001, "Tester", 2);
  signin_slots_refresh();
}

struct Listener : OnlineListener {
  void on_refresh() override { ++refreshes; }
  void on_result(uint8_t flag, uint32_t message) override { results.push_back({flag, message}); }
  void on_reset(uint32_t) override { ++resets; }
  int refreshes = 0, resets = 0;
  std::vector<std::pair<uint8_t, uint32_t>> results;
};

struct Game : OnlineGameServices {
  uint8_t play_phase_is_running(uint8_t) override { return running; }
  void link_lost_outside_game_set() override { link_lost = true; }
  void state_request_first(int32_t argument) override { first_state_requests.push_back(argument); }
  uint8_t front_screen_flag() override { return 1; }
  uint8_t running = 0;
  bool link_lost = false;
  std::vector<int32_t> first_state_requests;
};

class OnlineServicesLink : public OnlineServicesFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(net_startup());
    const std::string remap = "1000:0,1020:" + std::to_string(service_.port());
    ASSERT_TRUE(kiln::kernel::NetSetPortRemap(remap.c_str()));
    kiln::kernel::NetSetTitleAddressPolls(2);
    online_game_services_set(&game_);
    user0_sign_in(true);
    services_ = get_online_services();
    ASSERT_NE(services_, nullptr);
    online_services_add_listener(services_, &listener_);
    net_link_times().receive = 0.2f;
  }
  void TearDown() override {
    online_services_delete(services_);
    net_teardown_run();
    EXPECT_EQ(net_singleton_existing(), nullptr);
    net_teardown_reopen();
    online_game_services_set(nullptr);
    user0_sign_in(false);
    user_record_default_init(&user_records[0]);
    kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
    net_shutdown();
  }

  bool connected() {
    return services_->net_context && services_->net_context->net_context_state() == kNetContextReady &&
           services_->requested_operations.empty();
  }

  LoopbackService service_{&testing::tiger_check_value};
  Game game_;
  Listener listener_;
};

TEST_F(OnlineServicesLink, OnlinePlaySignsInStartsTheNetworkAndConnects) {
  online_services_set_modes(services_, 0, 1);
  ASSERT_EQ(services_->requested_operations.size(), 5u);
  ASSERT_TRUE(step_until([&] { return connected(); }));
  EXPECT_EQ(net_title_address_state(services_->net_singleton), 2);
  EXPECT_TRUE(sockaddr_is_set(&services_->server_address));
  EXPECT_EQ(sockaddr_get_port(&services_->server_address), 1020);
  const LoopbackService::Seen seen = service_.seen();
  EXPECT_EQ(seen.preamble.size(), 8u);
  EXPECT_TRUE(seen.hello_valid);
  EXPECT_EQ(listener_.refreshes, 1);
  EXPECT_TRUE(listener_.results.empty());
  EXPECT_TRUE(online_services_session_ready(services_));
  EXPECT_TRUE(net_member_state_ready(&services_->record.network));
  // Connected and idle, further steps keep the link.
  for (int i = 0; i < 20; ++i) step();
  EXPECT_TRUE(connected());
  // The singleton holds a bound datagram socket until the clean-up list ends it.
  ASSERT_NE(services_->net_singleton->settings.socket, nullptr);
  EXPECT_NE(services_->net_singleton->settings.socket->socket, -1);
}

TEST_F(OnlineServicesLink, EveryFailedConnectionEndsWithAnEventAndAReset) {
  struct Case {
    const char* name;
    LoopbackService::HelloAction action;
  };
  const Case cases[] = {{"closed", LoopbackService::kClose},
                        {"silent", LoopbackService::kStaySilent},
                        {"error word", LoopbackService::kErrorThenClose}};
  for (const Case& c : cases) {
    listener_.results.clear();
    listener_.resets = 0;
    service_.set_hello_action(c.action);
    online_services_set_modes(services_, 0, 1);
    ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); })) << c.name;
    ASSERT_EQ(listener_.results.size(), 1u) << c.name;
    EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageLinkFailed)) << c.name;
    EXPECT_TRUE(services_->requested_operations.empty()) << c.name;
    step();
    EXPECT_EQ(services_->error_pending, 0) << c.name;
    EXPECT_EQ(services_->net_context, nullptr) << c.name;
    EXPECT_GE(listener_.resets, 1) << c.name;
  }
}

TEST_F(OnlineServicesLink, ATitleAddressThePlatformCannotGiveEndsTheStartUp) {
  kiln::kernel::NetSetTitleAddressAnswer(1);
  online_services_set_modes(services_, 0, 1);
  ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); }));
  kiln::kernel::NetSetTitleAddressAnswer(0);
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageNoNetwork));
  step();
  EXPECT_EQ(net_title_address_state(services_->net_singleton), 0);
}

// Another program holds the title's port: one line names the port and why,
// the start-up ends with the no-network message, and the steps after it
// pass no datagrams and log nothing more.
TEST_F(OnlineServicesLink, ATitlePortAlreadyTakenEndsTheStartUpOfflineWithOneLine) {
  HeldUdpPort held;
  ASSERT_NE(held.port(), 0);
  const std::string port = std::to_string(held.port());
  ASSERT_TRUE(kiln::kernel::NetSetPortRemap(("1000:" + port + ",1020:" + std::to_string(service_.port())).c_str()));
  LogCapture logs;
  online_services_set_modes(services_, 0, 1);
  ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); }));
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageNoNetwork));
  for (int i = 0; i < 120; ++i) step();
  const std::string text = logs.take();
  EXPECT_EQ(LogCapture::count(text, "udp socket: port " + port + " (the title's port 1000) cannot be bound: "
                                        "address already in use"),
            1u)
      << text;
  EXPECT_EQ(LogCapture::count(text, "[net] [warning]"), 1u) << text;
  EXPECT_EQ(services_->net_context, nullptr);
}

TEST_F(OnlineServicesLink, AUserNotSignedInGetsThePromptAndThenTheMessage) {
  user0_sign_in(false);
  const uint32_t prompts = kiln::xam::SigninScreensShown();
  online_services_set_modes(services_, 0, 1);
  step();
  EXPECT_EQ(kiln::xam::SigninScreensShown(), prompts + 1);
  system_ui_visible = 1;
  step();
  EXPECT_EQ(services_->signin_prompt_seen, 1);
  system_ui_visible = 0;
  step();  // the prompt closed: the check finishes
  EXPECT_TRUE(listener_.results.empty());
  step();  // and the next step announces it
  ASSERT_EQ(listener_.results.size(), 1u);
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageNotSignedIn));
}

TEST(OnlineServicesOffline, TheStepDoesNothingHarmfulAndResetKeepsPendingWork) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  for (int i = 0; i < 200; ++i) online_services_step(services);
  EXPECT_EQ(services->net_context, nullptr);
  EXPECT_EQ(net_title_address_state(services->net_singleton), 0);
  EXPECT_EQ(services->error_pending, 0);
  // The construction's context operation and document download wait for a
  // connection.
  ASSERT_EQ(services->pending_operations.size(), 2u);
  EXPECT_EQ(services->pending_operations[1].name, online_constants::kOpDocumentDownload);

  online_services_request_pending(services, &OnlineServices::context_task_start, &OnlineServices::context_task_poll,
                                  "join", 1);
  online_services_request(services, &OnlineServices::context_task_start, &OnlineServices::context_task_poll, "q");
  online_services_reset(services);
  EXPECT_EQ(services->pending_operations.size(), 2u);
  EXPECT_TRUE(services->requested_operations.empty());
  EXPECT_EQ(services->served_generation, 1u);

  Game game;
  online_game_services_set(&game);
  online_services_set_link_status(services, 5);
  EXPECT_TRUE(game.link_lost);
  EXPECT_EQ(services->link_status, 5u);
  online_services_set_link_status(services, 0);
  online_game_services_set(nullptr);
  online_services_delete(services);
}

TEST(OnlineOperations, RecordsStartPollAndFinish) {
  OnlineOperation op("x");
  online_operation_finish(&op, 178, 1);
  EXPECT_EQ(op.state, kOperationMessage);
  EXPECT_EQ(op.message_id, 178u);
  online_operation_finish(&op, 0, 0);
  EXPECT_EQ(op.message_id, 178u);
  EXPECT_EQ(op.message_flag, 0);

  struct Restarting : OnlineOperation {
    Restarting() : OnlineOperation("r") {}
    void start() override { restart = 1; }
  } r;
  online_operation_start(&r);
  online_operation_start(&r);
  EXPECT_EQ(r.state, kOperationWaiting);
  EXPECT_EQ(r.start_attempts, 2u);
  OnlineOperation plain("p");
  online_operation_start(&plain);
  EXPECT_EQ(plain.state, kOperationRunning);
}

}  // namespace
}  // namespace vantor

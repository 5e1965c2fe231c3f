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
#include "online/catalogue/record_catalogue.h"
#include "online/platform/platform_session.h"
#include "online/platform/system_dialogs.h"
#include "net/core/net_record_object.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/startup.h"
#include "support/free_port.h"
#include "support/log_capture.h"
#include "support/loopback_service.h"
#include "support/tagged_bytes.h"
#include "support/wait_until.h"
#include "../online_services_fixture.h"
#include "support/neutral_online_services.h"

namespace vantor {
namespace {

using testing::LoopbackService;

// User 0 on controller 0, signed in online at the stand-in, or nobody.
void user0_sign_in(bool online) {
  // The old users and slots are cleared before anyone is added, and the refresh comes last so that
  // it runs against the final set of users. Record 0 is tied to slot 0 in both cases; without
  // `online` nobody is added after the clearing, which is how TearDown leaves the shared user
  // state.
  kiln::xam::UsersResetForTest(false);
  signin_slots_reset();
  controller_slots_init();
  user_records[0].slot = 0;
  if (online) kiln::xam::UserSet(0, 0xE0001, "Tester", 2);
  signin_slots_refresh();
}

// Notes what the services report so that a test can compare it afterwards. `results` keeps the
// (flag, message) pairs in the order they came. Nothing clears itself, so a test that runs several
// rounds empties the fields it checks before each one.
struct Listener : OnlineListener {
  void on_refresh() override { ++refreshes; }
  void on_result(uint8_t flag, uint32_t message) override { results.push_back({flag, message}); }
  void on_reset(uint32_t) override { ++resets; }
  int refreshes = 0, resets = 0;
  std::vector<std::pair<uint8_t, uint32_t>> results;
};

// Answers the game's side of the calls. `running` is 0 unless a test changes it, so the services
// see a game that is not in play, and `link_lost` then shows whether the loss was reported for
// that state.
struct Game : test::NeutralOnlineGameServices {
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
  // The services go first, while the game, the listener and the network they use still exist. The
  // teardown run then ends the singleton, and the reopen lets the next test start one again. The
  // game pointer, user record and port remap are shared by the whole process, so they are put back
  // before the network shuts down.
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

  // The context is tested for null first because a reset drops it. An empty request list is part
  // of the condition: a ready context alone would not show that the mode sequence has run to its
  // end.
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
  // The mode call only queues the sequence; its five operations are all there before the first
  // step, and the steps work them off.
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
  // -1 is the value of a socket that is not open, so a wrapper object alone would not pass.
  EXPECT_NE(services_->net_singleton->settings.socket->socket, -1);
}

// All three cases run on the same services, so each round after the first also shows that a reset
// leaves them able to start the sequence again.
TEST_F(OnlineServicesLink, EveryFailedConnectionEndsWithAnEventAndAReset) {
  struct Case {
    const char* name;
    LoopbackService::HelloAction action;
  };
  const Case cases[] = {{"closed", LoopbackService::kClose},
                        {"silent", LoopbackService::kStaySilent},
                        {"error word", LoopbackService::kErrorThenClose}};
  for (const Case& c : cases) {
    // Results and resets from the round before would end the wait at once or satisfy the reset
    // check, so both are cleared before the modes are set.
    listener_.results.clear();
    listener_.resets = 0;
    service_.set_hello_action(c.action);
    online_services_set_modes(services_, 0, 1);
    ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); })) << c.name;
    ASSERT_EQ(listener_.results.size(), 1u) << c.name;
    EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageLinkFailed)) << c.name;
    // The failure empties the request list together with the event, before the reset has run.
    EXPECT_TRUE(services_->requested_operations.empty()) << c.name;
    // The event and the reset are one step apart; this step does the reset, which clears the
    // pending error and drops the context.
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
  // The answer is a setting of the whole process, so it goes back to 0 as soon as the wait is
  // over, for the tests that follow.
  kiln::kernel::NetSetTitleAddressAnswer(0);
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageNoNetwork));
  step();
  EXPECT_EQ(net_title_address_state(services_->net_singleton), 0);
}

// Another program holds the title's port: one line names the port and why,
// the start-up ends with the no-network message, and the steps after it
// pass no datagrams and log nothing more.
TEST_F(OnlineServicesLink, ATitlePortAlreadyTakenEndsTheStartUpOfflineWithOneLine) {
  // Keeps a UDP port bound for the length of the test, so binding the same port for the title must
  // fail.
  HeldUdpPort held;
  ASSERT_NE(held.port(), 0);
  const std::string port = std::to_string(held.port());
  // Replaces the remap made in SetUp, where port 1000 could land on any free port. It has to come
  // before the modes are set, since the start-up is what binds the socket.
  ASSERT_TRUE(kiln::kernel::NetSetPortRemap(("1000:" + port + ",1020:" + std::to_string(service_.port())).c_str()));
  LogCapture logs;
  online_services_set_modes(services_, 0, 1);
  ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); }));
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(1), online_constants::kMessageNoNetwork));
  // Enough steps for a warning repeated on each step, or a second try at binding, to show up in
  // the counts below.
  for (int i = 0; i < 120; ++i) step();
  const std::string text = logs.take();
  EXPECT_EQ(LogCapture::count(text, "udp socket: port " + port + " (the title's port 1000) cannot be bound: "
                                        "address already in use"),
            1u)
      << text;
  // Counts the network warnings of any wording. With the one above already matched, a total of 1
  // means that nothing else was logged.
  EXPECT_EQ(LogCapture::count(text, "[net] [warning]"), 1u) << text;
  EXPECT_EQ(services_->net_context, nullptr);
}

TEST_F(OnlineServicesLink, AUserNotSignedInGetsThePromptAndThenTheMessage) {
  user0_sign_in(false);
  // The count runs on across tests, so only the difference from this value is compared.
  const uint32_t prompts = kiln::xam::SigninScreensShown();
  online_services_set_modes(services_, 0, 1);
  step();
  EXPECT_EQ(kiln::xam::SigninScreensShown(), prompts + 1);
  // The test plays the system's part and sets the visible flag by hand. The step has to see the
  // prompt open once, noted in `signin_prompt_seen`, before a cleared flag can mean that the user
  // closed it rather than that it has not appeared yet.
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

// The requests of a (service, method) the stand-in has seen, each as its
// tagged arguments.
std::vector<std::vector<uint8_t>> requests_of(const LoopbackService::Seen& seen, uint8_t service, uint8_t method) {
  std::vector<std::vector<uint8_t>> out;
  // Byte 5 is the service, byte 6 must be 0x03, byte 7 is the method and the arguments start at
  // byte 8. A 20-byte request thus gives 12 argument bytes, and one of exactly 8 gives an empty
  // entry that still counts. The size test comes first so that shorter requests are never indexed.
  for (const std::vector<uint8_t>& r : seen.requests)
    if (r.size() >= 8 && r[5] == service && r[6] == 0x03 && r[7] == method) out.emplace_back(r.begin() + 8, r.end());
  return out;
}

// Work can sit in any of three lists: requested, pending until there is a connection, or active.
// `connected` looks only at the first, so the tests that need the service's answers wait for this
// as well. Before the service query exists the result is false, which keeps a wait from ending too
// early.
bool finished(const OnlineServices* s) {
  return s->service_query && s->service_query->query_pending() == 0 && s->active_operations.empty() &&
         s->pending_operations.empty() && s->requested_operations.empty();
}

// Once the link is ready the context task, the service query and the
// generation sync each ask the service and keep what it answers; the upload
// and the context query go out when asked for.
TEST_F(OnlineServicesLink, TheServiceTasksAskTheStandInAndKeepItsAnswers) {
  NetRef<OwningByteBuffer> out = net_make<OwningByteBuffer>(16u, uint8_t(0));
  // The report returns 0 and leaves the buffer empty while there is no query; the same call is
  // repeated below once the query has been answered.
  EXPECT_EQ(services_->readiness_code_report(NetRef<NetObject>(), out.get()), 0u);
  EXPECT_EQ(bytebuffer_written_size(out.get()), 0u);  // no service query yet

  online_services_set_modes(services_, 0, 1);
  ASSERT_TRUE(step_until([&] { return connected() && finished(services_); }));
  EXPECT_TRUE(listener_.results.empty());
  const std::vector<uint8_t> params = LoopbackService::default_params();
  EXPECT_EQ(services_->service_info.word_a, 0u);
  // The parameters are 160 bytes as compared here: the first 8 are skipped, bytes 8 to 135 fill
  // the 128-byte block and bytes 136 to 159 the 24-byte extra part.
  EXPECT_EQ(std::vector<uint8_t>(services_->service_info.block, services_->service_info.block + 128),
            std::vector<uint8_t>(params.begin() + 8, params.begin() + 136));
  EXPECT_EQ(std::vector<uint8_t>(services_->service_info.extra, services_->service_info.extra + 24),
            std::vector<uint8_t>(params.begin() + 136, params.end()));
  EXPECT_EQ(services_->service_settings.word, LoopbackService::kSettingsWord);
  EXPECT_EQ(services_->service_settings.id, LoopbackService::kSettingsId);
  EXPECT_EQ(services_->context_member.context_id, LoopbackService::kContextId);

  LoopbackService::Seen seen = service_.seen();
  const auto context = requests_of(seen, LoopbackService::kContextService, LoopbackService::kContextCall);
  // Exactly one request for each task: a task that asked twice would still keep the right answer,
  // so the counts are checked apart from the values.
  ASSERT_EQ(context.size(), 1u);
  EXPECT_EQ(testing::TaggedReader(context[0]).text(), "vantor 1.0");
  EXPECT_EQ(requests_of(seen, LoopbackService::kTitleService, LoopbackService::kServiceQuery).size(), 1u);
  const auto generation = requests_of(seen, LoopbackService::kGenerationService, LoopbackService::kGenerationSync);
  ASSERT_EQ(generation.size(), 1u);
  testing::TaggedReader sync(generation[0]);
  // The reader takes the arguments in the order they were sent, so the 64-bit value must be read
  // before the blob.
  EXPECT_EQ(sync.u64(), 0u);
  EXPECT_EQ(sync.blob(), std::vector<uint8_t>(8, 0));  // the generation asked for
  // With the query made the readiness is reported: a session-less title is
  // refused.
  EXPECT_EQ(services_->readiness_code_report(NetRef<NetObject>(), out.get()), 1u);
  ASSERT_EQ(bytebuffer_written_size(out.get()), 4u);

  const std::string document = "{\"entries\":[]}";
  online_services_request_upload(services_, document);
  online_services_request_context_query(services_);
  ASSERT_TRUE(step_until([&] { return finished(services_); }));
  // `seen` is a snapshot, so it is taken again to include the upload and the context query.
  seen = service_.seen();
  const auto uploads = requests_of(seen, LoopbackService::kDocumentsService, LoopbackService::kUpload);
  ASSERT_EQ(uploads.size(), 1u);
  const std::vector<uint8_t> blob = testing::TaggedReader(uploads[0]).blob();
  // The blob has a fixed size whatever the document's length. It begins with a little-endian
  // length that counts the closing zero: this document has 14 characters, so the length is 15 and
  // the text starts at byte 4.
  ASSERT_EQ(blob.size(), kNetBlobPayloadSize);
  EXPECT_EQ(load_le32(blob.data()), uint32_t(document.size() + 1));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(blob.data() + 4)), document);
  EXPECT_EQ(requests_of(seen, LoopbackService::kDocumentsService, LoopbackService::kContextQuery).size(), 1u);

  // A document the upload cannot hold is refused and nothing is queued.
  online_services_request_upload(services_, std::string(kNetBlobPayloadSize, 'x'));
  EXPECT_TRUE(services_->pending_operations.empty());
  EXPECT_TRUE(listener_.results.empty());
}

// Only a query the service answered with 700 is taken; its settings only
// when its result record names a non-zero id. Anything else ends the query
// with message 274 and keeps nothing, and does not reset the link.
TEST_F(OnlineServicesLink, AServiceQueryIsTakenOnlyWhenTheServiceAnsweredIt) {
  struct Case {
    const char* name;
    uint32_t code;
    bool record;
    uint64_t id;
    bool taken;
    uint64_t settings;
  };
  // The second and third rows differ in why there is no settings id: the record names 0, or there
  // is no record. The refused row carries the id 0x77 all the same, so its expected 0 shows that
  // the code decides before the record is looked at.
  const Case cases[] = {{"answered", 700, true, 0x77, true, 0x77},
                        {"no settings", 700, true, 0, true, 0},
                        {"no record", 700, false, 0, true, 0},
                        {"refused", 701, true, 0x77, false, 0}};
  const std::vector<uint8_t> params = LoopbackService::default_params();
  for (const Case& c : cases) {
    listener_.results.clear();
    // The reply is set before the modes because the query goes out by itself once the link is
    // ready.
    service_.set_reply(LoopbackService::kTitleService, LoopbackService::kServiceQuery,
                       {testing::ServiceReply::kAckThenReply, 0,
                        LoopbackService::service_query_reply(c.code, params, c.record, c.id, 4)});
    online_services_set_modes(services_, 0, 1);
    // The lists can be empty before the message has been announced, so the refused case also waits
    // for the listener's result.
    ASSERT_TRUE(step_until([&] { return connected() && finished(services_) && (c.taken || !listener_.results.empty()); }))
        << c.name;
    // A failed link is reset on the step after its event. Taking that step here gives the same
    // reset a chance to happen, so the connection check below means something.
    step();
    EXPECT_EQ(services_->service_info.block[0], c.taken ? params[8] : 0) << c.name;
    EXPECT_EQ(services_->service_settings.id, c.settings) << c.name;
    if (c.taken) {
      EXPECT_TRUE(listener_.results.empty()) << c.name;
    } else {
      ASSERT_EQ(listener_.results.size(), 1u) << c.name;
      // The flag is 0 here, while the failures that end the link or the start-up report 1.
      EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(0), online_constants::kMessageQueryFailed)) << c.name;
      EXPECT_TRUE(connected()) << c.name;
    }
    // Drops the query and what it kept, so the next case has to connect and ask again.
    online_services_reset(services_);
    EXPECT_EQ(services_->service_query, nullptr);
  }
}

// A player's record message (types 9 and 10) reaches the record event sink:
// the record tables' views of the named board are out of date and the menu
// is told that records changed.
std::vector<int32_t> g_invalidated;
TEST_F(OnlineServicesLink, ARecordMessageMarksTheBoardsViewsOutOfDate) {
  online_services_set_modes(services_, 0, 1);
  ASSERT_TRUE(step_until([&] { return connected() && finished(services_); }));
  // The lambda captures nothing, so it writes to a vector at namespace scope; a local one would be
  // out of its reach.
  catalogue_invalidate_hook_set([](int32_t list) { g_invalidated.push_back(list); });
  RecordCatalogue* catalogue = get_record_catalogue();
  // The flag and the list are cleared only after the start-up work has finished, so whatever is
  // noted from here on comes from the message.
  catalogue_flag_clear(catalogue);
  g_invalidated.clear();
  testing::TaggedBytes message;
  message.u64(0xF1).text("Aster").u64(1009).u8(2).u32(900);
  message.u64(1009).u32(0).u32(0).u64(0).flag(false).flag(false).u32(0);
  service_.send_message(9, message.bytes);
  EXPECT_TRUE(step_until([&] { return !g_invalidated.empty(); }));
  // The message names board 1009 in both of its parts, yet the board is marked only once.
  EXPECT_EQ(g_invalidated, std::vector<int32_t>{1009});
  EXPECT_EQ(catalogue_flag_get(catalogue), 1);
  catalogue_flag_clear(catalogue);
  catalogue_invalidate_hook_set(nullptr);
}

TEST(OnlineServicesOffline, TheSessionDescriptionIsForwardedAsARecordObject) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  NetPeerAddress host;
  host.port = 1000;
  host.xnaddr.bytes[0] = 0x7F;
  // The record's name field carries the host's address in wire form here, not text, so its length
  // is the fixed wire size and must be set along with it.
  ASSERT_TRUE(peer_address_write(&host, reinterpret_cast<uint8_t*>(services->session_record.name), kPeerWireSize));
  services->session_record.name_length = kPeerWireSize;
  SessionComponent component;
  NetRef<NetObject> held = net_make<NetObject>();
  NetRef<NetObject> result;
  // The held object is passed as a reference of its own; the object made from the description
  // keeps one, which the count at the end relies on.
  object_forward_call(&component, &result, nullptr, NetRef<NetObject>(held.get()));
  auto* made = dynamic_cast<NetRecordObject*>(result.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->address.port, 1000);
  EXPECT_EQ(made->held.get(), held.get());
  // A description that names no host makes nothing.
  services->session_record.name_length = 0;
  NetRef<NetObject> none;
  session_record_forward(&none, nullptr, NetRef<NetObject>(held.get()));
  EXPECT_FALSE(none);
  // The temporary references are gone by now, and the call that made nothing kept none.
  EXPECT_EQ(held->ref_count.load(), 2u);  // the test's and the made object's
  online_services_delete(services);
}

TEST(OnlineServicesOffline, NewServicesHoldTheirTwoTextRecords) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->record.setup_word, 0u);
  EXPECT_STREQ(services->record.text_record_a.texts[0], "title=vantor");
  EXPECT_STREQ(services->record.text_record_b.texts[2], "channel=main");
  online_services_delete(services);
}

TEST(OnlineServicesOffline, TheStepDoesNothingHarmfulAndResetKeepsPendingWork) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  // No modes were set and no network was started, so the steps must leave the context, the title
  // address and the error state as they were.
  for (int i = 0; i < 200; ++i) online_services_step(services);
  EXPECT_EQ(services->net_context, nullptr);
  EXPECT_EQ(net_title_address_state(services->net_singleton), 0);
  EXPECT_EQ(services->error_pending, 0);
  // The construction's context operation and document download wait for a
  // connection.
  ASSERT_EQ(services->pending_operations.size(), 2u);
  EXPECT_EQ(services->pending_operations[1].name, online_constants::kOpDocumentDownload);

  // Adds a third record to the pending list, marked droppable by the last argument. The request
  // after it goes to the other list, so the reset meets one entry of each kind: 2 + 1 = 3 pending
  // records remain and the requested list ends empty.
  online_services_request_pending(services, &OnlineServices::context_task_start, &OnlineServices::context_task_poll,
                                  "join", 1);
  online_services_request(services, &OnlineServices::context_task_start, &OnlineServices::context_task_poll, "q");
  services->task_c = net_make<NetRequest>();
  online_services_reset(services);
  EXPECT_FALSE(services->task_c);  // the session task goes with the reset
  // Every pending record survives, the droppable one too.
  ASSERT_EQ(services->pending_operations.size(), 3u);
  EXPECT_EQ(services->pending_operations[2].name, "join");
  EXPECT_TRUE(services->requested_operations.empty());
  EXPECT_EQ(services->served_generation, 1u);

  Game game;
  online_game_services_set(&game);
  // A status other than 0 with a game that is not running takes the path for a link lost outside
  // play.
  online_services_set_link_status(services, 5);
  EXPECT_TRUE(game.link_lost);
  EXPECT_EQ(services->link_status, 5u);
  online_services_set_link_status(services, 0);
  // `game` is a local object, so the pointer to it is cleared before it goes out of scope.
  online_game_services_set(nullptr);
  online_services_delete(services);
}

// Every event of the services' context goes to the context's own handling
// (an event of a link just up clears the readiness, the others keep it)
// and then to the event handler, which may keep a reference of its own.
TEST(OnlineNetContextEvents, EachEventReachesTheContextAndThenTheHandler) {
  // Copies the context's readiness at the moment it is called, which shows the order: the
  // context's own handling must already have changed the value. `ready_seen` starts at 2, which no
  // case expects, so a handler that was never called fails the check.
  struct Keeper : ContextEventHandler {
    void context_event(NetRef<NetStreamConnection> event) override {
      ready_seen = context->ready;
      kept = event;
    }
    OnlineNetContext* context = nullptr;
    uint8_t ready_seen = 2;
    NetRef<NetStreamConnection> kept;
  };
  using Event = void (OnlineNetContext::*)(NetRef<NetStreamConnection>);
  const struct {
    Event event;
    uint8_t ready_after;
  } cases[] = {{&OnlineNetContext::context_event_a, 0},
               {&OnlineNetContext::context_event_b, 1},
               {&OnlineNetContext::context_event_c, 1}};
  for (const auto& c : cases) {
    OnlineNetContext context;
    Keeper keeper;
    keeper.context = &context;
    context.event_handler = &keeper;
    // Starts at 1 so that both outcomes can be seen: the first event has to clear it and the other
    // two have to leave it alone.
    context.ready = 1;
    NetSockAddr address;
    sockaddr_init_port0(&address);
    NetRef<NetStreamConnection> link = net_make<NetStreamConnection>(address, nullptr, uint8_t(0), uint8_t(0), 64u, 64u);
    ASSERT_TRUE(link);
    const uint32_t before = link->ref_count;
    (context.*c.event)(link);
    // The event is passed by value, but those copies end with the call. The one reference more is
    // the handler's `kept`.
    EXPECT_EQ(link->ref_count, before + 1);
    EXPECT_EQ(keeper.kept.get(), link.get());
    EXPECT_EQ(keeper.ready_seen, c.ready_after);
    EXPECT_EQ(context.ready, c.ready_after);
  }
}

TEST(OnlineOperations, RecordsStartPollAndFinish) {
  OnlineOperation op("x");
  online_operation_finish(&op, 178, 1);
  EXPECT_EQ(op.state, kOperationMessage);
  EXPECT_EQ(op.message_id, 178u);
  // Finishing with message 0 leaves the earlier id 178 in place but still writes the flag, so the
  // id alone does not tell how the last finish went.
  online_operation_finish(&op, 0, 0);
  EXPECT_EQ(op.message_id, 178u);
  EXPECT_EQ(op.message_flag, 0);

  // Its start asks to be run again. Each start call then counts an attempt and leaves the
  // operation waiting, so two calls give 2; an operation that does not ask, like `plain` below,
  // goes straight to running.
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

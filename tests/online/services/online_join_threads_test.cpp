// The join chain against the loopback test service: the join turns the link
// value into a host id, the search by that id yields the host entry, the
// connect operation registers its key and starts the datagram session
// towards it, and the end of that operation reports the lost link. Without a
// link value the search by kind filters its results, and with nothing to
// join the services host their own session and publish it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/session/game_session.h"
#include "core/session/session_services.h"
#include "support/neutral_session_services.h"
#include "net/core/net_log.h"
#include "net/core/net_basics.h"
#include "core/network/net_side.h"
#include "online/platform/network_start.h"
#include "platform/system/startup.h"
#include "kiln/kernel/kernel_clock.h"
#include "kiln/kernel/net.h"
#include "support/net_log_counter.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_users.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_address.h"
#include "net/net_constants.h"
#include "net/p2p/net_session.h"
#include "net/p2p/net_singleton.h"
#include "online/constants.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "online/platform/platform_services.h"
#include "online/platform/search_result.h"
#include "support/free_port.h"
#include "support/loopback_service.h"
#include "support/loopback_sessions.h"
#include "support/wait_until.h"
#include "../online_services_fixture.h"
#include "support/neutral_online_services.h"

namespace vantor {
namespace {

using testing::LoopbackService;
using testing::LoopbackSessions;
using testing::ServiceReply;
namespace oc = online_constants;
namespace nc = net_constants;

struct Listener : OnlineListener {
  void on_result(uint8_t flag, uint32_t message) override { results.push_back({flag, message}); }
  std::vector<std::pair<uint8_t, uint32_t>> results;
};

// A local participant to host for, and a platform session that becomes
// ready only when told.
struct PendingPlatform : test::NeutralPlatformSessionA {
  bool ready() override { return *is_ready; }
  void step() override { ++*steps; }
  bool* is_ready = nullptr;
  int* steps = nullptr;
};
struct Locals : test::NeutralSessionServices {
  const char* user_display_name(int32_t) override { return "Tester"; }
  PlayParticipant* play_record_local() override { return local ? reinterpret_cast<PlayParticipant*>(&record) : nullptr; }
  PlatformSessionA* platform_object_a_create() override {
    if (!use_platform) return nullptr;
    auto* p = new PendingPlatform;
    p->is_ready = &platform_ready;
    p->steps = &platform_steps;
    return p;
  }
  int record = 0;
  bool local = true;
  bool use_platform = false;
  bool platform_ready = false;
  int platform_steps = 0;
};

struct Game : test::NeutralOnlineGameServices {
  uint8_t play_phase_is_running(uint8_t) override { return 0; }
  uint8_t front_screen_flag() override { return 1; }
};

// A reply payload: the two counts, then each record's tagged fields.
template <class Fill>
std::vector<uint8_t> reply_payload(uint32_t count, Fill fill) {
  NetRef<OwningByteBuffer> b = net_make<OwningByteBuffer>(4096u, uint8_t(1));
  bytebuffer_write_u32(b.get(), count);
  if (count) bytebuffer_write_u32(b.get(), count);
  fill(b.get());
  return std::vector<uint8_t>(b->data, b->data + bytebuffer_written_size(b.get()));
}

std::vector<uint8_t> join_reply(uint64_t host_id) {
  return reply_payload(1, [&](NetByteBuffer* b) {
    uint8_t block[32] = {};
    for (int i = 0; i < 8; ++i) block[i] = uint8_t(host_id >> (56 - 8 * i));
    bytebuffer_write_u8(b, 0);
    bytebuffer_write_blob(b, block, sizeof block);
    bytebuffer_write_u32(b, 0);
  });
}

// The 42-byte peer block of instance `index` (127.0.0.(index+1)).
void peer_block(uint32_t index, uint8_t out[kPeerWireSize]) {
  kiln::kernel::XNADDR x;
  kiln::kernel::XNKID kid;
  (void)kiln::kernel::NetDll_XNetInAddrToXnAddr(0, htonl(0x7F000001u + index), &x, &kid);
  XnAddr xn;
  kiln::kernel::xnaddr_to_bytes(x, xn.bytes);
  NetPeerAddress peer(xn, uint16_t(1000));
  ASSERT_TRUE(peer_address_write(&peer, out, kPeerWireSize));
}

SearchResult found_session(uint64_t host_id, uint32_t version, uint32_t state, uint32_t open, uint32_t key_word) {
  SearchResult r;
  r.host_id = host_id;
  peer_block(2, r.host_block);
  r.host_block_length = kPeerWireSize;
  r.key_word = key_word;
  r.slot_count = 8;
  r.player_count = 1;
  r.version_hash = version;
  std::strcpy(r.host_name, "host");
  for (uint32_t i = 0; i < sizeof r.key_id; ++i) r.key_id[i] = uint8_t(0xA0 + i + host_id);
  for (uint32_t i = 0; i < sizeof r.key_exchange_key; ++i) r.key_exchange_key[i] = uint8_t(i);
  r.open_state = open;
  r.session_state = state;
  return r;
}

std::vector<uint8_t> search_reply(const std::vector<SearchResult>& results) {
  return reply_payload(uint32_t(results.size()), [&](NetByteBuffer* b) {
    for (const SearchResult& r : results) ASSERT_TRUE(r.write(b));
  });
}

class OnlineJoin : public OnlineServicesFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(net_startup());
    // The datagram port on a free port, so that datagrams to the peers go out.
    const std::string remap = "1000:" + std::to_string(free_loopback_port(SOCK_DGRAM)) + ",1020:" + std::to_string(service_.port());
    ASSERT_TRUE(kiln::kernel::NetSetPortRemap(remap.c_str()));
    kiln::kernel::NetSetTitleAddressPolls(2);
    online_game_services_set(&game_);
    // User 0 on controller 0, signed in online at the stand-in.
    kiln::xam::UsersResetForTest(false);
    signin_slots_reset();
    controller_slots_init();
    user_records[0].slot = 0;
    kiln::xam::UserSet(0, 0xE0001, "Tester", 2);
    signin_slots_refresh();
    services_ = get_online_services();
    ASSERT_NE(services_, nullptr);
    online_services_add_listener(services_, &listener_);
    session_services_install(&locals_);
    online_services_set_modes(services_, 0, 1);
    ASSERT_TRUE(step_until([&] {
      return services_->net_context && services_->net_context->net_context_state() == kNetContextReady &&
             services_->requested_operations.empty();
    }));
    version_ = online_version_hash(services_);
  }
  void TearDown() override {
    online_services_delete(services_);
    session_services_install(nullptr);
    net_teardown_run();
    EXPECT_EQ(net_singleton_existing(), nullptr);
    net_teardown_reopen();
    online_game_services_set(nullptr);
    kiln::xam::UsersResetForTest(false);
    signin_slots_reset();
    kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
    net_shutdown();
  }

  bool queued(const char* name) const {
    for (const auto* list : {&services_->pending_operations, &services_->active_operations})
      for (const BoundOperation& op : *list)
        if (op.name == name) return true;
    return false;
  }
  // The service methods of the session requests that arrived, in order.
  std::vector<uint8_t> session_methods() {
    std::vector<uint8_t> methods;
    for (const std::vector<uint8_t>& r : service_.seen().requests) {
      // After the frame's length and mode: the service byte, the method's tag and the method.
      if (r.size() >= 8 && r[5] == nc::kServiceSession && r[6] == kTagU8) methods.push_back(r[7]);
    }
    return methods;
  }

  // Outlives the service, whose thread it serves while the client goes.
  LoopbackSessions directory_;
  LoopbackService service_{&testing::tiger_check_value};
  Locals locals_;
  Game game_;
  Listener listener_;
  uint32_t version_ = 0;
};

TEST_F(OnlineJoin, TheJoinFindsTheHostRegistersItsKeyStartsTheSessionAndReportsTheLostLink) {
  constexpr uint64_t kHost = 0x0102030405060708ull;
  service_.set_reply(nc::kServiceSession, nc::kMethodJoin, ServiceReply{ServiceReply::kAckThenReply, 0, join_reply(kHost)});
  service_.set_reply(nc::kServiceSession, nc::kMethodSearchIds,
                     ServiceReply{ServiceReply::kAckThenReply, 0, search_reply({found_session(kHost, version_, 3, 0, 0)})});
  const uint32_t keys = kiln::kernel::NetRegisteredKeyCount();
  services_->link_status = 0x55;
  online_services_request_join(services_);
  ASSERT_TRUE(step_until([&] { return services_->connection != nullptr; }));
  EXPECT_EQ(session_methods(), (std::vector<uint8_t>{nc::kMethodJoin, nc::kMethodSearchIds}));
  EXPECT_EQ(services_->link_status, kHost);
  EXPECT_EQ(services_->session_info.host_id, kHost);
  EXPECT_EQ(services_->match_phase, 2u);
  EXPECT_TRUE(services_->candidates.empty());
  EXPECT_EQ(kiln::kernel::NetRegisteredKeyCount(), keys + 1);
  ASSERT_NE(services_->session_peer, nullptr);
  // The joiner asks the host for admission.
  EXPECT_EQ(services_->connection->state, 1u);
  EXPECT_EQ(services_->connection->role, 1u);
  EXPECT_TRUE(queued(oc::kOpConnectSession));
  EXPECT_TRUE(listener_.results.empty());

  // The link to the host goes: the operation ends with the lost-link message.
  services_->link_failure_reason = 2;
  session_leave(services_->connection);
  ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); }));
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(0), oc::kMessageLinkLostB));
  EXPECT_EQ(services_->connection, nullptr);
  EXPECT_EQ(services_->session_peer, nullptr);
  EXPECT_EQ(services_->link_status, 0u);
  EXPECT_EQ(services_->match_phase, 0u);
  EXPECT_FALSE(queued(oc::kOpSessionCreate));
}

TEST_F(OnlineJoin, AFailedOrEmptyJoinReportsTheMissingSessionAndQueuesNothing) {
  struct Case {
    const char* name;
    ServiceReply reply;
    uint64_t link;
  };
  const Case cases[] = {
      {"status 4", ServiceReply{ServiceReply::kAckStatus, 4, {}}, 0x55},
      {"zero host id", ServiceReply{ServiceReply::kAckThenReply, 0, join_reply(0)}, 0x55},
  };
  for (const Case& c : cases) {
    listener_.results.clear();
    service_.set_reply(nc::kServiceSession, nc::kMethodJoin, c.reply);
    services_->link_status = c.link;
    online_services_request_join(services_);
    ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); })) << c.name;
    EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(0), oc::kMessageSessionNotFound)) << c.name;
    EXPECT_EQ(services_->link_status, 0u) << c.name;
    EXPECT_FALSE(queued(oc::kOpSearch)) << c.name;
  }
  // Without a link value nothing is queued at all.
  online_services_request_join(services_);
  EXPECT_FALSE(queued(oc::kOpJoin));
}

TEST_F(OnlineJoin, TheSearchKeepsEligibleSessionsOfThisVersionAndTriesThemInOrder) {
  // Entries 1 and 6 qualify; the others are of another version, full, open
  // for another key word or in a state that takes no joiners.
  const std::vector<SearchResult> found = {
      found_session(1, version_, 0, 0, 0), found_session(2, version_ + 1, 0, 0, 0),
      found_session(3, version_, 1, 0, 0), found_session(4, version_, 0, 1, 0),
      found_session(5, version_, 3, 0, 7), found_session(6, version_, 3, 0, 0),
  };
  service_.set_reply(nc::kServiceSession, nc::kMethodSearch,
                     ServiceReply{ServiceReply::kAckThenReply, 0, search_reply(found)});
  online_services_request_search(services_);
  ASSERT_TRUE(step_until([&] { return services_->connection != nullptr; }));
  EXPECT_EQ(services_->session_info.host_id, 1u);
  ASSERT_EQ(services_->candidates.size(), 1u);
  EXPECT_EQ(services_->candidates[0]->host_id, 6u);

  // The first one fails: the operation restarts with the next candidate.
  session_leave(services_->connection);
  ASSERT_TRUE(step_until([&] { return services_->session_info.host_id == 6u && services_->connection; }));
  EXPECT_TRUE(services_->candidates.empty());
  EXPECT_TRUE(listener_.results.empty());

  // The last one fails too: without a link value the player hosts.
  session_leave(services_->connection);
  ASSERT_TRUE(step_until([&] { return queued(oc::kOpSessionCreate) && !queued(oc::kOpConnectSession); }));
  EXPECT_TRUE(listener_.results.empty());
}

// A search outside the search by kind looks for the friends' games when the
// friends list says so, and for the link value's game.
// A request state of 2 asks for no search: without a link value the player
// hosts at once; with one the search runs.
TEST_F(OnlineJoin, ASearchRequestInRequestState2HostsAtOnceUnlessALinkValueIsSet) {
  struct Case {
    uint64_t link;
    uint8_t answer;
    bool hosts;
  };
  for (const Case c : {Case{0, 1, true}, Case{0x99, 0, false}}) {
    services_->pending_operations.clear();
    services_->request_state = 2;
    services_->link_status = c.link;
    EXPECT_EQ(online_services_request_search(services_), c.answer) << c.link;
    EXPECT_EQ(queued(oc::kOpSessionCreate), c.hosts) << c.link;
    EXPECT_EQ(queued(oc::kOpSearch), !c.hosts) << c.link;
  }
  // Hosting may be dropped: leaving takes it off the queue.
  online_services_request_session_op(services_);
  ASSERT_TRUE(queued(oc::kOpSessionCreate));
  online_services_leave(services_);
  EXPECT_FALSE(queued(oc::kOpSessionCreate));
  services_->pending_operations.clear();
  services_->request_state = 0;
  services_->link_status = 0;
}

TEST_F(OnlineJoin, ASearchForFriendsGamesSearchesTheirIdsOrHostsOrSaysThereIsNothingToSearch) {
  struct Case {
    const char* name;
    std::vector<uint64_t> friends;
    uint8_t second_flag;
    std::vector<uint64_t> ids;  // searched for; empty when no search is made
    uint32_t message;           // 0: none
    bool hosts;
  };
  const Case cases[] = {
      {"no friends", {}, 1, {}, oc::kMessageNothingToSearch, false},
      {"flag clear", {0x21}, 0, {}, oc::kMessageNothingToSearch, false},
      {"friends' ids", {0x21, 0, 0x22}, 1, {0x21, 0x22}, 0, true},
      {"no friend with an id", {0}, 1, {}, 0, true},
  };
  service_.set_reply(nc::kServiceSession, nc::kMethodSearchIds, ServiceReply{ServiceReply::kAckThenReply, 0, search_reply({})});
  locals_.local = false;  // the session operation is only queued
  for (const Case& c : cases) {
    listener_.results.clear();
    services_->pending_operations.clear();
    services_->active_operations.clear();
    services_->search_ids.clear();
    friends_list = FriendsList{};
    for (uint64_t id : c.friends) friends_list.entries.push_back(TextRecord128{.name = "f", .user_id = id});
    friends_list.enumeration_complete = 1;
    friends_list.second_flag = c.second_flag;
    services_->request_state = 1;
    const size_t sent = session_methods().size();
    online_services_request_search(services_);
    ASSERT_TRUE(step_until([&] { return !queued(oc::kOpSearch); })) << c.name;
    EXPECT_EQ(services_->search_ids, c.ids) << c.name;
    EXPECT_EQ(session_methods().size(), sent + (c.ids.empty() ? 0 : 1)) << c.name;
    if (c.message) {
      ASSERT_EQ(listener_.results.size(), 1u) << c.name;
      EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(0), c.message)) << c.name;
    } else {
      EXPECT_TRUE(listener_.results.empty()) << c.name;
    }
    EXPECT_EQ(queued(oc::kOpSessionCreate), c.hosts) << c.name;
  }
  services_->pending_operations.clear();
  services_->active_operations.clear();
  friends_list = FriendsList{};
}

// A search that finds nothing without a link value ends quietly and the
// player hosts: the session operation makes the session, which publishes
// itself, and its owner's leave sends the id task.
TEST_F(OnlineJoin, ASearchThatFindsNothingHostsAndTheHostedSessionPublishesItself) {
  service_.set_reply(nc::kServiceSession, nc::kMethodSearch, ServiceReply{ServiceReply::kAckThenReply, 0, search_reply({})});
  service_.set_reply(nc::kServiceSession, nc::kMethodPublish, ServiceReply{ServiceReply::kAckThenReply, 0, search_reply({})});
  service_.set_reply(nc::kServiceSession, nc::kMethodId, ServiceReply{ServiceReply::kAckThenReply, 0, search_reply({})});
  services_->online_id.value = 0x77;
  online_services_request_search(services_);
  ASSERT_TRUE(step_until([&] { return queued(oc::kOpSessionCreate) && !queued(oc::kOpSearch); }));
  EXPECT_EQ(services_->match_phase, 0u);

  // The game session publishes itself through the services' session task.
  ASSERT_TRUE(step_until([&] {
    return services_->connection && !queued(oc::kOpSessionCreate) && session_methods().size() == 2 &&
           !queued(oc::kOpSessionTask);
  }));
  EXPECT_TRUE(listener_.results.empty());
  EXPECT_EQ(session_methods(), (std::vector<uint8_t>{nc::kMethodSearch, nc::kMethodPublish}));
  EXPECT_EQ(services_->session_open, 1);
  EXPECT_EQ(services_->connection->role, 0u);
  EXPECT_EQ(services_->connection->state, 5u);
  EXPECT_EQ(services_->session_info.host_block_length, kPeerWireSize);
  EXPECT_EQ(services_->session_info.version_hash, version_);
  ASSERT_NE(services_->session_peer, nullptr);
  EXPECT_EQ(services_->session_peer->session_id.value, 0x77u);
  EXPECT_FALSE(queued(oc::kOpIdTask));

  // The owner's leave of the published session sends the services' id task.
  game_session_leave(services_->session_peer);
  EXPECT_TRUE(queued(oc::kOpIdTask));
  ASSERT_TRUE(step_until([&] { return !queued(oc::kOpIdTask); }));
  EXPECT_EQ(session_methods().back(), nc::kMethodId);

  // Leaving ends the session and unregisters its key.
  online_services_leave(services_);
  EXPECT_EQ(services_->connection, nullptr);
  EXPECT_EQ(services_->session_open, 0);
  EXPECT_EQ(services_->session_info.host_block_length, 0u);
}

// The link to the service closing under the services is their link lost:
// the next step sets the link status (outside play the services reset and
// the status is kept).
TEST_F(OnlineJoin, TheServiceLinkClosingIsTheLinkLost) {
  ASSERT_NE(services_->net_context, nullptr);
  services_->net_context->context_event_c(NetRef<NetStreamConnection>());
  EXPECT_EQ(services_->link_status, 0u);
  step();
  EXPECT_EQ(services_->link_status, ~uint64_t(0));
  EXPECT_EQ(services_->net_context, nullptr);
}

TEST_F(OnlineJoin, HostingWaitsForALocalParticipantAndForTheSessionToBeReady) {
  // No local participant: nothing is made and the creation runs on.
  locals_.local = false;
  online_services_request_session_op(services_);
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(services_->connection, nullptr);
  EXPECT_TRUE(queued(oc::kOpSessionCreate));
  EXPECT_TRUE(listener_.results.empty());

  // With one, the session is made; its own publication (the game session's
  // session task) reaches the service only once it is ready.
  locals_.local = true;
  locals_.use_platform = true;
  ASSERT_TRUE(step_until([&] { return services_->connection != nullptr; }));
  ASSERT_TRUE(step_until([&] { return queued(oc::kOpSessionTask); }));
  for (int i = 0; i < 5; ++i) step();
  EXPECT_TRUE(queued(oc::kOpSessionCreate));
  EXPECT_TRUE(queued(oc::kOpSessionTask));
  EXPECT_EQ(session_methods(), std::vector<uint8_t>{});
  locals_.platform_ready = true;
  ASSERT_TRUE(step_until([&] { return !queued(oc::kOpSessionCreate) && !queued(oc::kOpSessionTask); }));
  EXPECT_EQ(session_methods(), std::vector<uint8_t>{nc::kMethodPublish});
  EXPECT_TRUE(listener_.results.empty());
}

// The game session steps only while the link to the service is ready.
TEST_F(OnlineJoin, TheGameSessionStepsOnlyWhileTheServiceLinkIsReady) {
  locals_.use_platform = true;
  locals_.platform_ready = true;
  online_services_request_session_op(services_);
  ASSERT_TRUE(step_until([&] { return services_->session_peer && locals_.platform_steps > 0; }));
  services_->net_context->ready = 0;
  const int before = locals_.platform_steps;
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(locals_.platform_steps, before);
  services_->net_context->ready = 1;
  step();
  EXPECT_GT(locals_.platform_steps, before);
}

TEST_F(OnlineJoin, AHostedSessionThatStaysUnreadyTimesOutAndIsLeft) {
  locals_.use_platform = true;
  online_services_request_session_op(services_);
  ASSERT_TRUE(step_until([&] { return services_->connection != nullptr; }));
  // The creation's stamp as if long past (a stepped clock would also end
  // the link to the service).
  NetTimeStamp now = 0;
  net_time_now(&now);
  services_->session_tick =
      now - uint64_t(double(oc::kSessionCreateTimeoutSeconds + 1.0f) * double(kiln::kernel::KeQueryPerformanceFrequency()));
  ASSERT_TRUE(step_until([&] { return !listener_.results.empty(); }));
  EXPECT_EQ(listener_.results[0], std::make_pair(uint8_t(0), oc::kMessageSessionTimedOut));
  EXPECT_EQ(services_->connection, nullptr);
  EXPECT_FALSE(queued(oc::kOpSessionCreate));
  EXPECT_FALSE(queued(oc::kOpSessionTask));
}

// A hosted session that does not start (no own address to open its link
// on) is kept like an unready one: no message until its time runs out.
TEST_F(OnlineJoin, AHostedSessionThatCannotStartWaitsForTheTimeOutAndIsLeft) {
  locals_.use_platform = true;
  BoundOperation op(oc::kOpSessionCreate, &OnlineServices::session_create_start, &OnlineServices::session_create_poll,
                    services_, 1);
  NetSingleton* singleton = services_->net_singleton;
  services_->net_singleton = nullptr;
  online_operation_start(&op);
  services_->net_singleton = singleton;
  NetSession* made = services_->connection;
  ASSERT_NE(made, nullptr);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(op.state, kOperationWaiting);
    step();
    online_operation_start(&op);
  }
  EXPECT_EQ(services_->connection, made);
  EXPECT_TRUE(listener_.results.empty());
  NetTimeStamp now = 0;
  net_time_now(&now);
  services_->session_tick =
      now - uint64_t(double(oc::kSessionCreateTimeoutSeconds + 1.0f) * double(kiln::kernel::KeQueryPerformanceFrequency()));
  online_operation_start(&op);
  EXPECT_EQ(op.state, kOperationMessage);
  EXPECT_EQ(op.message_id, oc::kMessageSessionTimedOut);
  EXPECT_EQ(services_->connection, nullptr);
}

TEST_F(OnlineJoin, EndingTheSessionClosesItAndTheWatchLeavesOnceItsLinksHaveClosed) {
  // The session is left once: no second leave is warned about.
  test::NetLogCounter log(1);
  online_services_request_session_op(services_);
  ASSERT_TRUE(step_until([&] { return services_->session_peer && !queued(oc::kOpSessionCreate); }));
  online_services_end_session(services_);
  EXPECT_EQ(services_->session_peer->closing, 1);
  EXPECT_TRUE(queued(oc::kOpLeaveWatch));
  ASSERT_TRUE(step_until([&] { return !queued(oc::kOpLeaveWatch); }));
  EXPECT_EQ(services_->connection, nullptr);
  EXPECT_EQ(services_->session_peer, nullptr);
  EXPECT_TRUE(listener_.results.empty());
  EXPECT_EQ(log.count, 0);
  // With no session there is nothing to end.
  online_services_end_session(services_);
  EXPECT_FALSE(queued(oc::kOpLeaveWatch));
}

TEST_F(OnlineJoin, TheLocalDescriptionCarriesTheOpenStateAndThePlayersAndTheReadinessCode) {
  online_services_request_session_op(services_);
  ASSERT_TRUE(step_until([&] { return services_->session_peer && !queued(oc::kOpSessionCreate); }));
  GameSession* session = services_->session_peer;
  std::memset(services_->session_info.host_name, 0, sizeof services_->session_info.host_name);
  std::strcpy(services_->session_info.host_name, "kept");
  services_->session_info.player_ids[7] = 0x99;
  session->started = 1;
  online_session_describe(services_, 0);
  EXPECT_STREQ(services_->session_info.host_name, "kept");
  EXPECT_EQ(services_->session_info.open_state, 1u);
  EXPECT_EQ(services_->session_info.player_ids[7], 0u);

  // The readiness code: a started session is never refused; a ready one
  // with room reports 2, a full one -1.
  struct Case {
    uint8_t started;
    uint32_t players;
    int32_t code;
  };
  const Case cases[] = {{1, 8, 2}, {0, 1, 2}, {0, 8, -1}};
  for (const Case& c : cases) {
    session->started = c.started;
    services_->session_info.player_count = c.players;
    NetRef<OwningByteBuffer> out = net_make<OwningByteBuffer>(16u, uint8_t(0));
    const uint32_t refused = services_->readiness_code_report(NetRef<NetObject>(), out.get());
    ASSERT_EQ(bytebuffer_written_size(out.get()), 4u);
    int32_t code = 0;
    std::memcpy(&code, out->data, 4);
    EXPECT_EQ(code, c.code) << int(c.started) << " " << c.players;
    EXPECT_EQ(refused, c.code == -1 ? 1u : 0u);
  }
}

// A publication request as the service sees it: the service byte, the
// method, the publisher's id, the description and the closing tag.
std::vector<uint8_t> publication(uint64_t online_id, const SearchResult& description) {
  NetRef<OwningByteBuffer> b = net_make<OwningByteBuffer>(2048u, uint8_t(1));
  bytebuffer_write_u8(b.get(), nc::kMethodPublish);
  bytebuffer_write_u64(b.get(), online_id);
  EXPECT_TRUE(description.write(b.get()));
  std::vector<uint8_t> bytes{nc::kServiceSession};
  bytes.insert(bytes.end(), b->data, b->data + bytebuffer_written_size(b.get()));
  bytes.push_back(0);
  return bytes;
}

TEST_F(OnlineJoin, TheServicesDirectoryListsThePublishedSessionAndASearchJoinsAnotherOne) {
  LoopbackSessions& directory = directory_;
  directory.install(&service_);
  services_->online_id.value = 0x77;
  online_services_request_session_op(services_);
  ASSERT_TRUE(step_until([&] { return directory.listed().size() == 1; }));
  // Listed under the publisher's id, in the layout a search reads back.
  const LoopbackSessions::Listed mine = directory.listed()[0];
  EXPECT_EQ(mine.host_id, 0x77u);
  SearchResult read;
  std::vector<uint8_t> bytes = mine.description;
  ASSERT_TRUE(read.read(net_make<NetByteBuffer>(bytes.data(), uint32_t(bytes.size()), uint8_t(1))));
  EXPECT_EQ(read.host_id, 0x77u);
  EXPECT_EQ(read.version_hash, version_);
  EXPECT_EQ(read.host_block_length, kPeerWireSize);
  EXPECT_STREQ(read.host_name, "Tester");
  online_services_leave(services_);

  // Another machine's session: this one's search finds it (its own is left
  // out) and connects.
  LoopbackService other(&testing::tiger_check_value);
  directory.install(&other);
  directory.publish(&other, publication(0x99, found_session(0, version_, 0, 0, 0)));
  online_services_request_search(services_);
  ASSERT_TRUE(step_until([&] { return services_->connection != nullptr && services_->session_info.host_id == 0x99; }));
  EXPECT_EQ(services_->connection->role, 1u);
  // A client that goes takes its sessions with it.
  directory.forget(&other);
  EXPECT_EQ(directory.listed().size(), 1u);
}

TEST_F(OnlineJoin, TheSessionsPlayersAreEnumeratedOnceTheBusyWordClears) {
  const uint8_t id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(services_->session_info.key_id, id, sizeof id);
  kiln::xam::SessionPlayersSetForTest(id, {0x11, 0x22, 0x33});
  services_->enumeration_busy = 1;
  online_services_request_enumerator(services_, 1);
  for (int i = 0; i < 5; ++i) step();
  EXPECT_FALSE(services_->enumerator);
  EXPECT_TRUE(queued(oc::kOpEnumerator));
  services_->enumeration_busy = 0;
  ASSERT_TRUE(step_until([&] { return bool(services_->enumerator); }));
  const NetRef<NetRequest> first = services_->enumerator;
  // Busy again while it runs: the record falls back, then runs on.
  services_->enumeration_busy = 1;
  for (int i = 0; i < 3; ++i) step();
  services_->enumeration_busy = 0;
  ASSERT_TRUE(step_until([&] { return !queued(oc::kOpEnumerator); }));
  EXPECT_FALSE(services_->enumerator);
  EXPECT_EQ(first->state, kRequestCompleted);
  EXPECT_EQ(first->reply_count, 2u);
  // A platform that gives no enumerator ends the record quietly.
  kiln::xam::SetXamFault("XamSessionCreateEnumerator", kiln::xam::XamFault{87, 0, 1});
  online_services_request_enumerator(services_, 0);
  ASSERT_TRUE(step_until([&] { return !queued(oc::kOpEnumerator); }));
  EXPECT_TRUE(listener_.results.empty());
  kiln::xam::SessionPlayersResetForTest();
}

TEST(LoopbackSessionsTable, SearchesAnswerTheOtherClientsSessionsByKindAndByHostId) {
  LoopbackSessions directory;
  LoopbackService a(&testing::tiger_check_value), b(&testing::tiger_check_value);
  directory.install(&a);
  directory.install(&b);
  auto count_of = [](const std::vector<uint8_t>& reply) { return reply.size() >= 5 ? uint32_t(reply[1]) : 0u; };
  const std::vector<uint8_t> by_kind = {nc::kServiceSession, kTagU8, nc::kMethodSearch, 8, 2, 0, 0, 0, 8, 0, 0, 0, 0,
                                        8, 10, 0, 0, 0, 0};
  directory.publish(&a, publication(0x10, found_session(0, 1, 0, 0, 0)));
  directory.publish(&b, publication(0x20, found_session(0x21, 1, 0, 0, 0)));
  // Published again: replaced, not listed twice; a description without its
  // host id is refused.
  directory.publish(&b, publication(0x20, found_session(0x22, 1, 0, 0, 0)));
  std::vector<uint8_t> cut = publication(0x30, found_session(0, 1, 0, 0, 0));
  cut.resize(12);
  directory.publish(&a, cut);
  ASSERT_EQ(directory.listed().size(), 2u);
  EXPECT_EQ(directory.listed()[0].host_id, 0x10u);
  EXPECT_EQ(directory.listed()[1].host_id, 0x22u);
  EXPECT_EQ(count_of(directory.search(&a, by_kind)), 1u);
  EXPECT_EQ(count_of(directory.search(&b, by_kind)), 1u);
  std::vector<uint8_t> by_ids = {nc::kServiceSession, kTagU8, nc::kMethodSearchIds, 8, 1, 0, 0, 0,
                                 10, 0x22, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(count_of(directory.search_ids(by_ids)), 1u);
  by_ids[9] = 0x23;
  EXPECT_EQ(count_of(directory.search_ids(by_ids)), 0u);
  // A count larger than the ids given reads what is there and answers none.
  by_ids[4] = 200;
  EXPECT_EQ(count_of(directory.search_ids(by_ids)), 0u);
  directory.forget(&a);
  ASSERT_EQ(directory.listed().size(), 1u);
  EXPECT_EQ(directory.listed()[0].host_id, 0x22u);
}

TEST(SearchResultWire, RoundTripsAndRefusesOversizedBlocks) {
  SearchResult r = found_session(0x1122, 0xCAFE, 3, 1, 9);
  r.player_ids[7] = 0xABCDEF;
  // All-ones words (a version hash or a state) are numbers, not absent values.
  SearchResult ones = found_session(0x1122, ~0u, ~0u, ~0u, ~0u);
  ones.slot_count = ones.player_count = ~0u;
  for (const SearchResult* s : {&ones, &r}) {
    NetRef<OwningByteBuffer> w = net_make<OwningByteBuffer>(2048u, uint8_t(1));
    ASSERT_TRUE(s->write(w.get()));
    const uint32_t n = bytebuffer_written_size(w.get());
    SearchResult back;
    ASSERT_TRUE(back.read(net_make<NetByteBuffer>(w->data, n, uint8_t(1))));
    EXPECT_EQ(back.version_hash, s->version_hash);
    EXPECT_EQ(back.session_state, s->session_state);
    EXPECT_EQ(back.slot_count, s->slot_count);
    NetRef<OwningByteBuffer> again = net_make<OwningByteBuffer>(2048u, uint8_t(1));
    ASSERT_TRUE(back.write(again.get()));
    ASSERT_EQ(bytebuffer_written_size(again.get()), n);
    EXPECT_EQ(std::memcmp(again->data, w->data, n), 0);
  }
  NetRef<OwningByteBuffer> b = net_make<OwningByteBuffer>(2048u, uint8_t(1));
  ASSERT_TRUE(r.write(b.get()));
  const uint32_t size = bytebuffer_written_size(b.get());
  // Every cut is refused and leaves the record as it was.
  for (uint32_t cut = 0; cut < size; cut += 7) {
    SearchResult kept = found_session(5, 5, 0, 0, 0);
    NetRef<NetByteBuffer> part = net_make<NetByteBuffer>(b->data, cut, uint8_t(1));
    EXPECT_FALSE(kept.read(part)) << cut;
    EXPECT_EQ(kept.host_id, 5u) << cut;
  }
}

}  // namespace
}  // namespace vantor

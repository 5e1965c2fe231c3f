// The platform session on the session-service stand-in: a host through its
// probe create and delete to the real create and the local join, a client
// through create and join, remote players joined in batches with one reap a
// step, destruction in each state (what is outstanding cancelled, one
// deferred leave while a handle is held) and each failure kept in its state;
// no log line carries the session's key, id or nonce.
#include <spdlog/sinks/ostream_sink.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "core/session/game_session.h"
#include "core/session/session_member.h"
#include "kiln/logging/logging.h"
#include "online/platform/platform_session.h"
#include "online/platform/session_jobs.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

constexpr uint32_t kCreateFault = xam::kMsgSessionCreate;

class Failures : public OnlineListener {
 public:
  void on_result(uint8_t flag, uint32_t message) override { results.push_back({flag, message}); }
  std::vector<std::pair<uint8_t, uint32_t>> results;
};

std::string fault_name(uint32_t message) {
  char text[24];
  std::snprintf(text, sizeof text, "XMsg %08X", message);
  return text;
}

class PlatformSessions : public test::PlatformTest {
 protected:
  PlatformSessions() {
    owner_.reset(game_session_create(nullptr, 1));
    get_online_services()->listeners.push_back(&failures_);
    kiln::AddSink(log_sink_);
  }
  ~PlatformSessions() override {
    kiln::RemoveSink(log_sink_);
    // The session's secrets never reach a log line.
    const std::string text = log_.str();
    for (const std::string& secret : secrets_) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    get_online_services()->listeners.clear();
    owner_.reset();
  }

  std::unique_ptr<PlatformSession> make(bool host) {
    owner_->host_role = host ? 0 : 1;
    auto s = std::unique_ptr<PlatformSession>(platform_session_create());
    s->set_session(owner_.get());
    return s;
  }
  // Completes what is outstanding, then steps once.
  static void step(PlatformSession* s) {
    xam::PumpAsync();
    platform_session_update(s);
  }
  static xam::XSessionCreateParams last_create() {
    xam::XSessionCreateParams p;
    const std::vector<uint8_t> bytes = xam::SessionMessageLastParams(xam::kMsgSessionCreate);
    EXPECT_EQ(bytes.size(), sizeof p);
    if (bytes.size() == sizeof p) std::memcpy(&p, bytes.data(), sizeof p);
    return p;
  }
  static size_t deferred_leaves() {
    size_t n = 0;
    for (const SessionJob* job : session_jobs) n += job->kind == 0 ? 1 : 0;
    return n;
  }

  // The key, the id and the nonce as hex texts, either case.
  void remember_secrets(const PlatformSession& s) {
    auto hex = [this](const uint8_t* bytes, size_t n) {
      std::string upper, lower;
      char two[3];
      for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02X", bytes[i]);
        upper += two;
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        lower += two;
      }
      secrets_.push_back(upper);
      secrets_.push_back(lower);
    };
    hex(s.info.key_exchange_key, sizeof s.info.key_exchange_key);
    hex(s.info.session_id, sizeof s.info.session_id);
    hex(reinterpret_cast<const uint8_t*>(&s.nonce), sizeof s.nonce);
    secrets_.push_back(std::to_string(s.nonce));
  }

  std::unique_ptr<GameSession> owner_;
  Failures failures_;
  std::ostringstream log_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> log_sink_ = std::make_shared<spdlog::sinks::ostream_sink_mt>(log_);
  std::vector<std::string> secrets_;
};

TEST_F(PlatformSessions, AHostProbesDeletesCreatesAndJoinsItsUser) {
  auto s = make(true);
  platform_session_update(s.get());
  EXPECT_EQ(s->state, PlatformSession::kProbeCreate);
  EXPECT_EQ(last_create().flags, 0x2Bu);
  EXPECT_EQ(last_create().public_slots, 8u);
  step(s.get());
  EXPECT_EQ(s->state, PlatformSession::kProbeDelete);
  const SessionInfo probe = s->probe_info;
  step(s.get());
  EXPECT_EQ(s->state, PlatformSession::kCreate);  // the probe's handle and nonce zeroed first
  EXPECT_EQ(last_create().flags, 0x2Bu);          // 0x2A with the host's flag
  step(s.get());
  EXPECT_EQ(s->state, PlatformSession::kLocalJoin);
  EXPECT_EQ(std::memcmp(&s->published_info, &s->info, sizeof s->info), 0);
  EXPECT_NE(std::memcmp(&probe, &s->info, sizeof s->info), 0);  // each create made its own
  step(s.get());
  EXPECT_TRUE(platform_session_is_active(s.get()));
  EXPECT_TRUE(s->ready());
  remember_secrets(*s);
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionCreate), 2u);
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionDelete), 1u);
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionJoinLocal), 1u);
  EXPECT_NE(s->handle, 0u);
  EXPECT_TRUE(failures_.results.empty());
}

TEST_F(PlatformSessions, AClientCreatesWithTheHostsInfoAndJoins) {
  auto s = make(false);
  for (int i = 0; i < 3; ++i) step(s.get());
  EXPECT_EQ(s->state, PlatformSession::kIdle);  // a client waits for its start
  std::memset(s->info.session_id, 0x5A, sizeof s->info.session_id);
  const SessionInfo given = s->info;
  s->start();
  EXPECT_EQ(s->state, PlatformSession::kCreate);
  EXPECT_EQ(last_create().flags, 0x2Au);
  step(s.get());
  step(s.get());
  EXPECT_TRUE(platform_session_is_active(s.get()));
  EXPECT_EQ(std::memcmp(&s->info, &given, sizeof given), 0);

  // Without an owner nothing starts by itself.
  auto lone = std::unique_ptr<PlatformSession>(platform_session_create());
  for (int i = 0; i < 3; ++i) step(lone.get());
  EXPECT_EQ(lone->state, PlatformSession::kIdle);
}

TEST_F(PlatformSessions, RemotePlayersAnnouncedTogetherAreJoinedByOneRequest) {
  auto s = make(false);
  s->start();
  step(s.get());
  step(s.get());
  ASSERT_TRUE(platform_session_is_active(s.get()));
  s->pending_xuids = {0xA1, 0xA2, 0xA3};
  platform_session_update(s.get());
  ASSERT_EQ(s->join_requests.size(), 1u);
  EXPECT_EQ(s->join_requests[0]->count, 3u);
  EXPECT_TRUE(s->pending_xuids.empty());
  xam::XSessionMembersParams sent;
  std::memcpy(&sent, xam::SessionMessageLastParams(xam::kMsgSessionJoinLocal).data(), sizeof sent);
  EXPECT_EQ(sent.count, 3u);
  EXPECT_EQ(sent.xuids[2], 0xA3u);

  // A later one goes in a second request; the first is reaped only once done.
  xam::AsyncSetPumpsToComplete(3);
  s->pending_xuids = {0xB1};
  platform_session_update(s.get());
  ASSERT_EQ(s->join_requests.size(), 2u);
  xam::PumpAsync();  // the first completes, the second still runs
  platform_session_update(s.get());
  ASSERT_EQ(s->join_requests.size(), 1u);
  EXPECT_EQ(s->join_requests[0]->count, 1u);
  // A join that does not start keeps its players queued for the next step.
  xam::SetXamFault(fault_name(xam::kMsgSessionJoinLocal), {1627});
  s->pending_xuids = {0xC1};
  platform_session_update(s.get());
  EXPECT_EQ(s->pending_xuids, std::vector<uint64_t>{0xC1});
}

TEST_F(PlatformSessions, DestructionCancelsWhatIsOutstandingAndLeavesOnceWithAHandle) {
  struct Case {
    const char* name;
    bool host;
    int steps;  // completed steps after the first update or the start
    uint32_t state;
    size_t leaves;
  };
  const Case cases[] = {
      {"idle", false, 0, PlatformSession::kIdle, 0},
      {"probe create", true, 0, PlatformSession::kProbeCreate, 1},
      {"probe delete", true, 1, PlatformSession::kProbeDelete, 1},
      {"create", false, 0, PlatformSession::kCreate, 1},
      {"local join", false, 1, PlatformSession::kLocalJoin, 1},
      {"active with a join", false, 2, PlatformSession::kActive, 1},
  };
  for (const Case& c : cases) {
    session_jobs_clear();
    auto s = make(c.host);
    if (c.state != PlatformSession::kIdle) {
      if (c.host)
        platform_session_update(s.get());
      else
        s->start();
    }
    for (int i = 0; i < c.steps; ++i) step(s.get());
    if (c.state == PlatformSession::kActive) {
      s->pending_xuids = {0xD1};
      platform_session_update(s.get());
    }
    ASSERT_EQ(s->state, c.state) << c.name;
    s.reset();
    EXPECT_EQ(xam::AsyncPendingCount(), 0u) << c.name;
    EXPECT_EQ(deferred_leaves(), c.leaves) << c.name;
  }
  // A stopped session with a handle forgets its player and does nothing more.
  auto s = make(false);
  platform_session_stop(s.get());
  EXPECT_EQ(s->state, PlatformSession::kIdle);
  s->start();
  platform_session_stop(s.get());
  EXPECT_EQ(s->state, PlatformSession::kStopped);
  const uint32_t creates = xam::SessionMessageCount(xam::kMsgSessionCreate);
  step(s.get());
  EXPECT_EQ(s->state, PlatformSession::kStopped);
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionCreate), creates);
}

// A failed probe create or delete is reported on every step until the game
// session reacts; a failed create or local join stays put without a word. A
// call that did not start reads as failed, never as done.
TEST_F(PlatformSessions, FailuresKeepTheirStateAndOnlyTheProbesReport) {
  constexpr uint32_t kDenied = 0x80070005;
  struct Case {
    const char* name;
    bool host;
    const char* call;
    xam::XamFault fault;
    uint32_t state;
    size_t notices;
    uint32_t deletes;
    uint32_t creates;
  };
  const std::string create = fault_name(xam::kMsgSessionCreate);
  const std::string remove = fault_name(xam::kMsgSessionDelete);
  const std::string join = fault_name(xam::kMsgSessionJoinLocal);
  const Case cases[] = {
      {"probe create fails", true, create.c_str(), {0, kDenied}, PlatformSession::kProbeCreate, 4, 0, 1},
      {"probe create not started", true, "XamSessionCreateHandle", {87}, PlatformSession::kProbeCreate, 4, 0, 0},
      {"probe delete fails", true, remove.c_str(), {0, kDenied}, PlatformSession::kProbeDelete, 3, 1, 1},
      {"probe delete not started", true, remove.c_str(), {87}, PlatformSession::kProbeDelete, 3, 1, 1},
      {"client create fails", false, create.c_str(), {0, kDenied}, PlatformSession::kCreate, 0, 0, 1},
      {"client create not started", false, "XamSessionCreateHandle", {87}, PlatformSession::kIdle, 0, 0, 0},
      {"client join fails", false, join.c_str(), {0, kDenied}, PlatformSession::kLocalJoin, 0, 0, 1},
      {"client join not started", false, join.c_str(), {87}, PlatformSession::kLocalJoin, 0, 0, 1},
  };
  for (const Case& c : cases) {
    failures_.results.clear();
    xam::AsyncResetForTest();
    xam::SessionMessagesResetForTest();
    auto s = make(c.host);
    xam::SetXamFault(c.call, c.fault);
    if (c.host)
      platform_session_update(s.get());
    else
      s->start();
    for (int i = 0; i < 4; ++i) step(s.get());
    EXPECT_EQ(s->state, c.state) << c.name;
    EXPECT_FALSE(platform_session_is_active(s.get())) << c.name;
    const std::vector<std::pair<uint8_t, uint32_t>> notices(c.notices, {0, 385});
    EXPECT_EQ(failures_.results, notices) << c.name;
    EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionDelete), c.deletes) << c.name;
    EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionCreate), c.creates) << c.name;
  }
}

TEST_F(PlatformSessions, TakingAndFollowingTheHostQueueOneMigrateWhetherOrNotAHandleIsHeld) {
  PeerDescriptor record{};
  SessionMember local(&record, 0, nullptr);
  struct Case {
    const char* what;
    bool follow;
    uint32_t handle;
  } cases[] = {{"take, with a handle", false, 7}, {"take, without one", false, 0},
               {"follow, with a handle", true, 7}, {"follow, without one", true, 0}};
  for (const Case& c : cases) {
    session_jobs_clear();
    auto s = make(false);  // not the host
    s->local_player = &local;
    s->handle = c.handle;
    if (c.follow) {
      platform_session_follow_host(s.get(), SessionInfo{});
      platform_session_follow_host(s.get(), SessionInfo{});  // a second call while one migrates adds nothing
    } else {
      platform_session_take_host(s.get());
    }
    EXPECT_EQ(s->migration_pending, 1) << c.what;
    ASSERT_EQ(session_jobs.size(), 1u) << c.what;
    EXPECT_EQ(session_jobs[0]->kind, 2) << c.what;
    EXPECT_EQ(session_jobs[0]->session, c.handle) << c.what;
    EXPECT_EQ(session_jobs[0]->argument, c.follow ? 254u : s->user_index) << c.what;
    s->local_player = nullptr;
  }
  session_jobs_clear();
}

}  // namespace
}  // namespace vantor

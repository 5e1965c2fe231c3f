// Host migration with three machines on the loopback hub, each with a real
// platform session on the session-service stand-in: the host's session is
// replicated to the peers, who create theirs with its info; when the host
// leaves, the next machine takes the host, the other follows the info the
// new host sends, the migration completes everywhere and the publication
// names the new host.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/session/game_session.h"
#include "core/session/session_context.h"
#include "core/session_layer_fixture.h"
#include "online/platform/platform_session.h"
#include "online/platform/session_jobs.h"
#include "online/services/online_services.h"
#include "../platform_fixture.h"

namespace vantor {
namespace {

using testing::FakeSessionServices;
using testing::SessionWorld;

class MigrationServices : public FakeSessionServices {
 public:
  using FakeSessionServices::FakeSessionServices;
  PlatformSessionA* platform_object_a_create() override { return platform_session_create(); }
  PlatformSessionB* platform_object_b_create() override { return nullptr; }
};

class HostMigration : public test::PlatformTest {
 protected:
  PlatformSession* platform(SessionWorld& w, int i) {
    return w.session(i) ? dynamic_cast<PlatformSession*>(w.session(i)->platform_a) : nullptr;
  }
  // Completes the stand-in's calls, steps every machine, then the deferred
  // session jobs (each reports to the machine that queued it).
  void run(SessionWorld& w, int steps) {
    for (int n = 0; n < steps; ++n) {
      xam::PumpAsync();
      w.run(1);
      for (int k = 0; k < 4; ++k) session_jobs_step();
    }
  }
};

TEST_F(HostMigration, WhenTheHostLeavesTheNextTakesItTheOthersFollowAndThePublicationNamesIt) {
  get_online_services();
  // The services outlive the world, whose end still asks them.
  std::vector<std::unique_ptr<MigrationServices>> services;
  SessionWorld w(3);
  for (int i = 0; i < 3; ++i) {
    services.push_back(std::make_unique<MigrationServices>(i, w.hub.address_hash(i)));
    w.hub.machine(i).context.services = services.back().get();
  }
  ASSERT_TRUE(w.join());
  run(w, 200);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(platform(w, i), nullptr);
    EXPECT_EQ(platform(w, i)->state, PlatformSession::kActive) << i;
  }
  // Every peer created its session with the host's info.
  const SessionInfo first = platform(w, 0)->info;
  for (int i = 1; i < 3; ++i)
    EXPECT_EQ(std::memcmp(&platform(w, i)->info, &first, sizeof first), 0) << i;
  EXPECT_EQ(std::memcmp(get_online_services()->session_record.key, first.key_exchange_key, 16), 0);

  w.host_goes_silent();
  run(w, 300);
  PlatformSession* now_host = platform(w, 1);
  PlatformSession* peer = platform(w, 2);
  EXPECT_EQ(now_host->migration_pending, 0);
  EXPECT_EQ(peer->migration_pending, 0);
  // The new host's info: its own address, a new key; the peer adopted it.
  EXPECT_NE(std::memcmp(&now_host->info, &first, sizeof first), 0);
  EXPECT_EQ(std::memcmp(&peer->info, &now_host->info, sizeof first), 0);
  EXPECT_EQ(std::memcmp(&now_host->published_info, &now_host->info, sizeof first), 0);
  EXPECT_EQ(std::memcmp(&peer->published_info, &peer->info, sizeof first), 0);
  EXPECT_EQ(std::memcmp(get_online_services()->session_record.key, now_host->info.key_exchange_key, 16), 0);
  EXPECT_EQ(std::memcmp(get_online_services()->session_record.session_id, now_host->info.session_id, 8), 0);
  // One migrate each: the new host's for its user, the peer's for nobody (254).
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionDetails), 2u);
  // Asked for the session's id and key, a plain component answers what the
  // services publish, a client's platform session its probe's (none).
  SessionComponent component;
  EXPECT_EQ(std::memcmp(component.session_key().data(), now_host->info.key_exchange_key, 16), 0);
  EXPECT_EQ(std::memcmp(component.session_id().data(), now_host->info.session_id, 8), 0);
  EXPECT_EQ(peer->session_key(), (std::array<uint8_t, 16>{}));
  EXPECT_EQ(peer->session_id(), (std::array<uint8_t, 8>{}));
}

}  // namespace
}  // namespace vantor

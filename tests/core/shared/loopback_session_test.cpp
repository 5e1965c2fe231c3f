// Two and three machines of one session over the loopback hub: joining,
// replication of the host's objects, requests, acknowledgements, late joins,
// the clock, time-outs and departures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/shared/object_member.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "../net_game.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::GameSide;
using testing::LoopbackHub;
using testing::NetGame;

using World = testing::NetWorld;

TEST(LoopbackSession, TwoMachinesJoinAnnounceAndAcknowledge) {
  World w(2);
  w.hub.place_all();
  for (int i = 0; i < 2; ++i) {
    SessionManager* m = w.m(i);
    EXPECT_EQ(m->local_slot, i);
    EXPECT_EQ(m->slot_present[0], 1);
    EXPECT_EQ(m->slot_present[1], 1);
    EXPECT_EQ(m->members.size(), 2u);
    EXPECT_EQ(m->joined, 0);
  }
  w.hub.join_all();
  // Each announcement is the machine's own: type 2 with the none key.
  for (int i = 0; i < 2; ++i) {
    auto announcements = w.sent_by(i, sc::kTypeAnnounce);
    ASSERT_EQ(announcements.size(), 1u);
    const std::vector<uint8_t>& b = announcements[0]->bytes;
    ASSERT_EQ(b.size(), 16u);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(load_le16(&b[2]), 4);
    EXPECT_EQ(load_le32(&b[4]), sc::kNoObjectId);
    EXPECT_EQ(int32_t(load_le32(&b[8])), i);
    EXPECT_EQ(load_le32(&b[12]), sc::kNoneKey);
    EXPECT_EQ(w.m(i)->joined, 1);
    EXPECT_EQ(w.m(i)->slot_awaiting_ack[1 - i], 1);
  }
  w.hub.manager_steps(1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(w.sent_by(i, sc::kTypeAcknowledge).size(), 1u);
    EXPECT_TRUE(session_all_acknowledged(w.m(i)));
    EXPECT_EQ(w.m(i)->slot_awaiting_ack[1 - i], 0);
  }
}

TEST(LoopbackSession, HostObjectsArriveAsFullStateThenDeltas) {
  World w(3);
  w.hub.join_all();
  NetGame* host = w.create(0, 42);
  ASSERT_NE(host, nullptr);
  host->health = 90;
  host->ammo = 12;
  host->colour = 3;
  w.hub.manager_steps(1);
  for (int i = 1; i < 3; ++i) {
    NetGame* copy = w.received(i);
    ASSERT_NE(copy, nullptr) << i;
    EXPECT_EQ(copy->shared.key, host->shared.key);
    EXPECT_EQ(copy->shared.slot, 0);
    EXPECT_EQ(copy->shared.serial, host->shared.serial);
    EXPECT_FALSE(object_is_local(&copy->shared));
    EXPECT_NE(copy->shared.flags & sc::kFlagReplicating, 0);
    EXPECT_EQ(copy->health, 90);
    EXPECT_EQ(copy->ammo, 12);
    EXPECT_EQ(copy->colour, 3);
    EXPECT_EQ(copy->created_notices, 1);
  }
  const auto full = w.sent_by(0, sc::kTypeFullState);
  ASSERT_EQ(full.size(), 2u);  // one send to the whole session
  EXPECT_EQ(full[0]->bytes, full[1]->bytes);
  EXPECT_EQ(full[0]->bytes[1], 4);  // ammo, health, colour and the holder watcher

  host->health = 70;
  w.hub.manager_steps(1);
  const auto deltas = w.sent_by(0, sc::kTypeDelta);
  ASSERT_EQ(deltas.size(), 2u);
  // Header {0, one entry, 2 bytes, key, slot 0}, then index 1 (health) and 70.
  std::vector<uint8_t> expected(12);
  expected[0] = sc::kTypeDelta;
  expected[1] = 1;
  store_le16(&expected[2], 2);
  store_le32(&expected[4], host->shared.key);
  store_le32(&expected[8], 0);
  expected.push_back(1);
  expected.push_back(70);
  EXPECT_EQ(deltas[0]->bytes, expected);
  EXPECT_EQ(deltas[1]->bytes, expected);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(w.received(i)->health, 70);
  // Nothing changed: nothing more is sent.
  const size_t before = w.hub.wire.size();
  w.hub.manager_steps(1);
  EXPECT_EQ(w.hub.wire.size(), before);
}

TEST(LoopbackSession, FullStateRequestResendsAndAcknowledgementsFollowFullStates) {
  World w(2);
  w.hub.join_all();
  NetGame* host = w.create(0, 7);
  host->health = 5;
  w.hub.manager_steps(2);
  NetGame* copy = w.received(1);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(w.sent_by(0, sc::kTypeFullState).size(), 1u);
  const size_t acks_before = w.sent_by(0, sc::kTypeAcknowledge).size();

  // The client asks for the object again.
  {
    SessionContextScope scope(&w.hub.machine(1).context);
    const uint32_t key = copy->shared.key;
    EXPECT_TRUE(session_send_header_only(w.m(1), sc::kTypeStateRequest, &key));
  }
  w.hub.pump();
  EXPECT_EQ(w.m(0)->slot_awaiting_ack[1], 1);
  EXPECT_NE(host->shared.flags & sc::kFlagFullState, 0);
  const size_t wire_before = w.hub.wire.size();
  w.hub.manager_steps(1);
  // The step that sends a full state sends no acknowledgement...
  ASSERT_EQ(w.sent_by(0, sc::kTypeFullState).size(), 2u);
  EXPECT_EQ(w.sent_by(0, sc::kTypeAcknowledge).size(), acks_before);
  EXPECT_EQ(host->shared.flags & sc::kFlagFullState, 0);
  // ...the next one does, after the full state on the wire.
  w.hub.manager_steps(1);
  ASSERT_EQ(w.sent_by(0, sc::kTypeAcknowledge).size(), acks_before + 1);
  size_t full_at = 0, ack_at = 0;
  for (size_t i = wire_before; i < w.hub.wire.size(); ++i) {
    if (w.hub.wire[i].from != 0) continue;
    if (w.hub.wire[i].bytes[0] == sc::kTypeFullState) full_at = i;
    if (w.hub.wire[i].bytes[0] == sc::kTypeAcknowledge) ack_at = i;
  }
  EXPECT_LT(full_at, ack_at);
  EXPECT_EQ(w.m(0)->slot_awaiting_ack[1], 0);
  EXPECT_EQ(copy->created_notices, 2);
}

TEST(LoopbackSession, ALateJoinGetsTheAnnouncementAlone) {
  World w(3);
  // Machines 0 and 1 are in the session; 2 is attached but not yet seen.
  w.hub.machine(2).slot = 2;
  for (int i = 0; i < 3; ++i) {
    w.hub.machine(i).session->role = i == 0 ? 0 : 1;
    w.hub.machine(i).session->selected = 0;
    w.hub.attach(i);
  }
  w.hub.machine(0).slot = 0;
  w.hub.machine(1).slot = 1;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) w.hub.occupy(i, j);
  }
  for (int i = 0; i < 2; ++i) {
    SessionContextScope scope(&w.hub.machine(i).context);
    session_manager_announce(w.m(i), nullptr);
  }
  w.hub.pump();
  NetGame* host = w.create(0, 9);
  host->ammo = 33;
  w.hub.manager_steps(2);
  ASSERT_NE(w.received(1), nullptr);

  const size_t mark = w.hub.wire.size();
  w.hub.occupy(0, 2);
  ASSERT_EQ(w.hub.wire.size(), mark + 1);
  const testing::WireRecord& a = w.hub.wire[mark];
  EXPECT_EQ(a.from, 0);
  EXPECT_EQ(a.to, 2);
  EXPECT_EQ(a.bytes[0], sc::kTypeAnnounce);
  EXPECT_EQ(load_le32(&a.bytes[12]), sc::kNoneKey);
  EXPECT_EQ(w.m(0)->slot_present[2], 1);
  EXPECT_EQ(w.m(0)->sync_sequence, 0u);
  EXPECT_EQ(w.m(0)->next_sync_send, sc::kSyncSendNow);

  // The newcomer places everyone and announces itself; the host answers
  // with its full states.
  w.hub.occupy(1, 2);
  for (int j = 0; j < 3; ++j) w.hub.occupy(2, j);
  {
    SessionContextScope scope(&w.hub.machine(2).context);
    session_manager_announce(w.m(2), nullptr);
  }
  w.hub.pump();
  w.hub.manager_steps(2);
  NetGame* late = w.received(2);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->ammo, 33);
  EXPECT_TRUE(session_all_acknowledged(w.m(2)));
}

TEST(LoopbackSession, ClientsFollowTheHostClockAfterOneSeries) {
  World w(3);
  {
    // The host's clock started 7 s before the others'.
    SessionContextScope scope(&w.hub.machine(0).context);
    EXPECT_EQ(session_elapsed_ms(), 0u);
  }
  w.hub.advance(7000);
  for (int i = 1; i < 3; ++i) {
    SessionContextScope scope(&w.hub.machine(i).context);
    EXPECT_EQ(session_elapsed_ms(), 0u);
  }
  w.hub.join_all();
  for (int i = 1; i < 3; ++i) EXPECT_FALSE(session_manager_synced(w.m(i)));
  EXPECT_TRUE(session_manager_synced(w.m(0)));
  std::vector<uint32_t> sequences;
  // 0, 1, 2 and 3 at 500 ms spacing, 2500 ms before 4: about 4 s.
  for (int n = 0; n < 45; ++n) {
    w.hub.manager_steps(1);
    w.hub.advance(100);
  }
  for (const auto* r : w.sent_by(0, sc::kTypeTimeSync)) {
    if (r->to == 1) sequences.push_back(load_le32(&r->bytes[12]));
  }
  ASSERT_GE(sequences.size(), 5u);
  EXPECT_EQ(std::vector<uint32_t>(sequences.begin(), sequences.begin() + 5), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  uint32_t host_ms = 0;
  {
    SessionContextScope scope(&w.hub.machine(0).context);
    host_ms = session_clock_ms(w.m(0));
  }
  for (int i = 1; i < 3; ++i) {
    SessionContextScope scope(&w.hub.machine(i).context);
    EXPECT_TRUE(session_manager_synced(w.m(i)));
    EXPECT_EQ(session_clock_ms(w.m(i)), host_ms) << i;
    EXPECT_EQ(session_elapsed_ms() + 7000, host_ms);
  }
}

TEST(LoopbackSession, ASilentPeerTimesOutAndItsSlotIsCleaned) {
  World w(2);
  w.hub.join_all();
  NetGame* client = w.create(1, 3);
  client->health = 8;
  w.hub.manager_steps(2);
  NetGame* copy = w.received(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->shared.slot, 1);
  SessionManager* host = w.m(0);
  // The client's copy of the value is held by slot 1 everywhere.
  EXPECT_EQ(copy->value->applied_holder, 1);

  // The client falls silent; its last message set the deadline.
  w.hub.set_hold(1, 0, true);
  const uint32_t deadline = host->deadlines[1];
  ASSERT_NE(deadline, sc::kNoDeadline);
  uint32_t now = 0;
  {
    SessionContextScope scope(&w.hub.machine(0).context);
    now = session_elapsed_ms();
  }
  w.hub.advance(deadline - now);
  w.hub.step_peers(0);
  EXPECT_EQ(host->slot_present[1], 1);  // at the deadline still there
  w.hub.advance(1);
  w.hub.step_peers(0);
  EXPECT_EQ(host->slot_present[1], 0);
  EXPECT_EQ(host->slot_acknowledged[1], 0);
  EXPECT_EQ(host->slot_awaiting_ack[1], 0);
  EXPECT_EQ(host->deadlines[1], sc::kNoDeadline);
  EXPECT_EQ(host->members.count(1), 0u);
  EXPECT_TRUE(host->owned[1].empty());
  EXPECT_EQ(copy->value->applied_holder, -1);
  EXPECT_EQ(copy->releases, 1);
  EXPECT_TRUE(host->pending.empty());
  const auto& lost = w.sides[0]->group->lost;
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0], copy);
  // The host itself stays in the session.
  EXPECT_EQ(host->local_slot, 0);
  EXPECT_EQ(host->joined, 1);
}

// Two placed machines with nothing to replicate stay within each other's
// deadline over many of them: each manager's step sends its keep-alive.
TEST(LoopbackSession, AQuietPeerKeepsItsPlaceWhileItsManagerSteps) {
  World w(2);
  w.hub.join_all();
  w.hub.manager_steps(2);
  for (int i = 0; i < 20; ++i) {
    w.hub.advance(500);
    w.hub.manager_steps(1);
    w.hub.step_peers(0);
    w.hub.step_peers(1);
  }
  EXPECT_EQ(w.m(0)->slot_present[1], 1);
  EXPECT_EQ(w.m(1)->slot_present[0], 1);
  EXPECT_NE(w.m(0)->deadlines[1], sc::kNoDeadline);
}

TEST(LoopbackSession, LeavingTheSessionReturnsToNotPlaced) {
  World w(2);
  w.hub.join_all();
  NetGame* own = w.create(1, 4);
  w.hub.manager_steps(4);
  SessionManager* client = w.m(1);
  ASSERT_TRUE(session_manager_synced(client) || client->sync_samples.size() > 0);
  {
    SessionContextScope scope(&w.hub.machine(1).context);
    session_manager_slot_vacated(client, 1);
  }
  EXPECT_EQ(client->local_slot, -1);
  EXPECT_EQ(client->joined, 0);
  EXPECT_EQ(client->session, nullptr);
  EXPECT_EQ(client->clock_local_base, 0);
  EXPECT_EQ(client->clock_remote_base, 0);
  EXPECT_TRUE(client->sync_samples.empty());
  EXPECT_EQ(client->next_sync_send, sc::kSyncSendNow);
  EXPECT_TRUE(client->priority_list.empty());
  EXPECT_TRUE(client->owned[1].empty());
  EXPECT_EQ(own->shared.next, nullptr);
  // Every object without a primary value lost its owner: the client's own.
  EXPECT_FALSE(w.sides[1]->group->lost.empty());
}

TEST(LoopbackSession, TheOnlineStepRunsTheManagerEveryFifteenthStep) {
  World w(2);
  w.hub.join_all();
  int game_steps = 0;
  std::vector<uint32_t> step_times;
  w.hub.machine(0).game_session_step = [&] { game_steps += 1; };
  SessionManager* m = w.m(0);
  for (int n = 0; n < 31; ++n) {
    w.hub.advance(10);
    w.hub.online_step(0);
    if (step_times.empty() || step_times.back() != m->last_step_time) step_times.push_back(m->last_step_time);
  }
  EXPECT_EQ(game_steps, 31);
  ASSERT_EQ(step_times.size(), 3u);  // steps 0, 15 and 30
  EXPECT_EQ(step_times[1] - step_times[0], 150u);
  EXPECT_EQ(step_times[2] - step_times[1], 150u);
  // Not while the network context is not ready.
  w.hub.machine(0).network_ready = false;
  for (int n = 0; n < 15; ++n) w.hub.online_step(0);
  EXPECT_EQ(m->last_step_time, step_times.back());
  EXPECT_EQ(game_steps, 46);
}

}  // namespace
}  // namespace vantor

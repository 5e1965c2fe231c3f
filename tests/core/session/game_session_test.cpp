// The game session: its state after construction and what its destruction
// ends, the slot table's claims and comparison, host selection, publication,
// the countdown and its thresholds, the data id, the screens' queries and
// the lobby's selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/session/game_session.h"
#include "core/objects/hashes.h"
#include "core/network/net_log_file.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "platform/maths/random.h"
#include "../session_layer_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::SessionWorld;
using testing::load_le32_at;

size_t slot_broadcasts(SessionWorld& w, size_t since, int from) {
  size_t n = 0;
  for (size_t i = since; i < w.hub.wire.size(); ++i) {
    const testing::WireRecord& r = w.hub.wire[i];
    if (r.from == from && r.bytes[0] == sc::kTypeObjectMessage &&
        load_le32_at(r.bytes, 12) == name_key(sc::kSessionSlotsMethod)) {
      n += 1;
    }
  }
  return n;
}

// A member of machine `from`'s session claiming a slot for `hash`, as a
// peer's type-3 message.
std::vector<uint8_t> claim_bytes(const GameSession* session, uint32_t hash, int32_t sender) {
  std::vector<uint8_t> bytes(12, 0);
  bytes[0] = sc::kTypeObjectMessage;
  bytes[2] = 8;
  const uint32_t key = session->shared.key;
  const uint32_t method = name_key(sc::kSessionClaimSlotMethod);
  for (int i = 0; i < 4; ++i) {
    bytes[size_t(4 + i)] = uint8_t(key >> (8 * i));
    bytes[size_t(8 + i)] = uint8_t(uint32_t(sender) >> (8 * i));
  }
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(method >> (8 * i)));
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(hash >> (8 * i)));
  return bytes;
}

class Stream : public NetBitStream {
 public:
  Stream(bool tag, std::vector<uint8_t> bits) : tag_(tag), bits_(std::move(bits)) {}
  bool expect_tag(uint32_t tag) override { return tag_ && tag == 8; }
  bool read_bits(uint8_t* out, uint32_t count) override {
    if (bits_.size() * 8 < count) return false;
    std::copy(bits_.begin(), bits_.begin() + count / 8, out);
    return true;
  }
  bool tag_;
  std::vector<uint8_t> bits_;
};

TEST(GameSessions, ConstructionPublicationLeavingAndDestruction) {
  SessionWorld w(1);
  w.side(0).online.mode = 1;
  GameSession* s = w.create_session(0, 1);
  SessionContextScope scope(w.context(0));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s->slots[i], sc::kSlotFree);
    EXPECT_EQ(s->last_seen[i], sc::kSlotFree);
  }
  EXPECT_EQ(s->deadline, 0.0f);
  EXPECT_EQ(s->id_set, 0);
  EXPECT_EQ(game_session_creator_flag(s), 1);
  // The network session's listener calls were made by the fixture: state 5
  // and host role 0 (so this machine is to become host).
  EXPECT_EQ(s->parameter, 5u);
  EXPECT_EQ(s->host_role, 0u);
  EXPECT_EQ(s->become_host, 1);
  EXPECT_EQ(w.side(0).services.calls, testing::Calls({"a.set_session", "b.set_up", "b.set_session"}));
  EXPECT_EQ(w.side(0).listener.count("data_id"), 1u);
  // Four replicated values and the primary value's watcher; registered, and
  // the manager attached to the network session.
  EXPECT_EQ(s->shared.members.size(), 5u);
  EXPECT_EQ(s->shared.key, name_key("game_session_-1_0"));
  EXPECT_EQ(w.manager(0)->session, w.hub.machine(0).session.get());
  EXPECT_EQ(s->roster->creation_listener, s->platform_a);
  EXPECT_EQ(s->roster->voice, s->platform_b);

  game_session_set_id(s, NetValue64(0x1234));
  EXPECT_EQ(s->id_set, 1);
  EXPECT_EQ(game_session_id_address(s)->value, 0x1234u);
  game_session_publish(s);
  EXPECT_EQ(s->id_set, 0);
  EXPECT_EQ(s->session_id.value, 0u);
  EXPECT_EQ(w.side(0).online.platform_sessions, 1u);
  EXPECT_EQ(w.side(0).services.calls.back(), "a.start");
  // Leaving where the session is not local: no owner operation.
  game_session_set_id(s, NetValue64(5));
  game_session_leave(s);
  EXPECT_EQ(w.hub.machine(0).session->closes, 1);
  EXPECT_EQ(w.side(0).services.calls.back(), "a.leave");
  EXPECT_EQ(w.side(0).online.owner_operations, 0u);
  // Once local, it is queued.
  object_set_local(&s->shared, true);
  game_session_leave(s);
  EXPECT_EQ(w.side(0).online.owner_operations, 1u);
  object_set_local(&s->shared, false);
  EXPECT_EQ(game_session_request_services(s), 1u);
  EXPECT_EQ(w.side(0).online.request_byte, 1);

  // Destruction: every slot reported vacated (the local one ends the
  // manager's session), the platform objects deleted, the host identity cleared.
  w.host_sees_members();
  w.run(1);
  ASSERT_EQ(w.manager(0)->local_slot, 0);
  w.side(0).online.host_identity = 9;
  w.side(0).services.calls.clear();
  w.end_session(0);
  EXPECT_EQ(w.manager(0)->local_slot, 0);  // detached again
  EXPECT_EQ(w.manager(0)->session, nullptr);
  EXPECT_EQ(w.manager(0)->slot_present[0], 0);
  EXPECT_EQ(w.side(0).services.calls,
            testing::Calls({"a.member_left", "b.member_left", "a.deleted", "b.shut_down", "b.deleted"}));
  EXPECT_EQ(w.side(0).online.host_identity, 0u);
  EXPECT_EQ(w.side(0).online.game_session, nullptr);
  EXPECT_EQ(session_layer_member_count(session_layer_get()), 0u);
}

TEST(GameSessions, WithoutPlatformObjectsTheirQueriesAnswerTrue) {
  SessionWorld w(1);
  w.side(0).services.make_platform_objects = false;
  GameSession* s = w.create_session(0, 0);
  SessionContextScope scope(w.context(0));
  EXPECT_EQ(s->platform_a, nullptr);
  EXPECT_TRUE(game_session_a_ready(s));
  EXPECT_TRUE(game_session_a_idle(s));
  game_session_publish(s);
  game_session_leave(s);
  w.run(3);
}

TEST(GameSessions, ClaimsFillTheFirstFreeSlotOnceAndTheOwnerSendsTheTable) {
  SessionWorld w(1);
  GameSession* s = w.create_session(0, 1);
  SessionContextScope scope(w.context(0));
  s->slots[0] = 0xA;
  s->slots[2] = 0xC;
  game_session_claim_slot(s, 0xB);
  EXPECT_EQ(s->slots[1], 0xBu);
  // The same hash again keeps its one slot; a free slot's value claims nothing.
  game_session_claim_slot(s, 0xC);
  game_session_claim_slot(s, sc::kSlotFree);
  EXPECT_EQ(std::count(std::begin(s->slots), std::end(s->slots), 0xCu), 1);
  EXPECT_EQ(s->slots[3], sc::kSlotFree);
  // Not local: nothing was sent. Local: every claim sends the table, also
  // when the table is full and nothing changed.
  object_set_local(&s->shared, true);
  for (uint32_t h = 0; h < 8; ++h) game_session_claim_slot(s, 0x100 + h);
  EXPECT_EQ(s->slots[7], 0x104u);
  object_set_local(&s->shared, false);
  // A remote claim on a machine that does not hand out slots changes nothing.
  s->host_role = 1;
  s->slots[7] = sc::kSlotFree;
  game_session_claim_slot_remote(s, w.hub.address_hash(0));
  EXPECT_EQ(s->slots[7], sc::kSlotFree);
  // The hash vector: only what it holds is compared; the holder goes either way.
  const auto peer_of = [&w] {
    RefHolder peer;
    w.hub.machine(0).session->member_at(&peer, 0);
    return peer;
  };
  RefHolder peer = peer_of();
  RefCounted* held = peer.object;
  const uint32_t count = held->ref_count;
  EXPECT_EQ(game_session_slot_of_peer(s, &peer), -1);
  EXPECT_EQ(held->ref_count, count - 1);
  s->hash_vector = {0x1, w.hub.address_hash(0)};
  RefHolder again = peer_of();
  EXPECT_EQ(game_session_slot_of_peer(s, &again), 1);
  EXPECT_EQ(held->ref_count, count - 1);
  // Freeing a peer's slot frees the first slot with its hash only.
  s->slots[2] = w.hub.address_hash(0);
  s->slots[5] = w.hub.address_hash(0);
  RefHolder third = peer_of();
  peer_hash_slot_clear(s, &third);
  EXPECT_EQ(s->slots[2], sc::kSlotFree);
  EXPECT_EQ(s->slots[5], w.hub.address_hash(0));
  EXPECT_EQ(held->ref_count, count - 1);
}

TEST(GameSessions, TheHostTakesClaimsOnlyForTheClaimantsOwnAddress) {
  SessionWorld w(3);
  w.create_sessions();
  {
    // The host sees machines 0 and 1 join; machine 2 asks for itself.
    SessionContextScope scope(w.context(0));
    for (int e = 0; e < 2; ++e) {
      RefHolder member;
      w.hub.machine(0).session->member_at(&member, e);
      game_session_on_member_joined(w.session(0), &member);
    }
  }
  w.run(200);
  ASSERT_TRUE(game_session_is_local(w.session(0)));
  ASSERT_EQ(w.manager(1)->local_slot, 1);
  ASSERT_EQ(w.manager(2)->local_slot, -1);
  // Machine 1 claims machine 2's address: ignored.
  w.hub.inject(1, 0, claim_bytes(w.session(0), w.hub.address_hash(2), 1));
  EXPECT_EQ(w.session(0)->slots[2], sc::kSlotFree);
  // Unplaced machine 2 asks for its own slot: the host gives it, and the
  // table reaches everyone.
  {
    SessionContextScope scope(w.context(2));
    game_session_request_slot(w.session(2));
  }
  w.run(5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.session(i)->slots[2], w.hub.address_hash(2)) << i;
  EXPECT_EQ(w.manager(2)->local_slot, 2);
  // Asking again keeps the one slot.
  {
    SessionContextScope scope(w.context(2));
    game_session_request_slot(w.session(2));
  }
  w.run(2);
  EXPECT_EQ(w.session(0)->slots[3], sc::kSlotFree);
}

// The network session's admissions: the machine that hands out slots gives
// the admitted member one; any other machine waits for the host's table.
TEST(GameSessions, AnAdmittedMemberGetsASlotFromTheHostOnly) {
  SessionWorld w(3);
  w.create_sessions();
  {
    SessionContextScope scope(w.context(1));
    RefHolder member;
    w.hub.machine(1).session->member_at(&member, 2);
    w.session(1)->member_admitted(&member);
    EXPECT_EQ(std::count(std::begin(w.session(1)->slots), std::end(w.session(1)->slots), sc::kSlotFree), 8);
  }
  {
    SessionContextScope scope(w.context(0));
    RefHolder member;
    w.hub.machine(0).session->member_at(&member, 2);
    w.session(0)->member_admitted(&member);
  }
  w.run(200);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(std::find(std::begin(w.session(i)->slots), std::end(w.session(i)->slots), w.hub.address_hash(2)),
              std::end(w.session(i)->slots))
        << i;
}

// A member whose link went frees its own slot on each machine that hears
// of it; the comparison then reports the slot vacated there.
TEST(GameSessions, ADepartedMemberFreesItsSlotAndItsPeerGoes) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  w.run(10);
  const uint32_t gone = w.hub.address_hash(2);
  const auto at = std::find(std::begin(w.session(0)->slots), std::end(w.session(0)->slots), gone);
  ASSERT_NE(at, std::end(w.session(0)->slots));
  const auto slot = size_t(at - std::begin(w.session(0)->slots));
  for (int i = 0; i < 2; ++i) {
    SessionContextScope scope(w.context(i));
    ASSERT_EQ(w.manager(i)->slot_present[slot], 1) << i;
    RefHolder member;
    w.hub.machine(i).session->member_at(&member, 2);
    w.session(i)->member_departed(&member);
    EXPECT_EQ(w.session(i)->slots[slot], sc::kSlotFree) << i;
    // The other members keep theirs.
    EXPECT_EQ(std::count(std::begin(w.session(i)->slots), std::end(w.session(i)->slots), sc::kSlotFree), 6) << i;
    game_session_sync_slots(w.session(i));
    EXPECT_EQ(w.manager(i)->slot_present[slot], 0) << i;
  }
}

// Once its local member is in, each machine enumerates the session's
// players once, from the first entry.
TEST(GameSessions, EachMachineEnumeratesThePlayersOnceItIsIn) {
  SessionWorld w(2);
  ASSERT_TRUE(w.join());
  w.run(20);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(w.side(i).online.member_enumerations, std::vector<uint32_t>({0})) << i;
}

TEST(GameSessions, TheComparisonReportsEachChangeOnceInSlotOrder) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  w.run(10);
  // One roster announcement per machine, from its first comparison.
  const uint32_t roster_key = w.roster(0)->group_key;
  for (int from = 0; from < 3; ++from) {
    size_t n = 0;
    for (const testing::WireRecord& r : w.hub.wire) {
      if (r.from == from && r.to == (from + 1) % 3 && r.bytes[0] == sc::kTypeAnnounce &&
          load_le32_at(r.bytes, 12) == roster_key) {
        n += 1;
      }
    }
    EXPECT_EQ(n, 1u) << from;
  }
  // With the state word 4 the table is not compared.
  GameSession* two = w.session(2);
  SessionContextScope scope(w.context(2));
  two->parameter = 4;
  two->slots[1] = sc::kSlotFree;
  game_session_step(two);
  EXPECT_EQ(two->last_seen[1], w.hub.address_hash(1));
  EXPECT_EQ(w.manager(2)->slot_present[1], 1);
  // In state 5 slot 1 is vacated and a new hash in slot 4 matches no
  // member: remembered, never reported.
  two->parameter = 5;
  two->slots[4] = 0x4444;
  game_session_sync_slots(two);
  EXPECT_EQ(w.manager(2)->slot_present[1], 0);
  EXPECT_EQ(two->last_seen[1], sc::kSlotFree);
  EXPECT_EQ(two->last_seen[4], 0x4444u);
  EXPECT_EQ(w.manager(2)->slot_present[4], 0);
  // Slot 1 back: occupied again.
  two->slots[1] = w.hub.address_hash(1);
  game_session_sync_slots(two);
  EXPECT_EQ(w.manager(2)->slot_present[1], 1);
}

TEST(GameSessions, WhenTheHostsSlotEmptiesTheNextHostIsChosenAndOwnershipFollows) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  w.host_goes_silent();
  w.run(1);
  // Both chose the member of slot 1; machine 1 knows it is the new host.
  EXPECT_EQ(w.hub.machine(1).session->selected, 1);
  EXPECT_EQ(w.hub.machine(2).session->selected, 1);
  EXPECT_EQ(w.session(2)->become_host, 0);
  w.run(200);
  EXPECT_TRUE(game_session_is_local(w.session(1)));
  EXPECT_FALSE(game_session_is_local(w.session(2)));
  {
    SessionContextScope scope(w.context(2));
    EXPECT_EQ(object_value_or_override(&w.session(2)->shared), 1);
  }
  // Host selection with every slot free chooses nobody.
  SessionContextScope scope(w.context(2));
  GameSession* two = w.session(2);
  std::fill(std::begin(two->slots), std::end(two->slots), sc::kSlotFree);
  two->become_host = 1;
  game_session_pick_host(two, 3);
  EXPECT_EQ(two->become_host, 1);
  EXPECT_EQ(w.hub.machine(2).session->selected, 1);
}

TEST(GameSessions, InModeTwoTheHostLeavingIsReportedAndTheComparisonStops) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  SessionContextScope scope(w.context(2));
  GameSession* two = w.session(2);
  w.side(2).online.mode = 2;
  two->slots[0] = sc::kSlotFree;
  two->slots[1] = sc::kSlotFree;
  game_session_sync_slots(two);
  EXPECT_EQ(w.side(2).online.notified_pairs, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 538}}));
  EXPECT_EQ(two->last_seen[0], w.hub.address_hash(0));
  EXPECT_EQ(two->last_seen[1], w.hub.address_hash(1));
  EXPECT_EQ(w.hub.machine(2).session->selected, 0);
}

TEST(GameSessions, PublicationWaitsForTheIdAndAnIdlePlatformObject) {
  SessionWorld w(2);
  ASSERT_TRUE(w.join());
  w.run(5);
  SessionContextScope scope(w.context(0));
  GameSession* s = w.session(0);
  testing::FakeOnlineRecord& online = w.side(0).online;
  const uint32_t updates = online.session_updates;
  s->pending_publication = 1;
  game_session_sync_slots(s);
  EXPECT_EQ(online.session_updates, updates);  // no id yet
  game_session_set_id(s, NetValue64(3));
  w.side(0).services.last_a->idle_answer = false;
  game_session_sync_slots(s);
  EXPECT_EQ(online.session_updates, updates);
  w.side(0).services.last_a->idle_answer = true;
  game_session_sync_slots(s);
  game_session_sync_slots(s);
  EXPECT_EQ(online.session_updates, updates + 1);
  EXPECT_EQ(s->pending_publication, 0);
  // The owner published the table once at its first synchronised step;
  // later steps send nothing, a claim sends it even when nothing changed.
  EXPECT_EQ(s->started_up, 1);
  EXPECT_EQ(online.platform_sessions, 1u);
  EXPECT_EQ(w.session(1)->started_up, 0);
  const size_t since = w.hub.wire.size();
  w.run(20);
  EXPECT_EQ(slot_broadcasts(w, since, 0), 0u);
  game_session_claim_slot(s, w.hub.address_hash(1));
  EXPECT_EQ(slot_broadcasts(w, since, 0), 1u);
}

TEST(GameSessions, TheCountdownQueriesAndItsShortening) {
  SessionWorld w(2);
  ASSERT_TRUE(w.join());
  SessionContextScope scope(w.context(0));
  GameSession* s = w.session(0);
  const float now = session_clock_seconds(w.manager(0));
  EXPECT_EQ(game_session_seconds_left(s), 0.0f);
  EXPECT_FALSE(game_session_countdown_active(s));
  s->deadline = now - 1.0f;
  EXPECT_EQ(game_session_seconds_left(s), 0.0f);
  EXPECT_TRUE(game_session_countdown_active(s));
  // Shortened to the normal length only when more is left; not elsewhere.
  s->deadline = now + 60.0f;
  {
    SessionContextScope other(w.context(1));
    w.session(1)->deadline = now + 60.0f;
    game_session_shorten_countdown(w.session(1));
    EXPECT_EQ(w.session(1)->deadline, now + 60.0f);
  }
  game_session_shorten_countdown(s);
  EXPECT_NEAR(game_session_seconds_left(s), 30.0f, 0.01f);
  const float shortened = s->deadline;
  game_session_shorten_countdown(s);
  EXPECT_EQ(s->deadline, shortened);
  // Started once: the deadline goes once; a later one survives.
  s->local_member->other_team_mask = 6;
  game_session_start_once(s);
  EXPECT_EQ(s->started, 1);
  EXPECT_EQ(s->deadline, 0.0f);
  EXPECT_EQ(s->local_member->other_team_mask, 0u);
  s->deadline = now + 5.0f;
  game_session_start_once(s);
  EXPECT_EQ(s->deadline, now + 5.0f);
  // A screen ends it: a new item, final phase off, publication due.
  s->final_phase = 1;
  game_session_end_countdown(s);
  EXPECT_EQ(s->started, 0);
  EXPECT_EQ(s->final_phase, 0);
  EXPECT_EQ(s->pending_publication, 1);
  // The status query, claiming the local member's status first.
  EXPECT_TRUE(game_session_status_unused(s, 7, false));
  EXPECT_FALSE(game_session_status_unused(s, 7, true));
  EXPECT_EQ(member_status_lower_get(s->local_member), 7);
}

TEST(GameSessions, ALoneMemberCancelsTheCountdownUnlessItIsKept) {
  for (uint8_t keep : {0, 1}) {
    SessionWorld w(1);
    w.side(0).services.add_standard_items();
    ASSERT_TRUE(w.join());
    SessionContextScope scope(w.context(0));
    GameSession* s = w.session(0);
    session_lobby_select(s, 10);
    s->started = 1;
    session_lobby_schedule_deadline(s, keep);
    EXPECT_NEAR(game_session_seconds_left(s), 30.0f, 0.05f);
    EXPECT_EQ(s->keep_countdown, keep);
    w.run(1);
    if (keep) {
      EXPECT_GT(s->deadline, 0.0f);
      EXPECT_EQ(s->data_id, 10u);
    } else {
      EXPECT_EQ(s->deadline, 0.0f);
      EXPECT_NE(s->data_id, 10u);  // another item of the same kind
      EXPECT_EQ(w.side(0).services.items[s->data_id].kind, 1u);
      EXPECT_EQ(s->started, 0);
      EXPECT_EQ(s->pending_publication, 1);
    }
  }
}

// Near the countdown's end the local member's status value is reset: it is
// no longer idle, so the owner's lobby starts no new countdown before the
// member's own lobby sets it back to 0 after the play.
TEST(GameSessions, TheCountdownsEndResetsTheStatusUntilTheLobbyRefreshesIt) {
  SessionWorld w(2);
  w.side(0).services.add_standard_items();
  ASSERT_TRUE(w.join());
  SessionContextScope scope(w.context(0));
  GameSession* s = w.session(0);
  ASSERT_NE(s->local_member, nullptr);
  EXPECT_EQ(session_all_members_in_state(s, 0, 0), 1);
  s->deadline = session_clock_seconds(session_manager_get()) + 1.0f;
  w.run(1);
  EXPECT_EQ(member_status_lower_get(s->local_member), 0xFFFFu);
  EXPECT_TRUE(member_status_upper_set(s->local_member));
  EXPECT_EQ(session_all_members_in_state(s, 0, 0), 0);
  session_lobby_refresh_local_entry(s);
  EXPECT_EQ(s->local_member->status_word, 0u);
}

TEST(GameSessions, TheLobbySelectionPicksAnotherItemOfTheSameKind) {
  SessionWorld w(1);
  w.side(0).services.add_standard_items();
  GameSession* s = w.create_session(0, 1);
  SessionContextScope scope(w.context(0));
  std::vector<uint32_t>& told = w.side(0).lobby.selections;
  session_lobby_select(s, 20);
  EXPECT_EQ(told, std::vector<uint32_t>({20}));
  // Kind 2 has one other item, but its handle is stale: no candidate, and
  // still the started byte is cleared.
  s->started = 1;
  session_lobby_pick_random_selection(s);
  EXPECT_EQ(s->data_id, 20u);
  EXPECT_EQ(s->started, 0);
  EXPECT_EQ(told.size(), 1u);
  // One candidate is always the one picked.
  w.side(0).services.registry[5].resolvable = 1;
  for (int n = 0; n < 3; ++n) {
    session_lobby_select(s, 20);
    session_lobby_pick_random_selection(s);
    EXPECT_EQ(s->data_id, 21u);
  }
  // Kind 1: 11 and 12 (13 is disabled), chosen by the runtime generator.
  runtime_srand(1);
  const uint32_t expected = (runtime_rand() % 2) == 0 ? 11 : 12;
  runtime_srand(1);
  session_lobby_select(s, 10);
  session_lobby_pick_random_selection(s);
  EXPECT_EQ(s->data_id, expected);
  // An id that names no item gives no candidate.
  session_lobby_select(s, 99);
  session_lobby_pick_random_selection(s);
  EXPECT_EQ(s->data_id, 99u);
}

// A call of a game-session method as a peer's type-3 message.
std::vector<uint8_t> session_call(const GameSession* session, const char* method, const std::vector<uint8_t>& args,
                                  int32_t sender) {
  std::vector<uint8_t> bytes(12, 0);
  bytes[0] = sc::kTypeObjectMessage;
  bytes[2] = uint8_t(4 + args.size());
  const uint32_t key = session->shared.key;
  const uint32_t m = name_key(method);
  for (int i = 0; i < 4; ++i) {
    bytes[size_t(4 + i)] = uint8_t(key >> (8 * i));
    bytes[size_t(8 + i)] = uint8_t(uint32_t(sender) >> (8 * i));
  }
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(m >> (8 * i)));
  bytes.insert(bytes.end(), args.begin(), args.end());
  return bytes;
}

TEST(GameSessions, OnlyTheOwnerSetsTheSessionsValuesAndShortCallsRunNothing) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  GameSession* two = w.session(2);
  const uint32_t slot1 = two->slots[1];
  const std::vector<uint8_t> table(32, 0x11);
  const std::vector<uint8_t> id = {5, 0, 0, 0};
  const std::vector<uint8_t> seconds = {0, 0, 0x80, 0x3F};
  // From machine 1, which does not own the session: ignored.
  w.hub.inject(1, 2, session_call(two, sc::kSessionSlotsMethod, table, 1));
  w.hub.inject(1, 2, session_call(two, sc::kSessionDataIdMethod, id, 1));
  w.hub.inject(1, 2, session_call(two, sc::kSessionDeadlineMethod, seconds, 1));
  w.hub.inject(1, 2, session_call(two, sc::kSessionPlayMarkMethod, seconds, 1));
  EXPECT_EQ(two->slots[1], slot1);
  EXPECT_EQ(two->data_id, 0u);
  EXPECT_EQ(two->deadline, 0.0f);
  EXPECT_EQ(w.side(2).services.time_mark, 0.0f);
  EXPECT_TRUE(w.side(2).services.play_data.empty());
  // From the owner but cut short: ignored as well.
  w.hub.inject(0, 2, session_call(two, sc::kSessionSlotsMethod, std::vector<uint8_t>(31, 0x11), 0));
  w.hub.inject(0, 2, session_call(two, sc::kSessionDataIdMethod, {5, 0, 0}, 0));
  EXPECT_EQ(two->slots[1], slot1);
  EXPECT_EQ(two->data_id, 0u);
  // Whole and from the owner: applied.
  w.hub.inject(0, 2, session_call(two, sc::kSessionDataIdMethod, id, 0));
  w.hub.inject(0, 2, session_call(two, sc::kSessionPlayMarkMethod, seconds, 0));
  EXPECT_EQ(two->data_id, 5u);
  EXPECT_EQ(w.side(2).services.play_data, std::vector<uint32_t>({5}));
  EXPECT_EQ(w.side(2).services.time_mark, 1.0f);
}

TEST(GameSessions, SmallOperations) {
  SessionWorld w(1);
  GameSession* s = w.create_session(0, 0);
  SessionContextScope scope(w.context(0));
  // Readiness needs the session and the platform object.
  EXPECT_FALSE(session_lobby_is_ready(s));
  w.host_sees_members();
  w.run(1);
  EXPECT_TRUE(session_lobby_is_ready(s));
  EXPECT_TRUE(game_session_synced(s));
  w.side(0).services.last_a->ready_answer = false;
  EXPECT_FALSE(session_lobby_is_ready(s));
  // The tagged value from the network, or 0.
  OnlineSessionRecord& online = w.side(0).online;
  struct Case {
    bool tag;
    std::vector<uint8_t> bits;
    uint32_t stored;
  };
  for (const Case& c : {Case{true, {0x78, 0x56, 0x34, 0x12}, 0x12345678u}, Case{false, {1, 2, 3, 4}, 0u},
                        Case{true, {1, 2}, 0u}}) {
    online.stored_value = 77;
    RefHolder holder;
    ref_ptr_reset(&holder, new Stream(c.tag, c.bits));
    game_session_on_value_message(s, &holder);
    EXPECT_EQ(holder.object, nullptr);
    EXPECT_EQ(online.stored_value, c.stored);
  }
  uint32_t untouched = 5;
  Stream refused(false, {1, 2, 3, 4});
  EXPECT_FALSE(bitstream_read_u32(&refused, &untouched));
  EXPECT_EQ(untouched, 5u);
  // The parameter and the host role.
  session_lobby_set_parameter(s, 0, 9);
  EXPECT_EQ(s->parameter, 9u);
  game_session_set_host_role(s, 1);
  s->become_host = 0;
  game_session_set_host_role(s, 2);
  EXPECT_EQ(s->become_host, 0);
  game_session_set_host_role(s, 0);
  EXPECT_EQ(s->become_host, 1);
  // The play mark reaches the play state.
  play_mark_set(s, 3.5f);
  EXPECT_EQ(w.side(0).services.time_mark, 3.5f);
  EXPECT_FALSE(online_mode_is_2());
  online.mode = 2;
  EXPECT_TRUE(online_mode_is_2());
}

}  // namespace
}  // namespace vantor

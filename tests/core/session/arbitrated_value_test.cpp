// Arbitrated values: the earliest claim wins and the lower slot breaks ties;
// the owner's machine decides where the object is owned; releases,
// departures and time-outs end claims; ownership moves the object.
#include "core/session/arbitrated_value.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/shared/message_stream.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_messages.h"
#include "../net_game.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::NetGame;
using testing::NetWorld;

// Records what it is told; writes and reads one tag byte as its payload.
class Requester : public ClaimRequester {
 public:
  Requester(int* deleted, uint8_t tag) : deleted_(deleted), tag_(tag) {}
  ~Requester() override { *deleted_ += 1; }
  void write_payload(MessageStream* s) override { s->write_u8(tag_); }
  void read_payload(MessageStream* s) override { read = s->read_u8(); }
  void claim_decided(uint32_t context, bool accepted) override { decisions.emplace_back(context, accepted); }
  uint32_t outcome_applied() override { return 40 + tag_; }

  std::vector<std::pair<uint32_t, bool>> decisions;
  uint8_t read = 0;

 private:
  int* deleted_;
  uint8_t tag_;
};

TEST(ArbitratedClaims, TheEarliestClaimWinsAndTheLowerSlotBreaksTies) {
  int deleted = 0;  // outlives the world, which deletes the requesters
  NetWorld w(1);
  w.hub.place_all();
  // An object nobody owns: every machine arbitrates alike.
  NetGame* g = w.make(0, -1, 1);
  ArbitratedValue* v = g->value;
  SessionContextScope scope(w.context(0));
  struct Step {
    uint32_t time;
    int32_t slot;
    int8_t holder_after;
  };
  for (const Step& s : std::vector<Step>{
           {500, 3, 3},  // nothing stored: any claim wins
           {500, 1, 1},  // the same time: the lower slot
           {500, 2, 1},
           {900, 0, 1},  // a later claim loses, whatever its slot
           {400, 6, 6},  // an earlier one wins
       }) {
    EXPECT_EQ(arbitrated_claim(v, s.time, s.slot, s.slot, false, 0), 0);
    EXPECT_EQ(v->holder, s.holder_after) << s.time << " " << s.slot;
  }
  EXPECT_EQ(v->claim_time, 400u);
  EXPECT_EQ(v->applied_holder, -1);  // unforced claims wait for the poll
  ASSERT_FALSE(w.m(0)->pending.empty());
  EXPECT_EQ(w.m(0)->pending.first, v);
  EXPECT_EQ(w.m(0)->pending.first->next, nullptr);  // listed once
  // A forced claim applies at once; a context word reaches the requester.
  v->claim_requester = new Requester(&deleted, 1);
  arbitrated_claim(v, 900, 2, 2, true, 77);
  EXPECT_EQ(v->applied_holder, 2);
  EXPECT_EQ(g->acquires, 1);
  const auto& decisions = static_cast<Requester*>(v->claim_requester)->decisions;
  ASSERT_EQ(decisions.size(), 1u);
  EXPECT_EQ(decisions[0], std::make_pair(77u, true));
}

TEST(ArbitratedClaims, SimultaneousRequestsGoToTheLowerSlotEverywhere) {
  int deleted = 0;  // outlives the world, which deletes the requesters
  NetWorld w(3);
  w.hub.join_all();
  std::vector<NetGame*> games;
  for (int i = 0; i < 3; ++i) games.push_back(w.make(i, -1, 5));
  w.hub.advance(100);  // a claim at session time 0 keeps no time
  for (int i : {2, 1}) {
    SessionContextScope scope(w.context(i));
    games[size_t(i)]->value->request(nullptr);
  }
  // Each claim went out as type 6: {time, index}.
  const auto claims = w.sent_by(2, sc::kTypeValueTimed);
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(load_le16(&claims[0]->bytes[2]), 8);
  EXPECT_EQ(load_le32(&claims[0]->bytes[4]), games[2]->shared.key);
  EXPECT_EQ(load_le32(&claims[0]->bytes[16]), games[2]->value->context);
  w.hub.pump();
  for (NetGame* g : games) EXPECT_EQ(g->value->holder, 1);
  // The claims are resolved by the poll once their time-out has passed.
  w.hub.advance(1001);
  w.hub.manager_steps(1);
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    EXPECT_EQ(games[size_t(i)]->value->applied_holder, 1) << i;
    EXPECT_EQ(games[size_t(i)]->acquires, 1) << i;
    EXPECT_EQ(games[size_t(i)]->value->claim_time, 0u) << i;
    EXPECT_EQ(games[size_t(i)]->value->held_here(), i == 1) << i;
    EXPECT_TRUE(w.m(i)->pending.empty()) << i;
  }
  EXPECT_EQ(games[2]->value->pending, 0);

  // The holder releases: type 7 to all with target -1; everyone applies it.
  {
    SessionContextScope scope(w.context(1));
    games[1]->value->release(nullptr);
  }
  const auto releases = w.sent_by(1, sc::kTypeValueTargeted);
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(load_le16(&releases[0]->bytes[2]), 12);
  EXPECT_EQ(int32_t(load_le32(&releases[0]->bytes[12])), -1);
  w.hub.pump();
  for (NetGame* g : games) {
    EXPECT_EQ(g->value->applied_holder, -1);
    EXPECT_EQ(g->releases, 1);
  }
  // A machine that does not hold it cannot release it.
  const size_t sent = w.hub.wire.size();
  {
    SessionContextScope scope(w.context(2));
    games[2]->value->release(new Requester(&deleted, 3));
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(w.hub.wire.size(), sent);
}

TEST(ArbitratedClaims, OneOwnClaimAtATime) {
  int deleted = 0;  // outlives the world, which deletes the requesters
  NetWorld w(2);
  w.hub.join_all();
  w.hub.advance(100);
  NetGame* g = w.make(1, -1, 6);
  SessionContextScope scope(w.context(1));
  g->value->request(new Requester(&deleted, 1));
  const size_t sent = w.hub.wire.size();
  EXPECT_EQ(g->value->pending, 1);
  g->value->request(new Requester(&deleted, 2));
  EXPECT_EQ(deleted, 1);  // the second requester, at once
  EXPECT_EQ(w.hub.wire.size(), sent);
  // The first requester's payload travelled with the claim.
  const auto claims = w.sent_by(1, sc::kTypeValueTimed);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(load_le16(&claims[0]->bytes[2]), 9);
  EXPECT_EQ(claims[0]->bytes[20], 1);
}

TEST(ArbitratedClaims, TheOwnersMachineDecidesAndOwnershipMovesTheObject) {
  int deleted = 0;  // outlives the world, which deletes the requesters
  NetWorld w(3);
  w.hub.join_all();
  w.hub.advance(100);
  NetGame* host = w.create(0, NetGame::kPrimaryIds + 1);
  ASSERT_NE(host->shared.primary_value, nullptr);
  w.hub.manager_steps(2);
  NetGame* one = w.received(1);
  NetGame* two = w.received(2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  ArbitratedValue* primary = host->shared.primary_value;
  EXPECT_EQ(object_value_or_override(&one->shared), 0);
  auto* payload = new Requester(&deleted, 9);
  {
    SessionContextScope scope(w.context(1));
    one->shared.primary_value->request(payload);
  }
  w.hub.pump();
  // The host gave it to slot 1 and told everyone with type 7 {1, time, index}.
  const auto decisions = w.sent_by(0, sc::kTypeValueTargeted);
  ASSERT_EQ(decisions.size(), 2u);
  EXPECT_EQ(int32_t(load_le32(&decisions[0]->bytes[12])), 1);
  EXPECT_EQ(load_le32(&decisions[0]->bytes[20]), primary->context);
  for (NetGame* g : {host, one, two}) {
    EXPECT_EQ(g->shared.primary_value->applied_holder, 1);
    EXPECT_EQ(object_value_or_override(&g->shared), 1);
  }
  // The object moved between the owned lists and its local bit flipped.
  EXPECT_FALSE(object_is_local(&host->shared));
  EXPECT_TRUE(object_is_local(&one->shared));
  EXPECT_FALSE(object_is_local(&two->shared));
  EXPECT_EQ(w.m(0)->owned[1].first, &host->shared);
  EXPECT_TRUE(w.m(0)->owned[0].empty() && w.m(0)->priority_list.empty());
  EXPECT_EQ(w.m(1)->owned[1].first, &one->shared);
  EXPECT_NE(one->shared.flags & sc::kFlagFullState, 0);
  // The new owner replicates it now.
  {
    SessionContextScope scope(w.context(1));
    one->health = 61;
  }
  w.hub.manager_steps(2);
  EXPECT_EQ(host->health, 61);
  EXPECT_EQ(two->health, 61);
  EXPECT_EQ(deleted, 0);
}

TEST(ArbitratedClaims, TheOwnerRefusesLaterClaimsAndForeignReleases) {
  NetWorld w(3);
  w.hub.join_all();
  NetGame* host = w.create(0, 21);  // owned by slot 0; its value is held by 0
  w.hub.manager_steps(2);
  ArbitratedValue* v = host->value;
  ASSERT_EQ(v->applied_holder, 0);
  SessionContextScope scope(w.context(0));
  EXPECT_EQ(arbitrated_claim(v, 800, 2, 2, false, 0), 1);
  EXPECT_EQ(v->applied_holder, 2);
  EXPECT_EQ(arbitrated_claim(v, 900, 1, 1, false, 0), 0);  // later than the open claim
  EXPECT_EQ(arbitrated_claim(v, 700, 1, 1, false, 0), 1);  // earlier: it takes over
  EXPECT_EQ(v->applied_holder, 1);
  EXPECT_EQ(arbitrated_claim(v, 950, -1, 2, true, 0), 0);  // slot 2 no longer holds it
  EXPECT_EQ(v->applied_holder, 1);
  EXPECT_EQ(arbitrated_claim(v, 950, -1, 1, true, 0), 1);  // the holder's release
  EXPECT_EQ(v->applied_holder, -1);
  // A targeted message from a machine that neither owns nor holds the value
  // is dropped on receipt.
  std::vector<uint8_t> forged(24);
  forged[0] = sc::kTypeValueTargeted;
  store_le16(&forged[2], 12);
  store_le32(&forged[4], host->shared.key);
  store_le32(&forged[8], 2);
  store_le32(&forged[12], 2);
  store_le32(&forged[16], 100);
  store_le32(&forged[20], v->context);
  NetGame* copy = w.received(1);
  w.hub.inject(2, 1, forged);
  EXPECT_EQ(copy->value->holder, -1);
  EXPECT_EQ(copy->value->applied_holder, 0);
  // An index beyond the owner's values reads the fixed words and stops.
  store_le32(&forged[8], 0);
  store_le32(&forged[20], 7);
  w.hub.inject(0, 1, forged);
  EXPECT_EQ(copy->value->applied_holder, 0);
}

TEST(ArbitratedClaims, TimeOutsAndDepartures) {
  NetWorld w(2);
  w.hub.join_all();
  w.hub.advance(100);
  NetGame* g = w.make(0, -1, 8);
  ArbitratedValue* v = g->value;
  SessionContextScope scope(w.context(0));
  SessionManager* m = w.m(0);
  // A time-out over 2000 ms: the claim is dropped unresolved after 2000.
  v->timeout = 5.0f;
  const uint32_t now = session_clock_ms(m);
  arbitrated_claim(v, now, 1, 1, false, 0);
  w.hub.advance(2000);
  EXPECT_TRUE(v->poll());
  w.hub.advance(1);
  EXPECT_FALSE(v->poll());
  EXPECT_EQ(v->holder, -1);
  EXPECT_EQ(v->applied_holder, -1);
  EXPECT_EQ(g->acquires, 0);
  // Within its time-out a claim is resolved by the poll.
  v->timeout = 0.5f;
  arbitrated_claim(v, session_clock_ms(m), 1, 1, false, 0);
  w.hub.advance(500);
  EXPECT_TRUE(v->poll());
  w.hub.advance(1);
  EXPECT_FALSE(v->poll());
  EXPECT_EQ(v->applied_holder, 1);
  EXPECT_EQ(g->acquires, 1);
  // The holder's machine leaves: free again, the departure target told once.
  int told = 0;
  static int* counter = nullptr;
  counter = &told;
  v->departure_target =
      object_set_listener(&g->shared, [](Destructible*, MessageStream*) { *counter += 1; });
  g->shared.handler = nullptr;  // the value tells it, not the object
  arbitrated_peer_left(v, 0);  // not the holder: nothing
  EXPECT_EQ(told, 0);
  arbitrated_peer_left(v, 1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(v->applied_holder, -1);
  EXPECT_EQ(g->releases, 1);
  EXPECT_EQ(v->claim_time, 0u);
  EXPECT_EQ(v->holder, -1);
  delete v->departure_target;
  v->departure_target = nullptr;
  // A departing claimant's open claim ends.
  arbitrated_claim(v, session_clock_ms(m), 1, 1, false, 0);
  v->pending = 1;
  arbitrated_peer_left(v, 1);
  EXPECT_EQ(v->claim_time, 0u);
  EXPECT_EQ(v->pending, 0);
  arbitrated_reset(v);
  EXPECT_EQ(v->holder, -1);
}

// A machine that neither holds nor claims the value leaves while a claim is
// open: the claim stays polled, so it is still resolved in time.
TEST(ArbitratedClaims, AnOpenClaimOutlivesAnUninvolvedDeparture) {
  NetWorld w(3);
  w.hub.join_all();
  w.hub.advance(100);
  NetGame* g = w.make(0, -1, 8);
  ArbitratedValue* v = g->value;
  SessionContextScope scope(w.context(0));
  SessionManager* m = w.m(0);
  v->timeout = 0.5f;
  arbitrated_claim(v, session_clock_ms(m), 1, 1, false, 0);
  session_manager_slot_vacated(m, 2);
  EXPECT_EQ(m->pending.first, v);
  w.hub.advance(501);
  registry_run_pending(m);
  EXPECT_TRUE(m->pending.empty());
  EXPECT_EQ(v->applied_holder, 1);
  EXPECT_EQ(g->acquires, 1);
}

TEST(ArbitratedClaims, RequesterPayloadsTravelWithTheMessages) {
  int deleted = 0;  // outlives the world, which deletes the requesters
  NetWorld w(2);
  w.hub.join_all();
  w.hub.advance(100);
  std::vector<NetGame*> games = {w.make(0, -1, 9), w.make(1, -1, 9)};
  auto* receiving = new Requester(&deleted, 0);
  games[0]->value->claim_requester = receiving;
  {
    SessionContextScope scope(w.context(1));
    games[1]->value->request(new Requester(&deleted, 0x5A));
  }
  w.hub.pump();
  EXPECT_EQ(receiving->read, 0x5A);
  EXPECT_EQ(games[0]->value->holder, 1);
}

}  // namespace
}  // namespace vantor

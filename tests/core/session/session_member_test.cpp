// Session members on three joined machines: mute bits that only their own
// machine flips, voice and chat that leave out the muted and the other team,
// the communications privilege applied at creation, team moves only from
// the owner or the host, time stamps and the talking indicator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/session/game_session.h"
#include "core/objects/hashes.h"
#include "core/shared/remote_methods.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_messages.h"
#include "../session_layer_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::SessionWorld;
using testing::load_le32_at;

// The three copies of the member that plays in `slot`.
std::vector<SessionMember*> copies(SessionWorld& w, int32_t slot) {
  std::vector<SessionMember*> out;
  for (int i = 0; i < w.hub.size(); ++i) out.push_back(w.member_on(i, slot));
  return out;
}

// A type-3 session message from machine `from` naming the member's key, a
// method and the argument bytes, as a peer could send it.
std::vector<uint8_t> call_bytes(const SessionMember* target, const char* method, std::vector<uint8_t> args,
                                int32_t sender) {
  std::vector<uint8_t> bytes(12, 0);
  bytes[0] = sc::kTypeObjectMessage;
  const uint32_t key = target->shared.key;
  const uint32_t method_key = name_key(method);
  const uint16_t length = uint16_t(4 + args.size());
  bytes[2] = uint8_t(length);
  bytes[3] = uint8_t(length >> 8);
  for (int i = 0; i < 4; ++i) {
    bytes[size_t(4 + i)] = uint8_t(key >> (8 * i));
    bytes[size_t(8 + i)] = uint8_t(uint32_t(sender) >> (8 * i));
  }
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(method_key >> (8 * i)));
  bytes.insert(bytes.end(), args.begin(), args.end());
  return bytes;
}

std::vector<uint8_t> le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

std::vector<int> voice_recipients(SessionWorld& w, size_t since, int from) {
  std::vector<int> to;
  for (size_t i = since; i < w.hub.wire.size(); ++i) {
    const testing::WireRecord& r = w.hub.wire[i];
    if (r.from == from && r.bytes[0] == sc::kTypeObjectMessage &&
        load_le32_at(r.bytes, 12) == name_key(sc::kMemberVoiceMethod)) {
      to.push_back(r.to);
    }
  }
  return to;
}

TEST(SessionMembers, AToggleFlipsOnlyTheSendersBitForAVerifiedSlot) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  std::vector<SessionMember*> one = copies(w, 1);
  w.side(2).services.calls.clear();
  {
    SessionContextScope scope(w.context(2));
    member_toggle_mute(one[2]);
  }
  w.hub.pump();
  EXPECT_EQ(one[2]->locally_muted, 1);
  EXPECT_EQ(one[0]->locally_muted, 0);
  EXPECT_EQ(w.side(2).services.calls, testing::Calls({"b.local_mute"}));
  for (SessionMember* m : one) EXPECT_EQ(m->muted_by_mask, 1u << 2);
  // A peer that names another slot, or one outside 0..7, changes nothing.
  for (uint32_t forged : {0u, 1u, 9u, 32u, 0xFFFFFFFFu}) {
    w.hub.inject(2, 0, call_bytes(one[0], sc::kMemberMuteBitMethod, le32(forged), 2));
    EXPECT_EQ(one[0]->muted_by_mask, 1u << 2) << forged;
  }
  // Toggling twice restores both.
  {
    SessionContextScope scope(w.context(2));
    member_toggle_mute(one[2]);
  }
  w.hub.pump();
  EXPECT_EQ(one[2]->locally_muted, 0);
  for (SessionMember* m : one) EXPECT_EQ(m->muted_by_mask, 0u);
}

TEST(SessionMembers, VoiceAndChatLeaveOutTheMutedAndTheOtherTeam) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  std::vector<SessionMember*> one = copies(w, 1);
  // Nobody muted: voice reaches both other machines, which show the member
  // talking; the remote copies play it, the owner's does not.
  size_t since = w.hub.wire.size();
  const uint8_t data[3] = {7, 8, 9};
  {
    SessionContextScope scope(w.context(1));
    member_send_chat(one[1], data, 3);
  }
  w.hub.pump();
  EXPECT_EQ(voice_recipients(w, since, 1), std::vector<int>({0, 2}));
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    EXPECT_EQ(member_is_talking(one[size_t(i)]), 1) << i;
  }
  EXPECT_EQ(w.side(0).services.last_b->played, std::vector<std::vector<uint8_t>>({{7, 8, 9}}));
  EXPECT_TRUE(w.side(1).services.last_b->played.empty());
  EXPECT_EQ(one[1]->shared.mask, 0u);  // the mask is on only while sending

  // Machine 2 mutes the member: it no longer gets the voice.
  {
    SessionContextScope scope(w.context(2));
    member_toggle_mute(one[2]);
  }
  w.hub.pump();
  since = w.hub.wire.size();
  {
    SessionContextScope scope(w.context(1));
    member_send_chat(one[1], data, 3);
  }
  EXPECT_EQ(voice_recipients(w, since, 1), std::vector<int>({0}));
  // The other team and the voice object's own exclusions are left out too.
  one[1]->other_team_mask = 1u << 0;
  since = w.hub.wire.size();
  {
    SessionContextScope scope(w.context(1));
    member_send_chat(one[1], data, 3);
  }
  EXPECT_TRUE(voice_recipients(w, since, 1).empty());
  one[1]->other_team_mask = 0;
  w.side(1).services.last_b->mask = 1u << 0;
  since = w.hub.wire.size();
  {
    SessionContextScope scope(w.context(1));
    member_send_chat(one[1], data, 3);
  }
  EXPECT_TRUE(voice_recipients(w, since, 1).empty());
  w.hub.pump();
}

TEST(SessionMembers, BlockedCommunicationsMuteBothWays) {
  SessionWorld w(3);
  w.side(2).services.blocked = true;
  ASSERT_TRUE(w.join());
  w.run(20);
  // Machine 2's own member: muted here and heard by nobody.
  SessionMember* own = w.member_on(2, 2);
  EXPECT_EQ(own->locally_muted, 1);
  EXPECT_EQ(own->muted_by_mask, 0xFFFFFFFFu);
  // Every other member is muted on machine 2, and every machine knows it.
  for (int32_t slot : {0, 1}) {
    EXPECT_EQ(w.member_on(2, slot)->locally_muted, 1) << slot;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.member_on(i, slot)->muted_by_mask, 1u << 2) << i << " " << slot;
  }
  // A blocked machine sends no chat at all.
  const size_t since = w.hub.wire.size();
  {
    SessionContextScope scope(w.context(2));
    const uint8_t byte = 1;
    member_send_chat(own, &byte, 1);
  }
  EXPECT_EQ(w.hub.wire.size(), since);
}

TEST(SessionMembers, TeamMovesComeFromTheOwnerOrTheHostOnly) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  std::vector<SessionMember*> one = copies(w, 1);
  const int32_t before = member_team(one[0]);
  // Machine 2 neither owns the member nor hosts: its request is not sent,
  // and a forged call is ignored.
  {
    SessionContextScope scope(w.context(2));
    member_request_team(one[2], 1);
  }
  w.hub.inject(2, 0, call_bytes(one[0], sc::kMemberSetTeamMethod, [] {
                 std::vector<uint8_t> a = le32(1);
                 std::vector<uint8_t> b = le32(99999);
                 a.insert(a.end(), b.begin(), b.end());
                 return a;
               }(),
                                2));
  EXPECT_EQ(member_team(one[0]), before);
  // A call whose payload is short runs nothing.
  w.hub.inject(1, 0, call_bytes(one[0], sc::kMemberSetTeamMethod, le32(1), 1));
  EXPECT_EQ(member_team(one[0]), before);
  // The owner's request moves it everywhere.
  {
    SessionContextScope scope(w.context(1));
    member_request_team(one[1], 1);
  }
  w.hub.pump();
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    EXPECT_EQ(member_team(one[size_t(i)]), 1) << i;
    const MemberVector* team1 = session_layer_team_b(session_layer_get());
    EXPECT_NE(std::find(team1->begin(), team1->end(), one[size_t(i)]), team1->end()) << i;
  }
  // So does the host's.
  {
    SessionContextScope scope(w.context(0));
    member_request_team(one[0], -1);
  }
  w.hub.pump();
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    EXPECT_EQ(member_team(one[size_t(i)]), -1) << i;
  }
}

TEST(SessionMembers, TimeStampsMarksAndTheTalkingIndicator) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  std::vector<SessionMember*> two = copies(w, 2);
  for (int i = 0; i < 3; ++i) w.side(i).listener.events.clear();
  {
    SessionContextScope scope(w.context(2));
    member_send_time_stamp(two[2]);
  }
  w.hub.pump();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.side(i).listener.count("requested:player2"), 1u) << i;
  float stamp = 0.0f;
  {
    SessionContextScope scope(w.context(2));
    stamp = two[2]->time_stamp;
    EXPECT_GT(stamp, session_clock_seconds(w.manager(2)) + 9.0f);
    EXPECT_TRUE(member_mark_active(two[2]));
    // Asked again while the mark runs: the listeners hear that it is active.
    member_send_time_stamp(two[2]);
  }
  w.hub.pump();
  EXPECT_EQ(w.side(2).listener.count("active:player2"), 1u);
  // Another machine may not stamp the member: nothing happens anywhere.
  const size_t requested = w.side(0).listener.count("requested:player2");
  const size_t sent = w.hub.wire.size();
  {
    SessionContextScope scope(w.context(0));
    member_send_time_stamp(two[0]);
  }
  w.hub.pump();
  EXPECT_EQ(w.side(0).listener.count("requested:player2"), requested);
  EXPECT_EQ(w.side(2).listener.count("requested:player2"), 1u);
  EXPECT_EQ(w.side(2).listener.count("active:player2"), 1u);
  EXPECT_EQ(w.hub.wire.size(), sent + 2);  // sent, and refused where it arrived
  // The stamp replicates; once the clock passes it every machine's step
  // tells its listeners once.
  w.run(40);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(two[size_t(i)]->time_stamp, stamp) << i;
  w.run(600);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.side(i).listener.count("behind:player2"), 1u) << i;
  w.run(30);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.side(i).listener.count("behind:player2"), 1u) << i;

  // Talking: voice data with speech starts it; the step tells the machines
  // that have not muted the member, once per start.
  {
    SessionContextScope scope(w.context(1));
    member_toggle_mute(w.member_on(1, 2));
  }
  w.hub.pump();
  const uint8_t data[2] = {1, 2};
  {
    SessionContextScope scope(w.context(2));
    member_send_chat(two[2], data, 2);
  }
  w.run(3);
  EXPECT_EQ(w.side(0).listener.count("talking:player2"), 1u);
  EXPECT_EQ(w.side(2).listener.count("talking:player2"), 1u);
  EXPECT_EQ(w.side(1).listener.count("talking:player2"), 0u);  // muted there: no voice, no event
  w.run(30);
  {
    SessionContextScope scope(w.context(2));
    member_send_chat(two[2], data, 2);
  }
  w.run(3);
  EXPECT_EQ(w.side(0).listener.count("talking:player2"), 2u);
  // No speech flag: no talking.
  w.run(30);
  w.side(0).services.last_b->voice_flag = 1;
  {
    SessionContextScope scope(w.context(2));
    member_send_chat(two[2], data, 2);
  }
  w.run(3);
  EXPECT_EQ(w.side(0).listener.count("talking:player2"), 2u);
}

TEST(SessionMembers, SmallOperations) {
  SessionWorld w(2);
  ASSERT_TRUE(w.join());
  SessionContextScope scope(w.context(0));
  SessionMember* own = w.member_on(0, 0);
  SessionMember* other = w.member_on(0, 1);
  // The local player's member uses the local record; the other one a record
  // of its own.
  EXPECT_EQ(own->participant, &w.side(0).services.local_record);
  EXPECT_FALSE(other->participant->local);
  EXPECT_EQ(std::string(other->participant->name), "player1");
  EXPECT_EQ(member_size(), 416u);
  // Talking needs a time above 0.
  own->talking_until = 0.0f;
  EXPECT_EQ(member_is_talking(own), 0);
  // The expiry refresh follows the locally-muted byte.
  member_refresh_expiry(own);
  EXPECT_EQ(own->talking_until, 0.0f);
  own->locally_muted = 1;
  member_refresh_expiry(own);
  EXPECT_GT(own->talking_until, 0.0f);
  // Mute and unmute refresh the audio unless both bytes already say so.
  w.side(0).services.calls.clear();
  own->extra_flag = 1;
  member_mute(own);
  EXPECT_TRUE(w.side(0).services.calls.empty());
  own->locally_muted = 0;
  member_mute(own);
  EXPECT_EQ(w.side(0).services.calls, testing::Calls({"b.local_mute"}));
  member_unmute(own);
  EXPECT_EQ(own->extra_flag, 0);
  member_unmute(own);
  EXPECT_EQ(w.side(0).services.calls.size(), 2u);
  // A new announced value reaches the listeners with it.
  member_set_notified_value(own, 42);
  EXPECT_EQ(member_notified_value(own), 42u);
  EXPECT_EQ(w.side(0).listener.count("value42:player0"), 1u);
}

// A machine's copy of a member that left shows the departure on its shared
// part; the others, and objects that are no member, never do.
TEST(SessionMembers, AMemberThatLeftShowsItsDepartedByte) {
  SessionWorld w(2);
  ASSERT_TRUE(w.join());
  SharedObject plain;
  EXPECT_EQ(object_departed_byte_get(&plain), 0);
  SessionContextScope scope(w.context(0));
  SessionMember* own = w.member_on(0, 0);
  SessionMember* copy = w.member_on(0, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(object_departed_byte_get(&copy->shared), 0);
  session_layer_on_member_left(w.roster(0), copy);
  EXPECT_EQ(object_departed_byte_get(&copy->shared), 1);
  EXPECT_EQ(object_departed_byte_get(&own->shared), 0);
}

// The host's member leaving is kept on the game session for whichever
// screen tells it; another member's, or this machine's own, is not.
TEST(SessionMembers, TheHostsMemberLeavingMarksTheGameSession) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  SessionContextScope scope(w.context(0));
  GameSession* session = game_session_create(nullptr, 0);
  ASSERT_NE(session, nullptr);
  online_services_record()->game_session = session;
  SessionMember* own = w.member_on(0, 0);
  SessionMember* other = w.member_on(0, 2);
  SessionMember* host = w.member_on(0, 1);
  ASSERT_TRUE(own && other && host);
  member_set_state_byte(own, 1);
  session_layer_on_member_left(w.roster(0), own);
  session_layer_on_member_left(w.roster(0), other);
  EXPECT_EQ(game_session_take_owner_left(session), 0);
  member_set_state_byte(host, 1);
  session_layer_on_member_left(w.roster(0), host);
  EXPECT_EQ(game_session_take_owner_left(session), 1);
  EXPECT_EQ(game_session_take_owner_left(session), 0);
  online_services_record()->game_session = nullptr;
  game_session_delete(session, 1);
}

}  // namespace
}  // namespace vantor

// The roster: team lists sorted by join time with their capacities, the
// earlier joiner who takes a full team's last place, balancing one move per
// call, the members' status, departures and their release, and the peer-slot
// map rebuilt before play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/roster.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "../session_layer_fixture.h"

namespace vantor {
namespace {

using testing::RosterMachine;
using testing::ScriptedPlatformA;
using testing::ScriptedVoice;

std::vector<std::string> names_of(const MemberVector& list) {
  std::vector<std::string> out;
  for (const SessionMember* m : list) out.push_back(m->display_name);
  return out;
}

// Members m0..m(n-1) in slots 0.., put into the lists by hand with join
// times 10, 20, ...
std::vector<SessionMember*> members(RosterMachine& r, int n) {
  std::vector<SessionMember*> out;
  for (int i = 0; i < n; ++i) out.push_back(r.make(i, ("m" + std::to_string(i)).c_str()));
  for (MemberVector* list : {&r.roster()->team0, &r.roster()->team1, &r.roster()->waiting}) list->clear();
  return out;
}

TEST(RosterTeams, ListsStaySortedAndFullTeamsAdmitOnlyEarlierJoiners) {
  RosterMachine r;
  Roster* roster = r.roster();
  std::vector<SessionMember*> m = members(r, 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(roster_assign_team(roster, m[3 - i], 0, uint32_t(40 - 10 * i)), 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m0", "m1", "m2", "m3"}));
  // A later joiner finds team 0 full: refused, and it waits (it was in no list).
  EXPECT_EQ(roster_assign_team(roster, m[4], 0, 50), 0);
  EXPECT_EQ(names_of(roster->waiting), std::vector<std::string>({"m4"}));
  EXPECT_EQ(roster->team0.size(), 4u);
  // Refused again from the waiting list: it stays there.
  EXPECT_EQ(roster_assign_team(roster, m[4], 0, 60), 0);
  EXPECT_EQ(names_of(roster->waiting), std::vector<std::string>({"m4"}));
  // A team value outside -1..1 is not placed either.
  EXPECT_EQ(roster_assign_team(roster, m[4], 7, 60), 0);
  EXPECT_EQ(names_of(roster->waiting), std::vector<std::string>({"m4"}));
  // The same team again: taken out and put back in order.
  EXPECT_EQ(roster_assign_team(roster, m[1], 0, 25), 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m0", "m1", "m2", "m3"}));
  EXPECT_EQ(roster_assign_team(roster, m[1], 0, 35), 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m0", "m2", "m1", "m3"}));

  // An earlier joiner takes the last place; the last one waits. m3 is
  // remote here, so nobody is asked to move it.
  EXPECT_EQ(roster_assign_team(roster, m[5], 0, 5), 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m5", "m0", "m2", "m1"}));
  EXPECT_EQ(names_of(roster->waiting), std::vector<std::string>({"m4", "m3"}));
  for (SessionMember* x : m) {
    int lists = 0;
    for (const MemberVector* l : {&roster->team0, &roster->team1, &roster->waiting}) {
      lists += int(std::count(l->begin(), l->end(), x));
    }
    EXPECT_EQ(lists, 1) << x->display_name;
  }
}

TEST(RosterTeams, ADisplacedLocalMemberAsksEveryoneToMoveIt) {
  RosterMachine r;
  Roster* roster = r.roster();
  std::vector<SessionMember*> m = members(r, 5);
  // m0 is this machine's own member, and the last of a full team 0.
  for (int i = 1; i < 4; ++i) roster_assign_team(roster, m[size_t(i)], 0, uint32_t(10 * i));
  roster_assign_team(roster, m[0], 0, 90);
  ASSERT_TRUE(object_is_local(&m[0]->shared));
  const size_t sent = r.hub.wire.size();
  EXPECT_EQ(roster_assign_team(roster, m[4], 0, 15), 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m1", "m4", "m2", "m3"}));
  EXPECT_EQ(names_of(roster->waiting), std::vector<std::string>({"m0"}));
  // Its own move ran here at once (team -1 recorded) and went to the others.
  EXPECT_EQ(member_team(m[0]), -1);
  EXPECT_EQ(r.hub.wire.size(), sent);  // a one-machine session sends to nobody
}

TEST(RosterTeams, BalancedMeansAtMostOneApartAndNobodyWaiting) {
  struct Case {
    int a, b, waiting;
    bool balanced;
  };
  for (const Case c : {Case{2, 3, 0, true}, Case{1, 3, 0, false}, Case{0, 0, 0, true}, Case{2, 2, 1, false},
                       Case{4, 3, 0, true}, Case{0, 2, 0, false}}) {
    RosterMachine r;
    std::vector<SessionMember*> m = members(r, c.a + c.b + c.waiting);
    size_t k = 0;
    for (int i = 0; i < c.a; ++i) r.roster()->team0.push_back(m[k++]);
    for (int i = 0; i < c.b; ++i) r.roster()->team1.push_back(m[k++]);
    for (int i = 0; i < c.waiting; ++i) r.roster()->waiting.push_back(m[k++]);
    EXPECT_EQ(roster_teams_balanced(r.roster()), c.balanced ? 1 : 0) << c.a << " " << c.b << " " << c.waiting;
  }
}

TEST(RosterTeams, BalancingMovesOneMemberPerCall) {
  RosterMachine r;
  Roster* roster = r.roster();
  std::vector<SessionMember*> m = members(r, 6);
  r.hub.advance(1000);  // moves are stamped later than the joins below
  // 3 and 1: the first team's latest joiner goes to team 1.
  for (int i = 0; i < 3; ++i) roster_assign_team(roster, m[size_t(i)], 0, uint32_t(10 + i));
  roster_assign_team(roster, m[3], 1, 20);
  EXPECT_FALSE(session_layer_balance_teams(roster));
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m0", "m1"}));
  EXPECT_EQ(names_of(roster->team1), std::vector<std::string>({"m3", "m2"}));
  EXPECT_EQ(member_team(m[2]), 1);
  EXPECT_TRUE(session_layer_balance_teams(roster));
  // 2 and 2 with one waiting: the waiting member goes to team 1.
  roster_assign_team(roster, m[4], -1, 30);
  EXPECT_FALSE(session_layer_balance_teams(roster));
  EXPECT_EQ(names_of(roster->team1).size(), 3u);
  EXPECT_TRUE(roster->waiting.empty());
  EXPECT_TRUE(session_layer_balance_teams(roster));

  // A machine that neither owns the member nor hosts cannot move it: each
  // call returns at once and nothing changes.
  r.hub.machine(0).session->role = 1;
  roster_assign_team(roster, m[5], -1, 40);
  for (int call = 0; call < 3; ++call) EXPECT_FALSE(session_layer_balance_teams(roster));
  EXPECT_EQ(names_of(roster->waiting), std::vector<std::string>({"m5"}));
}

TEST(RosterTeams, MembersStatus) {
  RosterMachine r;
  Roster* roster = r.roster();
  std::vector<SessionMember*> m = members(r, 2);
  SessionMember* local = m[0];
  SessionMember* remote = m[1];
  local->status_word = 0x00030002;
  remote->status_word = 0x00000005;
  // Value 0 clears the local member whole; the remote one still differs.
  EXPECT_FALSE(session_layer_set_members_status(roster, 0, false));
  EXPECT_EQ(local->status_word, 0u);
  EXPECT_EQ(remote->status_word, 5u);
  // Only the marked count: the remote one has no upper bits.
  EXPECT_TRUE(session_layer_set_members_status(roster, 4, true));
  EXPECT_EQ(local->status_word, 4u);
  EXPECT_EQ(remote->status_word, 5u);
  remote->status_word = 0x00010004;
  EXPECT_TRUE(session_layer_set_members_status(roster, 4, false));
  // The status halves.
  local->status_word = 0x00020005;
  member_status_upper_fill(local);
  EXPECT_EQ(local->status_word, 0xFFFF0005u);
  EXPECT_TRUE(member_status_upper_set(local));
  local->status_word = 0x0000FFFF;
  EXPECT_FALSE(member_status_upper_set(local));
  member_set_status(local, 0);
  EXPECT_EQ(local->status_word, 0u);
  member_set_status(remote, 0);
  EXPECT_EQ(remote->status_word, 0x00010004u);
}

TEST(RosterTeams, DeparturesLeaveTheListsAndAreReleasedLater) {
  RosterMachine r;
  Roster* roster = r.roster();
  testing::Calls calls;
  ScriptedPlatformA a(&calls);
  ScriptedVoice b(&calls);
  session_layer_set_observers(roster, &a, &b);
  std::vector<SessionMember*> m = members(r, 3);
  // Each member was handed to A and registered with the voice object.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.member_created"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.register"), 3);
  calls.clear();
  for (int i = 0; i < 3; ++i) roster_assign_team(roster, m[size_t(i)], 0, uint32_t(10 * i));
  EXPECT_EQ(session_layer_member_count(roster), 3u);
  PlayParticipant* remote_record = m[2]->participant;
  ASSERT_NE(remote_record, nullptr);
  EXPECT_FALSE(remote_record->local);

  object_group_owner_lost(roster, &m[2]->shared);
  EXPECT_EQ(calls, testing::Calls({"a.member_left", "b.member_left"}));
  EXPECT_EQ(r.side.listener.count("left:m2"), 1u);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m0", "m1"}));
  EXPECT_EQ(roster->pending, MemberVector({m[2]}));
  EXPECT_EQ(m[2]->leaving, 1);
  EXPECT_EQ(m[2]->shared.key, session_constants::kNoKey);
  EXPECT_EQ(session_layer_member_count(roster), 2u);

  session_layer_release_members(roster, false);
  EXPECT_TRUE(roster->pending.empty());
  EXPECT_EQ(r.side.services.released, 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m0", "m1"}));
  // A member destroyed directly leaves the lists too; the local player's
  // record is cleared, not freed.
  member_delete(m[0], 1);
  EXPECT_EQ(names_of(roster->team0), std::vector<std::string>({"m1"}));
  EXPECT_EQ(r.side.services.local_record.session_clears, 1);
  EXPECT_EQ(r.side.services.released, 1);
  // Mark-leaving takes the member out of the lists as well.
  m[1]->mark_leaving();
  EXPECT_TRUE(roster->team0.empty());
  roster->pending.push_back(m[1]);
  session_layer_release_members(roster, true);
  EXPECT_EQ(r.side.services.released, 2);
  session_layer_set_observers(roster, nullptr, nullptr);
}

TEST(RosterTeams, PrepareForPlayMapsTheMarkedMembersAndTheOtherTeam) {
  RosterMachine r;
  Roster* roster = r.roster();
  std::vector<SessionMember*> m = members(r, 4);
  roster_assign_team(roster, m[0], 0, 10);
  roster_assign_team(roster, m[1], 0, 20);
  roster_assign_team(roster, m[2], 1, 30);
  roster_assign_team(roster, m[3], 1, 40);
  r.side.services.local_record.team = 0;
  for (SessionMember* x : {m[0], m[2], m[3]}) x->status_word = 0xFFFF0001;
  session_roster_prepare_play(roster);
  const auto* map = session_peer_slot_map();
  ASSERT_EQ(map->size(), 3u);
  EXPECT_EQ(map->at(0), m[0]->participant);
  EXPECT_EQ(map->at(2), m[2]->participant);
  EXPECT_EQ(map->count(1), 0u);
  // The play state plays with the same participants.
  EXPECT_EQ(r.side.services.participants, *map);
  // The local member (slot 0, team 0) sees team 1 in slots 2 and 3.
  EXPECT_EQ(m[0]->other_team_mask, 0x0Cu);
  // Releasing members empties the map, the play state's too.
  session_layer_release_members(roster, false);
  EXPECT_TRUE(map->empty());
  EXPECT_TRUE(r.side.services.participants.empty());
}

}  // namespace
}  // namespace vantor

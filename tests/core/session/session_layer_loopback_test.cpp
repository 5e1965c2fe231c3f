// Three machines of one online session on the loopback hub, each with the
// online services' record, scripted platform objects, users, a play state
// and data: the game sessions place every machine through the host's slot
// table, members appear everywhere and are sorted into balanced teams, the
// countdown runs its course, the data id starts play everywhere, and when
// the host leaves the next host is chosen and takes the session over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/session/game_session.h"
#include "core/network/net_log_file.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "../session_layer_fixture.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::SessionWorld;

TEST(SessionLayerLoopback, TheHostPlacesEveryMachineAndMembersAppearEverywhere) {
  SessionWorld w(3);
  ASSERT_TRUE(w.join());
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    GameSession* s = w.session(i);
    EXPECT_EQ(w.manager(i)->local_slot, i);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s->slots[k], w.hub.address_hash(k)) << i << " " << k;
    EXPECT_EQ(s->slots[3], sc::kSlotFree);
    // Each slot change was reported once: three members present.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.manager(i)->slot_present[k], 1) << i << " " << k;
    EXPECT_EQ(game_session_is_local(s), i == 0);
    EXPECT_EQ(object_value_or_override(&s->shared), 0);
    // Every machine knows all three members, its own one local.
    for (int k = 0; k < 3; ++k) {
      SessionMember* m = w.member_on(i, k);
      ASSERT_NE(m, nullptr) << i << " " << k;
      EXPECT_EQ(std::string(m->display_name), "player" + std::to_string(k));
      EXPECT_EQ(object_is_local(&m->shared), i == k);
      EXPECT_EQ(m->online_id, 0xA000u + uint64_t(k));
    }
    EXPECT_EQ(w.session(i)->local_member, w.member_on(i, i));
  }
}


TEST(SessionLayerLoopback, WaitingMembersJoinTeamsOneMovePerStepInTheFinalPhase) {
  SessionWorld w(3);
  // Every player starts without a team.
  for (int i = 0; i < 3; ++i) {
    w.side(i).services.local_record.team = -1;
    w.side(i).services.new_record_team = -1;
  }
  ASSERT_TRUE(w.join());
  w.run(30);
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    EXPECT_EQ(session_layer_unassigned(session_layer_get())->size(), 3u) << i;
  }
  // The host starts the countdown; every machine gets the same deadline.
  {
    SessionContextScope scope(w.context(0));
    session_lobby_schedule_deadline(w.session(0), 0);
  }
  w.hub.pump();
  const float deadline = w.session(0)->deadline;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.session(i)->deadline, deadline) << i;
  // Until the final phase nothing moves; then one member per step.
  const auto sizes = [&](int i) {
    SessionContextScope scope(w.context(i));
    Roster* r = session_layer_get();
    return std::vector<size_t>{r->team0.size(), r->team1.size(), r->waiting.size()};
  };
  int steps = 0;
  while (w.session(0)->final_phase == 0 && steps < 2000) {
    w.run(1);
    steps += 1;
    if (w.session(0)->final_phase == 0) {
      ASSERT_EQ(sizes(0), std::vector<size_t>({0, 0, 3}));
    }
  }
  ASSERT_EQ(w.session(0)->final_phase, 1);
  EXPECT_EQ(sizes(0), std::vector<size_t>({0, 1, 2}));
  w.run(1);
  EXPECT_EQ(sizes(0), std::vector<size_t>({1, 1, 1}));
  w.run(1);
  EXPECT_EQ(sizes(0), std::vector<size_t>({1, 2, 0}));
  w.run(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sizes(i), std::vector<size_t>({1, 2, 0})) << i;
    SessionContextScope scope(w.context(i));
    EXPECT_TRUE(roster_teams_balanced(session_layer_get())) << i;
    // The same members on the same teams everywhere.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(member_team(w.member_on(i, k)), member_team(w.member_on(0, k)));
  }
  // The final phase reached every machine.
  w.run(20);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.session(i)->final_phase, 1) << i;
}

TEST(SessionLayerLoopback, TheCountdownPassesItsThresholdsAndTheDataIdStartsPlayEverywhere) {
  SessionWorld w(3);
  for (int i = 0; i < 3; ++i) w.side(i).services.add_standard_items();
  ASSERT_TRUE(w.join());
  GameSession* host = w.session(0);
  {
    SessionContextScope scope(w.context(0));
    session_lobby_select(host, 10);
    // A long deadline is shortened to the normal length; the change travels
    // with the replicated deadline.
    game_session_set_deadline(host, session_clock_seconds(w.manager(0)) + 100.0f);
    game_session_shorten_countdown(host);
    EXPECT_NEAR(game_session_seconds_left(host), 30.0f, 0.05f);
  }
  w.run(40);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.session(i)->deadline, host->deadline) << i;
    EXPECT_EQ(w.session(i)->data_id, 10u) << i;
  }
  // Below the status-reset threshold every machine fills its own member's
  // upper status half; the filled words replicate.
  float left = 30.0f;
  while (left > 1.5f) {
    w.run(1);
    SessionContextScope scope(w.context(0));
    left = game_session_seconds_left(host);
  }
  w.run(40);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.session(i)->final_phase, 1) << i;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(member_status_upper_set(w.member_on(i, k))) << i << " " << k;
  }
  // Three members keep the chosen item; its id starts play on every machine
  // and the marked members fill each machine's peer-slot map.
  {
    SessionContextScope scope(w.context(0));
    game_session_broadcast_data_id(host);
  }
  w.hub.pump();
  for (int i = 0; i < 3; ++i) {
    SessionContextScope scope(w.context(i));
    EXPECT_EQ(w.session(i)->data_id, 10u) << i;
    EXPECT_EQ(w.side(i).services.play_data, std::vector<uint32_t>({10})) << i;
    EXPECT_EQ(w.side(i).services.play_requests, std::vector<int32_t>({0})) << i;
    EXPECT_EQ(session_peer_slot_map()->size(), 3u) << i;
    EXPECT_EQ(session_peer_slot_map()->at(uint32_t(i)), &w.side(i).services.local_record) << i;
    // The play state plays with the same participants.
    EXPECT_EQ(w.side(i).services.participants, *session_peer_slot_map()) << i;
  }
  // The game starts: the countdown ends once.
  {
    SessionContextScope scope(w.context(0));
    game_session_start_once(host);
  }
  EXPECT_EQ(host->deadline, 0.0f);
  w.run(40);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.session(i)->started, 1) << i;
}

TEST(SessionLayerLoopback, TheOwnersClockIsTheSharedStartOfEveryMachine) {
  SessionWorld w(2);
  ASSERT_TRUE(w.join());
  w.run(10);
  // Only the session's owner gives the start.
  {
    SessionContextScope scope(w.context(1));
    game_session_broadcast_time(w.session(1));
  }
  w.hub.pump();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(w.side(i).services.time_mark, 0.0f) << i;
  float now = 0.0f;
  {
    SessionContextScope scope(w.context(0));
    now = session_clock_seconds(w.manager(0));
    game_session_broadcast_time(w.session(0));
  }
  ASSERT_GT(now, 0.0f);
  w.hub.pump();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(w.side(i).services.time_mark, now) << i;
}

TEST(SessionLayerLoopback, ASmallSessionPlaysTheLinkedItem) {
  for (bool linked_valid : {true, false}) {
    SessionWorld w(1);
    w.side(0).services.add_standard_items();
    if (!linked_valid) w.side(0).services.items[10].linked_valid = 0;
    ASSERT_TRUE(w.join());
    SessionContextScope scope(w.context(0));
    GameSession* s = w.session(0);
    session_lobby_select(s, 10);
    // One member weighs exactly the limit: the linked item (or none) is played.
    game_session_broadcast_data_id(s);
    const uint32_t expected = linked_valid ? 20 : 0;
    EXPECT_EQ(s->data_id, expected);
    EXPECT_EQ(w.side(0).services.play_data, std::vector<uint32_t>({expected}));
    // A data id that names no item sends nothing.
    session_lobby_select(s, 99);
    game_session_broadcast_data_id(s);
    EXPECT_EQ(w.side(0).services.play_data.size(), 1u);
  }
}

TEST(SessionLayerLoopback, TheNetworkLogFileOfTheSessionIsWrittenWhenLinesWereAdded) {
  SessionWorld w(1);
  GameSession* s = w.create_session(0, 1);
  SessionContextScope scope(w.context(0));
  // No network-side object names a file here: flushes write nothing and
  // still count the lines.
  EXPECT_TRUE(s->log_file.path.empty());
  net_log_dispatch(2, "session", "file.cpp", "create", 3, "made");
  game_session_flush_log(s);
  EXPECT_EQ(s->log_file.written_count, net_log_lines().size());
  EXPECT_EQ(net_log_lines().back().text, "[net]  session function: create text made\r\n");
}

}  // namespace
}  // namespace vantor

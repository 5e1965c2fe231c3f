/*
 * Checks how the shared play state is reset and how its records, entries, teams and users are set
 * up for a play. Most tests dirty the global PlayState, run a reset or a set-up on it and compare
 * the fields. Remote participants hang in a map of pointers, and an entry in that map is what
 * makes the play networked, which changes what the reset and the lookups reach. The set-up takes
 * its counts from the state, so the tests write them after a reset, which zeroes the entries in
 * play. The entry credit arithmetic is tested on plain entries without the fixture.
 */
#include "game/play/play_state.h"

#include <gtest/gtest.h>

#include "game/play/play_players_setup.h"
#include "game/flow/state_requests.h"
#include "script/script_game_vars.h"
#include "../play_test_support.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

class PlayStateTest : public testing::PlayFixture {};

// Gives the fields values that differ from their start values, so a field the reset skips shows
// up. Fields whose start value is not zero get 0 or 1 here. Counters 0 and 51 are both written, to
// catch a loop that stops short.
void scribble(ParticipantRecord& r) {
  r.entry_count = 3;
  r.entry_index[0] = 7;
  r.id_count = 2;
  r.score = 99;
  r.pending_points = 5;
  r.level = r.level_total = r.level_best = 9;
  r.stat_13 = 0;
  r.limit_a = 1;
  r.counters[0] = r.counters[51] = 4;
  r.team = 1;
  r.float_g = 0.0f;
  r.flag_d = 0;
  // Kept by the reset.
  r.stat_10 = 11;
  r.score_c = 12;
  r.start_count_c = 13;
  r.kept_words_a[0] = 14;
  r.display_scale[0] = 2.0f;
}

// The team is a parameter because it depends on the play: a local reset sets it to 0, while a
// networked one leaves what was there, 1 for record zero and -1 for the peer.
void expect_reset(const ParticipantRecord& r, int32_t team) {
  EXPECT_EQ(r.entry_count, 0);
  EXPECT_EQ(r.entry_index[0], -1);
  EXPECT_EQ(r.id_count, 0);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.pending_points, 0);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.level_total, 1);
  EXPECT_EQ(r.level_best, 1);
  EXPECT_EQ(r.stat_13, 10);
  EXPECT_EQ(r.limit_a, 100000);
  EXPECT_EQ(r.counters[0], 0);
  EXPECT_EQ(r.counters[51], 0);
  EXPECT_EQ(r.flag_d, 1);
  EXPECT_EQ(r.float_g, play_constants::kRecordFloatG);
  EXPECT_EQ(r.team, team);
  EXPECT_EQ(r.stat_10, 11);
  EXPECT_EQ(r.score_c, 12);
  EXPECT_EQ(r.start_count_c, 13);
  EXPECT_EQ(r.kept_words_a[0], 14u);
  EXPECT_EQ(r.display_scale[0], 2.0f);
}

// A play field of stored start points only.
class PointsOnlyField : public ShapedKindDefault {
 public:
  PointsOnlyField() : ShapedKindDefault(10.0f, 10.0f, 1.0f) {}
  // Writes the zero vector to out and returns out itself. A start position other than zero can
  // therefore only have come from the stored points.
  Vec4* default_point(Vec4* out, int32_t) override { return &(*out = Vec4{}); }
};

TEST_F(PlayStateTest, ResetGivesTheStartValuesAndKeepsTheKeptFields) {
  PlayState& s = play_state();
  for (ParticipantRecord& r : s.records) scribble(r);
  s.pairs[2] = {1, 2};
  s.entries[1].user_id_a = 5;
  s.entries[1].kept_floats[0] = 4.0f;
  s.entries[1].kept_word = 6;
  // A tally far into the table, so that a reset clearing only the first rows or columns fails.
  s.tallies[4][81] = 3;
  s.selection = 2;
  s.state_flag_1 = 0;
  s.state_flag_2 = 1;
  s.entries_in_play = 4;
  s.flow_word = 8;
  // The settings are reset in part: the start points and the scale go back to 1000 and 1, while
  // start_count_c and banked_points_on must keep the 9 and the 1 written here.
  s.settings.start_points = 1;
  s.settings.scale = 0.0f;
  s.settings.start_count_c = 9;
  s.settings.banked_points_on = 1;
  // Earlier plays of this run may have left tables: the reset keeps what is there.
  s.score_tables.clear();
  // Asking for key 4 makes its table, which gives the reset one table to keep.
  score_table_map_get(s.score_tables, 4);

  play_state_reset_global();

  for (const ParticipantRecord& r : s.records) expect_reset(r, 0);
  EXPECT_EQ(s.pairs[2].first, -1);
  EXPECT_EQ(s.pairs[2].second, -1);
  EXPECT_EQ(s.entries[1].user_id_a, -1);
  EXPECT_EQ(s.entries[1].word_b, 1);
  EXPECT_EQ(s.entries[1].kept_floats[0], 4.0f);
  EXPECT_EQ(s.entries[1].kept_word, 6);
  EXPECT_EQ(s.tallies[4][81], 0u);
  EXPECT_EQ(s.selection, -1);
  EXPECT_EQ(s.state_flag_1, 1);
  EXPECT_EQ(s.state_flag_2, 0);
  EXPECT_EQ(s.state_flag_3, 1);
  EXPECT_EQ(s.entries_in_play, 0);
  EXPECT_EQ(s.flow_word, 8);
  EXPECT_EQ(s.settings.start_points, 1000);
  EXPECT_EQ(s.settings.points_b, 500);
  EXPECT_EQ(s.settings.start_count_a, 3);
  EXPECT_EQ(s.settings.scale, 1.0f);
  EXPECT_EQ(s.settings.enabled, 1);
  EXPECT_EQ(s.settings.start_count_c, 9);
  EXPECT_EQ(s.settings.banked_points_on, 1);
  EXPECT_EQ(s.score_tables.size(), 1u);
  // The state is global, so the table made here is taken out again.
  s.score_tables.clear();
}

TEST_F(PlayStateTest, NetworkedPlayTouchesOnlyRecordZeroOfTheLocalOnes) {
  PlayState& s = play_state();
  for (ParticipantRecord& r : s.records) scribble(r);
  ParticipantRecord peer;
  scribble(peer);
  peer.team = -1;
  s.participants[3] = &peer;

  play_state_reset(s);
  expect_reset(s.records[0], 1);
  expect_reset(peer, -1);
  // The 99 from scribble is still there: in networked play the reset does not reach local records
  // 1 and up.
  EXPECT_EQ(s.records[1].score, 99);
  // With a participant in the map, any of these indices gives record zero, even -1 and 9. In local
  // play 4 and above give null.
  for (int32_t i : {-1, 0, 2, 3, 9}) EXPECT_EQ(play_record_get(s, i), &s.records[0]) << i;
  // Participants are found by their map key, here 3, and a key that is not in the map gives null.
  EXPECT_EQ(play_participant_find(s, 3), &peer);
  EXPECT_EQ(play_participant_find(s, 4), nullptr);
  EXPECT_EQ(play_single_record_test(s), 1);
}

// The entry's count, total and best after a credit; a count reaching 1
// lifts a zero total or best to 1.
TEST(PlayEntryCreditTest, CountTotalAndBest) {
  // Count 2, total 5, best 2 and a credit of 3 give count 5, total 8, and best 5, as the count
  // passed it. A total of -1 rises to 0 and is then lifted to 1, because the count reached 1. A
  // credit of 0 leaves the count at 0, so nothing is lifted.
  struct Case {
    int32_t count, total, best, n;
    int32_t want_count, want_total, want_best;
  } cases[] = {
      {0, 0, 0, 1, 1, 1, 1},   {2, 5, 2, 3, 5, 8, 5},   {5, 9, 8, 1, 6, 10, 8},
      {0, -1, 0, 1, 1, 1, 1},  {0, 0, 3, 1, 1, 1, 3},  {0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PlayEntry e;
    e.entry_collected_count() = c.count;
    e.entry_collected_total = c.total;
    e.entry_collected_best = c.best;
    play_entry_credit(&e, c.n);
    EXPECT_EQ(e.entry_collected_count(), c.want_count) << c.count << " " << c.n;
    EXPECT_EQ(e.entry_collected_total, c.want_total) << c.count << " " << c.n;
    EXPECT_EQ(e.entry_collected_best, c.want_best) << c.count << " " << c.n;
  }
  // A null entry is accepted. The check is simply that the call returns.
  play_entry_credit(nullptr, 1);
}

TEST_F(PlayStateTest, AccessorsRefuseIndicesOutsideTheLocalRecords) {
  PlayState& s = play_state();
  // For records -1 is a valid index and means record zero. For entries it is refused like any
  // other bad index, as the last check shows.
  EXPECT_EQ(play_record_get(s, -1), &s.records[0]);
  EXPECT_EQ(play_record_get(s, 3), &s.records[3]);
  EXPECT_EQ(play_entry_get(s, 2), &s.entries[2]);
  EXPECT_EQ(play_pair_get(s, 1), &s.pairs[1]);
  // -2 and 4 are the nearest bad values on either side of the four slots.
  for (int32_t bad : {-2, 4, 1000}) {
    EXPECT_EQ(play_record_get(s, bad), nullptr) << bad;
    EXPECT_EQ(play_entry_get(s, bad), nullptr) << bad;
    EXPECT_EQ(play_pair_get(s, bad), nullptr) << bad;
  }
  EXPECT_EQ(play_entry_get(s, -1), nullptr);
}

TEST_F(PlayStateTest, StartPositionsComeFromThePlayField) {
  PlayState& s = play_state();
  s.entries[0].start_position = Vec4{9, 9, 9, 9};
  // Without a play field the old position of nines is cleared in all four components, w included.
  play_state_reset(s);
  EXPECT_EQ(s.entries[0].start_position.x, 0.0f);
  EXPECT_EQ(s.entries[0].start_position.w, 0.0f);

  PointsOnlyField field;
  field.start_points = {Vec4{1, 2, 3, 1}};
  s.play_field = &field;
  play_state_reset(s);
  // The field has a single start point, and all the entries get it: none is left at zero for want
  // of a point of its own.
  for (const PlayEntry& e : s.entries) {
    EXPECT_EQ(e.start_position.y, 2.0f);
    EXPECT_EQ(e.start_position.w, 1.0f);
  }
  // The state holds only a pointer to the local field, so it is dropped before the field goes out
  // of scope.
  s.play_field = nullptr;
}

TEST_F(PlayStateTest, ParticipantSetupDistributesEntriesAndDistinctIds) {
  PlayState& s = play_state();
  s.settings.start_count_a = 4;
  s.settings.start_count_b = 5;
  s.settings.start_count_c = 6;
  s.settings.start_points_on = 1;
  s.records_in_play = 2;
  s.entries_in_play = 4;
  // Columns are the two user ids and the participant index. Entries 0 to 2 go to record 0 with ids
  // 1, 1, 2, 3, 1, 4, which leaves 1, 2, 3, 4 in the order first seen. Entry 3 goes to record 1.
  const int32_t ids[4][3] = {{1, 1, 0}, {2, 3, 0}, {1, 4, 0}, {5, 6, 1}};
  for (int d = 0; d < 4; ++d) {
    s.entries[d].user_id_a = ids[d][0];
    s.entries[d].user_id_b = ids[d][1];
    s.entries[d].participant_index = ids[d][2];
  }
  play_participants_setup(s);
  const ParticipantRecord& r0 = s.records[0];
  EXPECT_EQ(r0.entry_count, 3);
  EXPECT_EQ(r0.entry_index[2], 2);
  EXPECT_EQ(r0.id_count, 4);
  EXPECT_EQ((std::vector<int32_t>(r0.user_ids, r0.user_ids + 4)), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(r0.pending_points, 1000);
  EXPECT_EQ(r0.start_count_c, 6);
  EXPECT_EQ(s.records[1].entry_count, 1);
  EXPECT_EQ(s.records[1].start_count_b, 5);
  // Two records are in play, so record 2 gets no start counts.
  EXPECT_EQ(s.records[2].start_count_a, 0);

  // Counts and participant indices from outside stay within the four records.
  play_state_reset(s);
  // Only four records and four entries exist, so counts of 50 must be cut to that. Record 3 gets
  // the start count, which the reset has put back to 3, and record 0 ends with three of the four
  // entries.
  s.records_in_play = 50;
  s.entries_in_play = 50;
  s.entries[0].participant_index = 9;
  play_participants_setup(s);
  EXPECT_EQ(s.records[3].start_count_a, 3);
  EXPECT_EQ(s.records[0].entry_count, 3);
}

// The local players of a team match take the two teams in turn; other
// modes, and a networked match whose network gave the teams, keep theirs.
TEST_F(PlayStateTest, ALocalTeamMatchsPlayersTakeTheTeamsInTurn) {
  // With three entries the teams go 0, 1, 0 and the fourth record keeps its 0. The turn follows
  // the entries, as records_in_play is 1 in all the cases.
  const struct {
    const char* name;
    int32_t mode;
    bool networked;
    int32_t entries;
    int32_t teams[4];
  } cases[] = {
      {"four players, a team match", play_constants::kTeamPlayMode, false, 4, {0, 1, 0, 1}},
      {"three players, a team match", play_constants::kTeamPlayMode, false, 3, {0, 1, 0, 0}},
      {"another mode", 2, false, 4, {0, 0, 0, 0}},
      {"a networked team match", play_constants::kTeamPlayMode, true, 4, {1, 1, 1, 1}},
  };
  PlayState& s = play_state();
  ParticipantRecord remote;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The map is emptied before the reset, or the reset would take the play as networked and leave
    // local records 1 to 3 alone.
    s.participants.clear();
    play_state_reset(s);
    // Written after the reset, which would otherwise put the teams back to 0.
    for (ParticipantRecord& r : s.records) r.team = c.networked ? 1 : 0;
    if (c.networked) s.participants[7] = &remote;
    script_game_vars.game_mode = c.mode;
    s.records_in_play = 1;
    s.entries_in_play = c.entries;
    play_participants_setup(s);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(s.records[k].team, c.teams[k]) << "record " << k;
  }
  s.participants.clear();
  script_game_vars.game_mode = 0;
}

TEST_F(PlayStateTest, PlayerSetupAssignsUsersByFlow) {
  PlayState& s = play_state();
  const uint32_t saved_flow = flow_id;
  play_phase_block().primary_user_slot = 2;
  struct Row {
    uint32_t flow, mask;
    int32_t ids[4];
  };
  // In flow 6 the set bits of the mask name the users: 0b1010 gives users 1 and 3 to the first two
  // entries, and the others keep their own index. 0b1111100 has five bits for four entries, so 2,
  // 3, 4, 5 are taken and bit 6 is left over. Flow 1 ignores the mask.
  const Row rows[] = {
      {1, 0b1010, {0, 1, 2, 3}},
      {6, 0b1010, {1, 3, 2, 3}},
      {6, 0b1111100, {2, 3, 4, 5}},
  };
  for (const Row& r : rows) {
    play_state_reset(s);
    flow_id = r.flow;
    frontend_request_value = r.mask;
    play_players_setup();
    EXPECT_EQ(s.pairs[0].first, 2);
    EXPECT_EQ(s.pairs[0].second, 0);
    EXPECT_EQ(s.pairs[3].first, 3);
    EXPECT_EQ(s.entries_in_play, 1);
    EXPECT_EQ(s.records_in_play, 1);
    EXPECT_EQ(s.counter_c, 1);
    EXPECT_EQ(s.settings.start_count_c, 3);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s.entries[i].user_id_a, r.ids[i]) << r.flow << " entry " << i;
      EXPECT_EQ(s.entries[i].user_id_b, r.ids[i]);
      EXPECT_EQ(s.entries[i].participant_index, 0);
    }
    // No user records exist here, so each slot falls back to the user index.
    EXPECT_EQ(s.entries[0].user_slot_a, r.flow == 6 ? r.ids[0] : 0);
  }
  // Flow and mask are globals, so they are put back for the tests that follow.
  flow_id = saved_flow;
  frontend_request_value = 0;
}

}  // namespace
}  // namespace vantor

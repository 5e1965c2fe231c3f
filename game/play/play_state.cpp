/*
 * Holds the one PlayState of the program and brings it from a clean reset to a state ready for
 * play. play_session_enter first resets everything, then has the players set up, then calls
 * play_participants_setup, which ties entries to records and hands out the starting counts. Local
 * play uses up to four records, one per index; once the participants map has members, each record
 * lookup by index leads to record 0 instead. The lookups, collection counts and banking below work
 * on that same state during play.
 */
#include "game/play/play_state.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/bases/shaped_kind.h"
#include "platform/system/exit_table.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

namespace {
// Built by the start-up table after the data store; its exit thunk runs
// after the owning lists', whose objects may still read it.
constinit FirstUseObject<PlayState> g_play_state("play_state");
}  // namespace

PlayState& play_state() { return g_play_state.get(); }

// The access itself builds the object on first use, so nothing else is needed here.
void play_state_init() { (void)play_state(); }

void play_settings_reset(PlaySettings& s) {
  s.settings_word = 0;
  s.mode = 0;
  s.settings_word_b = 0;
  s.table_index = 0;
  std::fill(std::begin(s.settings_floats), std::end(s.settings_floats), 0.0f);
  s.settings_word_c = 0;
  s.start_count_a = 3;
  s.start_count_b = 3;
  s.settings_word_d = 0;
  // These points are not granted by default: start_points_on is cleared below, and
  // play_participants_setup hands them out only when it is set.
  s.start_points = 1000;
  s.points_b = 500;
  s.scale = 1.0f;
  s.enabled = 1;
  std::fill(std::begin(s.settings_bytes_a), std::end(s.settings_bytes_a), uint8_t(0));
  std::fill(std::begin(s.settings_bytes_b), std::end(s.settings_bytes_b), uint8_t(0));
  s.settings_word_e = 0;
  s.start_points_on = 0;
  s.settings_byte_c = 0;
  std::fill(std::begin(s.settings_words_f), std::end(s.settings_words_f), 0);
  s.settings_float_g = 0.0f;
}

// Leaves the fields of participant_clear_display alone, so the owner, display scales, stat_10 to
// stat_12 and score_c outlast this reset.
void participant_reset(ParticipantRecord& r, const PlayState& owner) {
  r.stocks = ParticipantStocks{};
  r.entry_count = 0;
  // Minus one marks an empty slot, since 0 is a real entry index.
  std::fill(std::begin(r.entry_index), std::end(r.entry_index), -1);
  r.id_count = 0;
  std::fill(std::begin(r.user_ids), std::end(r.user_ids), -1);
  r.score = 0;
  // Zero is only a placeholder: play_participants_setup copies the real counts from the settings,
  // so it has to run after the reset.
  r.start_count_a = r.start_count_b = 0;
  r.stat_1 = r.stat_2 = r.stat_3 = 0;
  r.score_alt = 0;
  r.score_b = 0;
  r.long_value = 0;
  r.stat_4 = r.stat_5 = r.stat_6 = 0;
  r.float_a = 0.0f;
  r.stat_7 = 0;
  r.float_b = 0.0f;
  r.stat_8 = 0;
  r.float_c = 0.0f;
  r.pending_points = 0;
  r.banked_points = 0;
  r.stat_9 = 0;
  r.float_d = 0.0f;
  r.flag_a = 1;
  r.stat_13 = 10;
  r.limit_a = r.limit_b = 100000;
  r.float_e = r.float_f = 0.0f;
  r.flag_b = r.flag_c = 0;
  r.stat_14 = r.stat_15 = r.stat_16 = 0;
  r.flag_d = 1;
  std::fill(std::begin(r.counters), std::end(r.counters), 0);
  std::fill(std::begin(r.type_kills), std::end(r.type_kills), 0);
  r.projectile_hit_count = 0;
  r.stat_17 = 0;
  r.stat_18 = 0;
  r.flag_e = 0;
  r.stat_19 = r.stat_20 = 0;
  r.float_g = pc::kRecordFloatG;
  r.stat_21 = 0;
  r.float_h = 0.0f;
  r.flag_f = 0;
  r.pause_count = r.tag_value = r.spawn_kind_value = 0;
  r.aux_score = 0;
  r.aux_flag = 0;
  r.marker_a = r.marker_b = r.ratio_numerator = r.mode5_count = r.time_override_set = 0;
  r.time_override = r.rate_value = r.meter_a = r.meter_b = 0.0f;
  r.extra_byte = 0;
  r.rival_passed = 0;
  r.banked_total = r.shot_gate_count = 0;
  r.power_shot_mark = 0;
  r.first_shot_time = 0.0f;
  r.crossing_count = r.zone_touches = 0;
  r.first_crossing_time = 0.0f;
  r.input_seen = 0;
  r.travel_distance = 0.0f;
  r.level = r.level_total = r.level_best = 1;
  // A networked record keeps the team its network set-up gave it.
  if (owner.participants.empty()) r.team = 0;
}

void participant_clear_display(ParticipantRecord& r) {
  std::fill(std::begin(r.display_scale), std::end(r.display_scale), 1.0f);
  r.owner = nullptr;
  r.stat_10 = r.stat_11 = r.stat_12 = 0;
  r.score_c = 0;
}

// Sets neither the slot keys nor record_index, which depend on the entry's position in the array;
// play_state_reset fills them in right after.
void play_entry_reset(PlayEntry& e, const PlayState& owner) {
  e.participant_link = nullptr;
  e.entry_float_a = pc::kEntryFloatA;
  e.start_position = Vec4{};
  // Point 0 of the play field is the start; without a field the entry starts at the origin.
  if (owner.play_field) kind_point_get(&e.start_position, owner.play_field, 0);
  std::fill(std::begin(e.floats_a), std::end(e.floats_a), 0.0f);
  e.flag_a = 1;
  e.entry_float_b = pc::kEntryFloatB;
  e.word_a = 0;
  e.flag_b = 0;
  e.float_c = 0.0f;
  e.entry_float_d = pc::kEntryFloatD;
  std::fill(std::begin(e.floats_b), std::end(e.floats_b), 0.0f);
  e.float_e = 1.0f;
  std::fill(std::begin(e.floats_c), std::end(e.floats_c), 0.0f);
  e.flags_c[0] = e.flags_c[1] = 0;
  std::fill(std::begin(e.floats_d), std::end(e.floats_d), 0.0f);
  e.user_id_a = e.user_id_b = -1;
  e.participant_index = 0;
  e.user_slot_a = e.user_slot_b = 0;
  e.value_a = 0;
  e.word_b = 1;
  e.entry_collected_total = e.entry_collected_best = 0;
  e.words_c[0] = e.words_c[1] = 0;
  e.respawn_timer = 0.0f;
  std::fill(std::begin(e.extra), std::end(e.extra), 0);
  // Needs start_position settled above, so that the follow stages begin at the start point and not
  // at an old place.
  for (Vec4& stage : e.follow_stages) stage = e.start_position;
  e.free_respawn = e.respawning = 0;
  e.time_alive = e.time_dead = 0.0f;
  e.spawn_value_a = e.spawn_value_b = 0;
}

void tally_array_clear(TallyArray& array) { std::fill(std::begin(array), std::end(array), 0u); }

void tally_block_clear(PlayState& state) {
  for (TallyArray& a : state.tallies) tally_array_clear(a);
}

void word_pair_init(WordPair& pair) { pair.first = pair.second = -1; }

void play_nop() {}

// Resets the records in the participants map but keeps the map and its keys, so networked
// participants survive into the play about to start.
void play_state_reset(PlayState& s) {
  for (WordPair& p : s.pairs) word_pair_init(p);
  for (int32_t i = 0; i < pc::kLocalPlayers; ++i) {
    PlayEntry& e = s.entries[i];
    play_entry_reset(e, s);
    // Entry i stands for record i and reads slot words i.
    e.slot_key_a = e.slot_key_b = e.record_index = i;
  }
  participant_reset(s.records[0], s);
  // With networked participants, records 1 to 3 are left as they are, because play_record_get then
  // answers record 0 for any index.
  if (s.participants.empty()) {
    for (int i = 1; i < pc::kLocalPlayers; ++i) participant_reset(s.records[i], s);
  }
  for (auto& [key, record] : s.participants) {
    if (record) participant_reset(*record, s);
  }
  s.state_flag_1 = 1;
  s.state_flag_2 = 0;
  s.state_flag_3 = 1;
  s.state_flag_4 = s.state_flag_5 = s.state_flag_6 = 0;
  s.state_flag_7 = s.state_flag_8 = 0;
  s.state_flag_9 = 0;
  s.play_continue_refused = 0;
  s.selection = -1;
  s.timer_a = s.timer_b = s.timer_c = s.timer_d = 0.0f;
  s.counter_a = 0;
  s.tuning_value = pc::kTuningValue;
  s.counter_b = s.counter_c = 0;
  // Both counts must be set again before play_participants_setup, whose loops over records and
  // entries do nothing at zero.
  s.entries_in_play = 0;
  s.records_in_play = 0;
  tally_block_clear(s);
  play_settings_reset(s.settings);
}

void play_state_reset_global() { play_state_reset(play_state()); }

// Answers 1 when the participants map has members, the same condition that makes play_record_get
// give record 0 for any index.
uint8_t play_single_record_test(const PlayState& state) { return state.participants.empty() ? 0 : 1; }

// The order of the tests matters: in networked play even index 7 gives record 0, while in local
// play 7 gives null and 2 gives the third record. Minus one means record 0 in both.
ParticipantRecord* play_record_get(PlayState& state, int32_t index) {
  if (index == -1 || !state.participants.empty()) return &state.records[0];
  if (index < 0 || index >= pc::kLocalPlayers) return nullptr;
  return &state.records[index];
}

// Unlike records, entries are never redirected: an index from 0 to 3 gets its own entry in
// networked play too.
PlayEntry* play_entry_get(PlayState& state, int32_t index) {
  if (index < 0 || index >= pc::kLocalPlayers) return nullptr;
  return &state.entries[index];
}

void play_entry_credit(PlayEntry* entry, int32_t n) {
  if (!entry) return;
  entry->entry_collected_total += n;
  // A reference, so adding to it changes the entry itself.
  int32_t& count = entry->entry_collected_count();
  count += n;
  // The best only rises. A count of 4 with a best of 6 and n of 3 makes both 7; a negative n
  // lowers the count and leaves the best.
  if (count > entry->entry_collected_best) entry->entry_collected_best = count;
  // A count of 1 means something was collected, so a total of 0 is lifted to match: count 2 and
  // total 1 with n of -1 would otherwise end with a total of 0.
  if (count == 1) {
    if (entry->entry_collected_total == 0) entry->entry_collected_total = 1;
    if (entry->entry_collected_best == 0) entry->entry_collected_best = 1;
  }
}

// Advances all four entries, whether or not they are in play.
void play_entry_fades_step(PlayState& state, float dt) {
  for (PlayEntry& e : state.entries) {
    e.entry_value_a() += dt;
    e.entry_value_b() += dt;
  }
}

// Answers 0 unless the pool is shared. The sum is kept in 64 bits and clamped at the end, so two
// pools of 2,000,000,000 give 2,147,483,647 and not a negative number.
int32_t team_pool_total(PlayState& state, int32_t team) {
  if (!script_game_vars.play_mode_shared_pool) return 0;
  int64_t total = 0;
  for (ParticipantRecord& r : state.records) {
    if (r.team == team) total += r.pool_count();
  }
  return total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : int32_t(total);
}

WordPair* play_pair_get(PlayState& state, int32_t index) {
  if (index < 0 || index >= pc::kLocalPlayers) return nullptr;
  return &state.pairs[index];
}

// Null means either an unknown key or a key whose record pointer is null; callers can't tell them
// apart.
ParticipantRecord* play_participant_find(PlayState& state, uint32_t key) {
  auto it = state.participants.find(key);
  return it == state.participants.end() ? nullptr : it->second;
}

// Counts the record's own pool, not the team's: carrying 5 with 20 in the pool gives 25 when the
// pool is shared and 5 when it isn't.
int32_t play_carried_available(PlayState& state, int32_t index) {
  ParticipantRecord* r = play_record_get(state, index);
  if (!r) return 0;
  ParticipantRecord& own = *r;
  const int64_t n = int64_t(own.carried_count()) + (script_game_vars.play_mode_shared_pool ? own.pool_count() : 0);
  return int32_t(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Moves what is carried into the pool and the running total: carried 5, pool 20 and total 30
// become 0, 25 and 35. The additions are unsigned so that an overflow wraps instead of being
// undefined.
void play_record_bank(ParticipantRecord* r) {
  if (!r) return;
  r->pool_count() = int32_t(uint32_t(r->pool_count()) + uint32_t(r->carried_count()));
  r->banked_total = int32_t(uint32_t(r->banked_total) + uint32_t(r->carried_count()));
  // Cleared last, as both sums above read it.
  r->carried_count() = 0;
}

namespace {

void take_start_counts(ParticipantRecord& r, const PlaySettings& s) {
  r.start_count_a = s.start_count_a;
  r.start_count_b = s.start_count_b;
  r.start_count_c = s.start_count_c;
}

void add_user_id(ParticipantRecord& r, int32_t id) {
  // Four ids at most; this also keeps a bad count from indexing outside the array.
  if (r.id_count < 0 || r.id_count > 3) return;
  for (int i = 0; i < r.id_count; ++i) {
    if (r.user_ids[i] == id) return;
  }
  r.user_ids[r.id_count++] = id;
}

// The counts come from game flow and the session layer; only four local
// records and entries exist.
int32_t clamp_local(int32_t n) { return std::clamp(n, 0, pc::kLocalPlayers); }

}  // namespace

// Expects freshly reset records: entries are appended to each record's list, so a second run
// without a reset would list them twice.
void play_participants_setup(PlayState& s) {
  const int32_t records = clamp_local(s.records_in_play);
  for (int32_t i = 0; i < records; ++i) {
    if (ParticipantRecord* r = play_record_get(s, i)) take_start_counts(*r, s.settings);
  }
  const int32_t entries = clamp_local(s.entries_in_play);
  for (int32_t d = 0; d < entries; ++d) {
    PlayEntry& e = s.entries[d];
    // Several entries may share one record: entries 0 and 1 on record 0 leave it with an
    // entry_count of 2 and the indices 0 and 1.
    ParticipantRecord* r = play_record_get(s, e.participant_index);
    if (!r) continue;
    if (r->entry_count >= 0 && r->entry_count < 4) r->entry_index[r->entry_count++] = d;
    // Assigned, not added, so a record shared by two entries gets the starting points once.
    if (s.settings.start_points_on) r->pending_points = s.settings.start_points;
    add_user_id(*r, e.user_id_a);
    add_user_id(*r, e.user_id_b);
  }
  // Networked records take just the starting counts; the entries above are never linked to them.
  for (auto& [key, record] : s.participants) {
    if (record) take_start_counts(*record, s.settings);
  }
  // A local team match has no network to hand out teams: the joined
  // players take the two teams in turn, in join order.
  if (s.participants.empty() && script_game_vars.game_mode == pc::kTeamPlayMode)
    for (int32_t d = 0; d < entries; ++d)
      if (ParticipantRecord* r = play_record_get(s, s.entries[d].record_index)) r->team = d & 1;
}

// Must follow play_state_reset_global, which would wipe the links and counts made here.
void play_participants_setup() { play_participants_setup(play_state()); }

}  // namespace vantor

// The record of the game in play: score tables, kill tallies, play settings,
// the play field, the networked participants, four local participant records
// and four player entries. A game is networked exactly when the participant
// map is not empty.
#pragma once

#include <cstdint>
#include <map>

#include "entities/participants/participant_records.h"
#include "game/play/play_constants.h"
#include "game/scoring/score_tables.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class Participant;
class ShapedKind;
class SharedObject;

struct PlaySettings {
  int32_t settings_word = 0;
  int32_t mode = 0;  // 7: team totals use score_alt
  int32_t settings_word_b = 0;
  int32_t table_index = 0;
  float settings_floats[3] = {};
  int32_t settings_word_c = 0;
  int32_t start_count_a = 3;
  int32_t start_count_b = 3;
  int32_t settings_word_d = 0;
  int32_t start_points = 1000;
  int32_t points_b = 500;
  float scale = 1.0f;
  uint8_t enabled = 1;
  uint8_t settings_bytes_a[5] = {};
  uint8_t kept_bytes_a[2] = {};
  int32_t kept_word_a = 0;
  int32_t start_count_c = 0;
  uint8_t settings_bytes_b[2] = {};
  uint8_t kept_bytes_b[2] = {};
  int32_t settings_word_e = 0;
  uint8_t start_points_on = 0;
  uint8_t banked_points_on = 0;
  uint8_t settings_byte_c = 0;
  uint8_t kept_byte_c = 0;
  int32_t settings_words_f[3] = {};
  float settings_float_g = 0.0f;

  // What the kill booking reads: the game mode (0 to 7), the mode-2 value
  // and its limit, the milestone-disable word (0x1 A, 0x2 B), the popup
  // suppress byte, and the accumulate byte with its divisor.
  int32_t& game_mode() { return mode; }
  float& mode2_value() { return settings_floats[0]; }
  float& mode2_limit() { return settings_floats[1]; }
  int32_t& milestone_disable() { return settings_word_b; }
  uint8_t& popup_suppress() { return settings_bytes_a[0]; }
  uint8_t& accumulate() { return settings_bytes_a[1]; }
  int32_t& accumulate_divisor() { return settings_word_c; }
};

struct ParticipantRecord {
  int32_t entry_count = 0;
  int32_t entry_index[4] = {-1, -1, -1, -1};
  int32_t id_count = 0;
  int32_t user_ids[4] = {-1, -1, -1, -1};
  int64_t score = 0;
  int32_t start_count_a = 0;
  int32_t start_count_b = 0;
  int32_t stat_1 = 0, stat_2 = 0, stat_3 = 0;
  int32_t score_alt = 0;
  int64_t score_b = 0;
  int32_t stat_4 = 0, stat_5 = 0, stat_6 = 0;
  float float_a = 0.0f;
  int32_t stat_7 = 0;
  float float_b = 0.0f;
  int32_t stat_8 = 0;
  float float_c = 0.0f;
  int32_t pending_points = 0;
  int32_t banked_points = 0;
  int32_t stat_9 = 0;
  int32_t level_total = 1;
  int32_t level_best = 1;
  int32_t stat_10 = 0, stat_11 = 0, stat_12 = 0;
  int64_t score_c = 0;
  float float_d = 0.0f;
  int32_t level = 1;
  uint8_t flag_a = 1;
  int32_t stat_13 = 10;
  int64_t limit_a = 100000;
  int64_t limit_b = 100000;
  float float_e = 0.0f, float_f = 0.0f;
  uint8_t flag_b = 0, flag_c = 0;
  int32_t stat_14 = 0, stat_15 = 0, stat_16 = 0;
  uint8_t flag_d = 1;
  int32_t start_count_c = 0;
  // The first three are level2, level2_total and level2_best.
  int32_t counters[play_constants::kRecordCounters] = {};
  uint32_t kept_words_a[30] = {};
  float display_scale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t team = 0;  // -1 when bound to a network owner
  uint32_t kept_words_b[16] = {};
  int32_t stat_17 = 0;
  int64_t stat_18 = 0;
  uint8_t flag_e = 0;
  int32_t stat_19 = 0, stat_20 = 0;
  float float_g = play_constants::kRecordFloatG;
  int32_t stat_21 = 0;
  float float_h = 0.0f;
  SharedObject* owner = nullptr;
  uint8_t flag_f = 0;
  // Kills by the killed entity's type number; 0 at reset.
  int32_t type_kills[play_constants::kTallyKinds] = {};
  // Shots of this machine's participants that touched something.
  int32_t projectile_hit_count = 0;
  // The session member's display name, zero-padded (empty off line).
  char name[64] = {};

  // The kill booking's fields: the two milestone stocks (the first is the
  // lives) with their thresholds and highlight floats, the kill counter and
  // the accumulated points.
  int32_t& stock_a() { return start_count_a; }
  int32_t& stock_b() { return start_count_b; }
  int64_t& threshold_a() { return limit_a; }
  int64_t& threshold_b() { return limit_b; }
  float& milestone_float_a() { return float_e; }
  float& milestone_float_b() { return float_f; }
  int32_t& kill_count() { return stat_1; }
  int32_t kill_count() const { return stat_1; }
  float& points_accumulator() { return float_a; }
  // What the play's rules and results keep of a participant; 0 at reset.
  int32_t pause_count = 0;  // raised by one on every pause
  int32_t tag_value = 0;
  int32_t spawn_kind_value = 0;
  int64_t aux_score = 0;
  uint8_t aux_flag = 0;
  int32_t marker_a = 0;
  int32_t marker_b = 0;
  int32_t ratio_numerator = 0;
  int32_t mode5_count = 0;
  int32_t time_override_set = 0;
  float time_override = 0.0f;
  float rate_value = 0.0f;
  float meter_a = 0.0f;
  float meter_b = 0.0f;
  uint8_t extra_byte = 0;
  // Set by the HUD once the own score passed a rival's record.
  uint8_t rival_passed = 0;
  // The colour of the HUD's totals label over the lowest target.
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  // The shots: the carried items banked into the pool, the mark of a shot
  // under a power-up, shots fired and the time of the first.
  int32_t banked_total = 0;
  uint8_t power_shot_mark = 0;
  int32_t shot_gate_count = 0;
  float first_shot_time = 0.0f;
  // The tethers the participant crossed, the play time of the first, and
  // the script zones it touched.
  int32_t crossing_count = 0;
  float first_crossing_time = 0.0f;
  int32_t zone_touches = 0;
  // Set once the local controls gave a stick input; the distance the local
  // participants travelled.
  uint8_t input_seen = 0;
  float travel_distance = 0.0f;
  // What the participant's actions, handlers and events keep.
  ParticipantStocks stocks;

  // The participant's team fields: the colour its participant shows and the
  // mark that the owner left.
  Vec4& team_colour() { return colour; }
  uint8_t& left_flag() { return flag_f; }
  // The owning peer's session member (its shared part), null without one.
  SharedObject* session_member() const { return owner; }
  // The collected count (with its total and best) is the level; the
  // milestone its next message; the team-action charge.
  int32_t& collected_count() { return level; }
  int32_t& collect_milestone() { return stat_13; }
  float& scale_value() { return float_d; }
  // The team matches' outcomes and the scores they added up, kept across
  // resets.
  int32_t& wins() { return stat_10; }
  int32_t& draws() { return stat_11; }
  int32_t& losses() { return stat_12; }
  int64_t& score_total() { return score_c; }
  // The lives are the first start count.
  int32_t& lives() { return start_count_a; }
  int32_t& level2() { return counters[0]; }
  int32_t& level2_total() { return counters[1]; }
  int32_t& level2_best() { return counters[2]; }
  // The participant's defeats and hits: the carried items with the team
  // pool word after them, the defeat count, the score at the first defeat,
  // the defeated mark, and the absorbed hits with the kills they earned.
  int32_t& carried_count() { return stat_2; }
  int32_t& pool_count() { return stat_3; }
  int32_t& defeat_count() { return stat_4; }
  int64_t& score_at_first_defeat() { return stat_18; }
  uint8_t& defeated_mark() { return flag_b; }
  uint8_t& hit_absorbed() { return flag_c; }
  int32_t& absorb_kills() { return stat_5; }
  // What the scripts read and write: the tally, the long value with its
  // tag, the index, word and float values, the two participant values and
  // the two counters.
  int64_t long_value = 0;
  int32_t& tally() { return stat_14; }
  int32_t& long_value_tag() { return stat_15; }
  int32_t& index_value() { return stat_16; }
  int32_t& word_value() { return stat_17; }
  // What the flagged play mode shows of the own record: the current, full
  // and warning values of its meter and its entity kind.
  float& ratio_current() { return meter_a; }
  float& ratio_full() { return meter_b; }
  float& ratio_warning() { return rate_value; }
  int32_t& ratio_kind() { return spawn_kind_value; }
  float& float_value() { return float_e; }
  int32_t& participant_value_a() { return stat_19; }
  int32_t& participant_value_b() { return stat_20; }
  int32_t& counter_1() { return stat_21; }
  int32_t& counter_2() { return stat_9; }
};

struct PlayEntry {
  // The entry's live participant object; null when it has none.
  Participant* participant_link = nullptr;
  float entry_float_a = play_constants::kEntryFloatA;
  Vec4 start_position;
  // Kept across resets: the facing of the entry's place, then four more.
  Vec4 spawn_facing;
  float kept_floats[4] = {};
  float floats_a[12] = {};
  uint8_t flag_a = 1;
  float entry_float_b = play_constants::kEntryFloatB;
  int32_t word_a = 0;
  uint8_t flag_b = 0;
  float float_c = 0.0f;
  float entry_float_d = play_constants::kEntryFloatD;
  float floats_b[3] = {};
  float float_e = 1.0f;
  float floats_c[4] = {};
  uint8_t flags_c[2] = {};
  float floats_d[6] = {};
  int32_t user_id_a = -1;
  int32_t user_id_b = -1;
  int32_t participant_index = 0;
  int32_t user_slot_a = 0;
  int32_t user_slot_b = 0;
  int64_t value_a = 0;
  int32_t word_b = 1;
  int32_t words_c[2] = {};
  int32_t kept_word = 0;
  // The respawn's fields: the timer, the values a respawned participant
  // takes, the camera's three smoothing stages, the free respawn, the times
  // with and without a participant, the keys of two slot words, the record
  // and two values the request carries. A request made and not yet answered
  // by a participant marks the entry respawning: it is not decided again.
  float respawn_timer = 0.0f;
  int32_t extra[4] = {};
  Vec4 follow_stages[3];
  uint8_t free_respawn = 0;
  uint8_t respawning = 0;
  float time_alive = 0.0f;
  float time_dead = 0.0f;
  int32_t slot_key_a = 0;
  int32_t slot_key_b = 0;
  int32_t record_index = 0;
  int32_t spawn_value_a = 0;
  int32_t spawn_value_b = 0;
  // The entry's collected total and best, beside its count.
  int32_t entry_collected_total = 0;
  int32_t entry_collected_best = 0;

  // The place the entry's participant appears at.
  Vec4& spawn_position() { return start_position; }

  // The kill booking's fields: whether the entry is in play, the count that
  // the type-24 points read, and the entry's score.
  uint8_t& present() { return flag_b; }
  // The participant's fields: its two values, its collected count, the
  // place and facing it left from (the first eight floats) and the fire
  // sound's variant.
  float& entry_value_a() { return entry_float_a; }
  float& entry_value_b() { return entry_float_b; }
  // The value the scripts set on every entry at once.
  float& entry_value() { return entry_float_d; }
  int32_t& entry_collected_count() { return word_b; }
  float* exit_position() { return floats_a; }
  float* exit_direction() { return floats_a + 4; }
  int32_t& sound_variant() { return words_c[0]; }
  // The chain of quick tether crossings: its count (which the type-24
  // points also read) and the play time of its last crossing.
  int32_t& chain_count() { return word_a; }
  float& chain_time() { return floats_b[0]; }
  int64_t& entry_score() { return value_a; }
  // Where and when its participant was defeated.
  float& defeat_stamp() { return float_c; }
  float* defeat_position() { return floats_c; }
  float* defeat_direction() { return floats_d; }
};

struct WordPair {
  int32_t first = -1;
  int32_t second = -1;
};

using TallyArray = uint32_t[play_constants::kTallyKinds];

// Construction gives the empty maps, the fresh session table and the
// play-field words; play_state_reset gives the rest before every game.
struct PlayState {
  ScoreTableMap score_tables;
  ScoreTable session_scores;
  // By killer index 0..3, then every kill; each by the killed kind.
  uint32_t tallies[play_constants::kTallyArrays][play_constants::kTallyKinds] = {};
  float timer_a = 0.0f;
  int32_t flow_word = 0;
  float timer_b = 0.0f;
  uint8_t state_flag_1 = 1, state_flag_2 = 0, state_flag_3 = 1;
  uint8_t state_flag_4 = 0, state_flag_5 = 0, state_flag_6 = 0;
  int32_t selection = -1;
  uint8_t state_flag_7 = 0, state_flag_8 = 0;
  int32_t counter_a = 0;
  float timer_c = 0.0f;
  float tuning_value = play_constants::kTuningValue;
  int32_t counter_b = 0;
  int32_t counter_c = 0;
  // The play entries and participant records in use: the one count that
  // the play start sets and the participants, the camera and the rounds read.
  int32_t entries_in_play = 0;
  int32_t records_in_play = 0;
  PlaySettings settings;
  // Set by the play-field build of a single-record play: a join keeps the
  // place its message carries.
  uint8_t field_name_flag = 0;
  int32_t field_word_a = 0;
  int32_t field_limit = 15;
  ShapedKind* play_field = nullptr;
  // Networked participants by key; the records are not owned.
  std::map<uint32_t, ParticipantRecord*> participants;
  float timer_d = 0.0f;
  uint8_t state_flag_9 = 0;
  // Set when the player declines the continue offer: the failed round ends.
  uint8_t play_continue_refused = 0;
  ParticipantRecord records[play_constants::kLocalPlayers];
  WordPair pairs[play_constants::kLocalPlayers];
  PlayEntry entries[play_constants::kLocalPlayers];

  // The flagged play mode: while set, the match HUD shows the own record's
  // ratio of its current to its full value and the name of its kind.
  uint8_t& flagged_mode() { return state_flag_9; }
  uint8_t& placement() { return field_name_flag; }
  uint8_t placement() const { return field_name_flag; }
};

// The program-wide play state, built by the start-up table (or on first use)
// and released by its exit thunk.
PlayState& play_state();
void play_state_init();

void play_state_reset(PlayState& state);
void play_state_reset_global();
// Resets one record; the team is cleared only in a local game of the owner.
void participant_reset(ParticipantRecord& record, const PlayState& owner = play_state());
void participant_clear_display(ParticipantRecord& record);
// Resets one entry; the start position is point 0 of the owner's play field.
void play_entry_reset(PlayEntry& entry, const PlayState& owner = play_state());
void play_settings_reset(PlaySettings& settings);
void tally_array_clear(TallyArray& array);
void tally_block_clear(PlayState& state);
void word_pair_init(WordPair& pair);
void play_nop();

uint8_t play_single_record_test(const PlayState& state);
// Record 0 for index -1 or a networked game, else record index; null for an
// index outside 0..3.
ParticipantRecord* play_record_get(PlayState& state, int32_t index);
// Null for an index outside 0..3.
PlayEntry* play_entry_get(PlayState& state, int32_t index);
// Credits n collected to the entry: its count, total and best.
void play_entry_credit(PlayEntry* entry, int32_t n);
// The fade times of every entry run on by the step: the game camera weighs
// an entry's participant by the time since it was made (entry_value_a), its
// last place by the time since it went (entry_value_b).
void play_entry_fades_step(PlayState& state, float dt);
// The pool total of the team's local records in shared-pool mode; 0 otherwise.
int32_t team_pool_total(PlayState& state, int32_t team);
WordPair* play_pair_get(PlayState& state, int32_t index);
ParticipantRecord* play_participant_find(PlayState& state, uint32_t key);
// The record's carried count plus, in shared-pool modes, its team's pool.
int32_t play_carried_available(PlayState& state, int32_t index);
// The pool and the banked total gain the carried count, which becomes 0.
void play_record_bank(ParticipantRecord* record);
void play_participants_setup(PlayState& state);
void play_participants_setup();

}  // namespace vantor

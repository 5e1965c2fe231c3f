// The counter kinds of award progress and their mean. The statistics'
// change tests answer yes in this game, so every kind evaluates each time.
#include "game/flow/award_progress.h"

#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_tables.h"
#include "game/data/data_params.h"
#include "game/flow/constants.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"

namespace vantor {

namespace fc = flow_constants;

namespace {


// A counter of the slot's lifetime statistics; 0 without a record.
uint32_t stat(int32_t slot, size_t offset) {
  const PlayerRecord* r = player_record_of_slot(slot);
  return r ? stats_word(r->at(rec::statistics), offset) : 0;
}

// Element i of a counter array of n; false outside it.
bool stat_at(int32_t slot, size_t array, int32_t n, int32_t i, uint32_t* out) {
  // Tested before the index is widened: an i of -1 would wrap around to the four bytes before the
  // array.
  if (i < 0 || i >= n) return false;
  *out = stat(slot, array + 4 * size_t(i));
  // True for a valid index even without a record; the value is then 0.
  return true;
}

// n / t: both exactly to double, each rounded to single precision.
float ratio(double n, double t) { return float(n) / float(t); }

// The target is compared as unsigned but divides as signed.
float capped_by_count_unsigned(uint32_t n, int32_t t) {
  // A target of 0 never reaches the division, since no unsigned n is below 0, and counts as
  // complete. With a target of 10, 4 gives 0.4 and 10 gives 1.0.
  return n < uint32_t(t) ? ratio(double(n), double(t)) : 1.0f;
}
float capped_by_count_signed(int32_t n, int32_t t) { return n < t ? ratio(double(n), double(t)) : 1.0f; }
float capped_by_value(double n, double t) {
  const float r = ratio(n, t);
  // The order of the comparison matters: it is false for a NaN ratio, so 0 / 0 ends as 1.0.
  // guarded() keeps such targets away from here.
  return 1.0f > r ? r : 1.0f;
}
// Guarded: a non-positive target gives 0.0.
float guarded(uint32_t n, int32_t t) { return t <= 0 ? 0.0f : capped_by_value(double(n), double(t)); }
// Element i of a counter array, guarded; 0.0 outside the array.
float guarded_at(int32_t slot, size_t array, int32_t n, int32_t i, int32_t t) {
  uint32_t v = 0;
  return stat_at(slot, array, n, i, &v) ? guarded(v, t) : 0.0f;
}

}  // namespace

float ProfileEntriesDoneProgress::progress(int32_t slot) const {
  const PlayerRecord* r = player_record_of_slot(slot);
  const int32_t n = r ? int32_t(profile_entries_ready_count(*r)) : 0;
  // The full count answers an exact 1.0, so completion does not hang on how the product with the
  // factor rounds.
  if (target == -1) return n == kProfileEntries ? 1.0f : float(n) * fc::kProfileDoneFactor;
  return capped_by_count_signed(n, target);
}

float ProfileEntriesReachingProgress::progress(int32_t slot) const {
  const PlayerRecord* r = player_record_of_slot(slot);
  // Without a record the count is 0, which still completes a target of 0 or less.
  return capped_by_count_signed(r ? int32_t(profile_entries_ready_at_level(*r, minimum)) : 0, target);
}

float StatCountAProgress::progress(int32_t slot) const {
  return capped_by_count_unsigned(stat(slot, stat_off::uses_a), target);
}
float StatCountBProgress::progress(int32_t slot) const {
  return capped_by_count_unsigned(stat(slot, stat_off::uses_b), target);
}

float PlaySummaryProgress::progress(int32_t) const {
  const PlayResults* r = last_play_results_get();
  // The slot plays no part, as the last play's results are fetched without one; before there are
  // results the count is 0.
  return capped_by_count_unsigned(r ? uint32_t(r->stat_summary) : 0, target);
}

float TableTierCountProgress::progress(int32_t slot) const {
  // Only the ten progress tables are counted: another index reads nothing
  // and completes nothing, whatever the target.
  if (table < 0 || table >= kProgressTables) return 0.0f;
  const PlayResults* results = last_play_results_get();
  PlayerRecord* record = player_record_of_slot(slot);
  uint32_t n = 0;
  if (results && record) {
    const uint32_t t = uint32_t(table);
    // The record numbers its tiers the other way round: low is tier 3 and top is tier 1. The count
    // is read only if the last play itself reached the tier, so with 3 entries and a target of 5
    // the answer is 0.6 after such a play and 0.0 after another.
    if (tier == 0 && results->tier_low) n = progress_table_count_tier3(*record, t);
    if (tier == 1 && results->tier_middle) n = progress_table_count_tier2(*record, t);
    if (tier == 2 && results->tier_top) n = progress_table_count_tier1(*record, t);
  }
  // A target of 0 is met by any n, so the division never sees it.
  return n >= target ? 1.0f : ratio(double(n), double(target));
}

float PlayTagProgress::progress(int32_t) const {
  const PlayResults* r = last_play_results_get();
  // Only a play of table 0 brings its tag value; any other counts as 0. The result is all or
  // nothing, with no partial progress.
  const uint32_t n = r && r->table_kind == 0 ? uint32_t(r->tag_value_copy) : 0;
  return n >= target ? 1.0f : 0.0f;
}

float StatCountCProgress::progress(int32_t slot) const {
  return capped_by_count_unsigned(stat(slot, stat_off::tally_c), target);
}

float RecordTallyProgress::progress(int32_t slot) const {
  const PlayerRecord* r = player_record_of_slot(slot);
  return capped_by_value(double(r ? r->u32(rec::play_counter) : 0), double(target));
}

// This kind and the next three differ only in the counter array and its length. A bad index or a
// target of 0 or less gives 0.0 instead of completing.
float KillsByGroupProgress::progress(int32_t slot) const {
  return guarded_at(slot, stat_off::kills_by_kind, kStatsKinds, index, target);
}
float GroupCountBProgress::progress(int32_t slot) const {
  return guarded_at(slot, stat_off::deaths_by_kind, kStatsKinds, index, target);
}
float ScriptCounterProgress::progress(int32_t slot) const {
  return guarded_at(slot, stat_off::script_tallies, kStatsScriptTallies, index, target);
}
float MatchWinsProgress::progress(int32_t slot) const {
  return guarded_at(slot, stat_off::play_item_tallies_a, kStatsPlayItems, index, target);
}
float MatchZeroAuxProgress::progress(int32_t slot) const {
  uint32_t n = 0;
  if (!stat_at(slot, stat_off::play_item_tallies_b, kStatsPlayItems, index, &n)) return 0.0f;
  // There is no target: the counter is a whole number, so 0 gives 0.0 and the first tally already
  // completes.
  const float v = float(n);
  return v >= 1.0f ? 1.0f : v;
}

float RankProgress::progress(int32_t slot) const {
  if (target <= 0) return 0.0f;
  const PlayerRecord* r = player_record_of_slot(slot);
  // Progress is measured in the key that the rank points select, not in the points: key 3 against
  // target 4 gives 0.75.
  const int32_t key = r ? params_pick_threshold_key(r->i32(rec::rank_points)) : 0;
  if (key <= 0) return 0.0f;
  return capped_by_value(double(key), double(target));
}

float TopTierShareProgress::progress(int32_t slot) const {
  const PlayResults* results = last_play_results_get();
  // The last play only opens the gate; the share itself comes from the record's entries for table
  // 1.
  if (!results || results->table_kind != 1 || !results->tier_top) return 0.0f;
  const ParamsTable* t = params_table_get(1);
  PlayerRecord* record = player_record_of_slot(slot);
  if (!t || !record) return 0.0f;
  const uint32_t x = t->item_vector.size();
  uint32_t s = 0;
  for (uint32_t i = 0; i < x; ++i)
    if (progress_entry_tier1(*record, 1, int32_t(i))) ++s;
  // Must come before the equality test, or an empty table (0 == 0) would count as complete.
  if (x == 0) return 0.0f;
  if (s == x) return 1.0f;
  return capped_by_value(double(s), double(x));
}

float StatCountDProgress::progress(int32_t slot) const {
  return capped_by_value(double(stat(slot, stat_off::tally_d)), double(target));
}
float StatCountEProgress::progress(int32_t slot) const { return guarded(stat(slot, stat_off::tally_e), target); }

float MarkerFlagProgress::progress(int32_t slot) const {
  const PlayerRecord* r = player_record_of_slot(slot);
  // The flag is a single byte of the statistics block, and any nonzero value counts.
  return r && r->at(rec::statistics)[stat_off::sticky_flag] != 0 ? 1.0f : 0.0f;
}

float PlayValueRatioProgress::progress(int32_t) const {
  const PlayResults* r = last_play_results_get();
  // Written as a negated comparison so that a NaN value also gives 0.0.
  if (!r || !(r->flow2_value > 0.0f)) return 0.0f;
  const float q = r->flow2_value / target;
  // The value is above 0 here, so a target of 0 divides to infinity and is capped to 1.0.
  return 1.0f > q ? q : 1.0f;
}

float MeanProgress::progress(int32_t slot) const {
  // An empty composite would divide 0.0 by 0 and count as complete.
  if (child_count <= 0 || !children) return 0.0f;
  float sum = 0.0f;
  for (int32_t i = 0; i < child_count; ++i)
    if (children[i]) sum = sum + children[i]->progress(slot);
  // Null children add nothing but stay in the divisor: one child at 1.0 beside a null one gives
  // 0.5, so such a mean cannot complete.
  return sum / float(child_count);
}

}  // namespace vantor

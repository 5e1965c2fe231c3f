// The level-bound kinds of award progress: each judges the last single
// play, when it was of the kind's level, by one result.
#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "game/data/data_params.h"
#include "game/flow/award_progress.h"
#include "game/flow/constants.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"

namespace vantor {

namespace fc = flow_constants;

namespace {

// Where a level stands in the parameter tables.
struct LevelPlace {
  int32_t table = -1;
  int32_t entry = -1;
};

// The level's place; none when its handle does not resolve or its key is
// in no table.
bool level_place(const DataHandle& level, LevelPlace* out) {
  if (!data_handle_resolve(level)) return false;
  DataHandle found;
  params_table_find_by_id(&found, data_handle_block_id(level), &out->table, &out->entry);
  return out->table != -1 && out->entry != -1;
}

// The last play's results when they were of the place.
const PlayResults* play_of(const LevelPlace& p) {
  const PlayResults* r = last_play_results_get();
  return r && r->table_kind == p.table && r->entry_id == p.entry ? r : nullptr;
}

// The last play of the level, or null (also for a level that does not place).
const PlayResults* level_play(const DataHandle& level, LevelPlace* place) {
  return level_place(level, place) ? play_of(*place) : nullptr;
}

float yes(bool b) { return b ? 1.0f : 0.0f; }


}  // namespace

float LevelScoreProgress::progress(int32_t) const {
  // Without a level any play of table 0 counts.
  if (!data_handle_resolve(level)) {
    const PlayResults* r = last_play_results_get();
    const int64_t v = r && r->table_kind == 0 ? r->final_score : 0;
    return yes(uint64_t(v) >= threshold);
  }
  LevelPlace p;
  if (!level_place(level, &p)) return 0.0f;
  const PlayResults* r = play_of(p);
  return yes(uint64_t(r ? r->final_score : 0) >= threshold);
}

float LevelPassedProgress::progress(int32_t) const {
  const auto* data = static_cast<const uint8_t*>(data_handle_resolve(level));
  if (!data || !data[fc::kLevelPassableByte]) return 0.0f;
  LevelPlace p;
  const PlayResults* r = level_play(level, &p);
  return yes(r && r->passed);
}

float LevelTierProgress::progress(int32_t) const {
  LevelPlace p;
  const PlayResults* r = level_play(level, &p);
  if (!r) return 0.0f;
  switch (tier) {
    case 0: return yes(r->tier_low);
    case 1: return yes(r->tier_middle);
    case 2: return yes(r->tier_top);
    default: return 0.0f;
  }
}

float LevelNoAuxProgress::progress(int32_t) const {
  LevelPlace p;
  const PlayResults* r = level_play(level, &p);
  if (!r) return 0.0f;
  return yes(!r->aux_count_above_one && (p.table != 0 || r->passed));
}

float LevelNoMarkerProgress::progress(int32_t) const {
  LevelPlace p;
  const PlayResults* r = level_play(level, &p);
  return yes(r && r->passed && !r->any_marker);
}

float LevelScoreAProgress::progress(int32_t) const {
  LevelPlace p;
  if (!level_place(level, &p)) return 0.0f;
  const PlayResults* r = play_of(p);
  return yes(uint64_t(r ? r->score_a : 0) >= threshold);
}

float LevelNoAuxFlagProgress::progress(int32_t) const {
  LevelPlace p;
  const PlayResults* r = level_play(level, &p);
  if (!r) return 0.0f;
  return yes(!r->aux_flag_copy && (p.table != 0 || r->passed));
}

float LevelEntryValueProgress::progress(int32_t slot) const {
  LevelPlace p;
  if (!level_place(level, &p)) return 0.0f;
  PlayerRecord* record = player_record_of_slot(slot);
  float v = 0.0f;
  if (record && progress_entry_flag3(*record, uint32_t(p.table), p.entry))
    v = progress_entry_ratio_b(*record, uint32_t(p.table), p.entry);
  return yes(v > threshold);
}

float LevelTimeProgress::progress(int32_t) const {
  LevelPlace p;
  if (!level_place(level, &p)) return 0.0f;
  const PlayResults* r = play_of(p);
  return yes((r ? r->time_value : 0.0f) > threshold);
}

float LevelRateProgress::progress(int32_t) const {
  LevelPlace p;
  if (!level_place(level, &p)) return 0.0f;
  const PlayResults* r = play_of(p);
  const float v = r && (p.table != 0 || r->passed) ? r->rate_value : 0.0f;
  return yes(v > threshold);
}

float LevelScoreBProgress::progress(int32_t) const {
  LevelPlace p;
  if (!level_place(level, &p)) return 0.0f;
  const PlayResults* r = play_of(p);
  const int64_t v = r && (p.table != 0 || r->passed) ? r->score_b : 0;
  return yes(uint64_t(v) > threshold);
}

}  // namespace vantor

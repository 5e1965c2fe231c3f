/*
 * Runs the installed or loaded awards against a player's record. award_check_flag_clear opens a
 * step, record changes raise the flag, and award_check_step then evaluates slot 0;
 * player_award_lines_collect evaluates at once without asking the flag. Both send the reward rows
 * into the shared pending_result_lines.
 */
#include "game/flow/award_check.h"

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "game/data/award_records.h"
#include "game/flow/award_progress.h"

namespace vantor {

namespace {

AwardSet* g_award_set = nullptr;

}  // namespace

const AwardSet* award_set_in_use() { return g_award_set ? g_award_set : award_set_loaded(); }
AwardSet* award_set_installed() { return g_award_set; }
// Keeps only the pointer, so the set must outlive its use; null switches back to the loaded set.
void award_set_install(AwardSet* set) { g_award_set = set; }

float award_evaluate(const Award* award, int32_t slot, uint32_t award_id, RewardRowList* rows) {
  PlayerRecord* record = player_record_of_slot(slot);
  if (!award || !record) return 0.0f;
  const float p = award->provider ? award->provider->progress(slot) : 0.0f;
  // Runs before the action test, so an award without a reward still has its progress stored.
  const int grown = fraction_record(*record, award_id, p);
  if (!award->action) return p;
  if (!(p < 1.0f)) {
    award->action->grant(slot, rows);
  } else if (award->notify_progress && grown == 1) {
    award->action->progressed(slot);
  }
  return p;
}

void award_set_evaluate(const AwardSet* set, int32_t slot, RewardRowList* rows) {
  const PlayerRecord* record = player_record_of_slot(slot);
  if (!set || !record) return;
  for (size_t i = 0; i < set->until_complete.size(); ++i) {
    const Award* award = set->until_complete[i];
    const uint32_t id = award ? award->id : 0;
    if (!fraction_complete(*record, id)) award_evaluate(award, slot, id, rows);
  }
  for (size_t i = 0; i < set->always.size(); ++i) {
    const Award* award = set->always[i];
    // No completion test here, so a reward at full progress is granted again on every pass.
    award_evaluate(award, slot, award ? award->id : 0, rows);
  }
}

void player_award_lines_collect(int32_t slot) {
  if (const AwardSet* set = award_set_in_use()) award_set_evaluate(set, slot < 0 ? 0 : slot, &pending_result_lines());
}

// The award-check flag is the records' stats_changed.
void award_check_flag_clear() { stats_changed_clear(); }

void award_check_step(int32_t) {
  if (!stats_changed()) return;
  if (const AwardSet* set = award_set_in_use()) award_set_evaluate(set, 0, &pending_result_lines());
}

}  // namespace vantor

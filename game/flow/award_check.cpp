#include "game/flow/award_check.h"

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"

namespace vantor {

namespace {

AwardSet* g_award_set = nullptr;

PlayerRecord* slot_record(int32_t slot) {
  PlayerRecordSet* set = player_record_set();
  if (!set || slot < 0 || slot >= kRecordSlots) return nullptr;
  return &set->records[size_t(slot)];
}

}  // namespace

AwardSet* award_set_installed() { return g_award_set; }
void award_set_install(AwardSet* set) { g_award_set = set; }

void award_evaluate(const Award* award, int32_t slot, uint32_t award_id, RewardRowList* rows) {
  // pending: the award providers and the award set's data form come with
  // the awards; until then the progress is the one the record holds.
  const PlayerRecord* record = slot_record(slot);
  if (!award || !award->action || !record) return;
  if (fraction_complete(*record, award_id)) award->action->grant(slot, rows);
}

void award_set_evaluate(const AwardSet* set, int32_t slot, RewardRowList* rows) {
  const PlayerRecord* record = slot_record(slot);
  if (!set || !record) return;
  for (size_t i = 0; i < set->until_complete.size(); ++i) {
    const Award* award = set->until_complete[i];
    const uint32_t id = award ? award->id : 0;
    if (!fraction_complete(*record, id)) award_evaluate(award, slot, id, rows);
  }
  for (size_t i = 0; i < set->always.size(); ++i) {
    const Award* award = set->always[i];
    award_evaluate(award, slot, award ? award->id : 0, rows);
  }
}

void player_award_lines_collect(int32_t slot) {
  if (const AwardSet* set = award_set_installed()) award_set_evaluate(set, slot < 0 ? 0 : slot, &pending_result_lines());
}

// The award-check flag is the records' statistics step flag.
void award_check_flag_clear() { statistics_step_flag_lower(); }

void award_check_step(int32_t) {
  if (!statistics_step_flag()) return;
  if (const AwardSet* set = award_set_installed()) award_set_evaluate(set, 0, &pending_result_lines());
}

}  // namespace vantor

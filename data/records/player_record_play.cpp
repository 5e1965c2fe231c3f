/*
 * Works directly on the stored bytes of the record, the progress entry and the statistics record,
 * so what a play reads and marks here is what those images hold.
 */
#include "data/records/player_record_play.h"

namespace vantor {

namespace {
constexpr uint32_t kOptionStateA = 1;
constexpr uint32_t kOptionStateB = 3;
}  // namespace

uint8_t player_record_delayed_spawn_option(const PlayerRecord& r) { return r.u8(rec::one_shot_armed); }
int32_t player_record_choice_a(const PlayerRecord& r) { return r.i32(rec::selected_upgrade_entry); }
int32_t player_record_choice_b(const PlayerRecord& r) { return r.i32(rec::selected_profile_entry); }

// One entry in state 1 or 3 is enough, whichever entry is selected; a non-zero option byte refuses
// before the states are read.
bool player_record_choice_allowed(const PlayerRecord& r, uint8_t item_option_byte) {
  if (item_option_byte != 0) return false;
  for (int i = 0; i < kUpgradeEntries; ++i) {
    const uint32_t state = r.u32(PlayerRecord::upgrade(i));
    if (state == kOptionStateA || state == kOptionStateB) return true;
  }
  return false;
}

void player_record_time_touch(PlayerRecord&) {}

void progress_entry_mark_played(const ProgressEntry& entry, int32_t first_choice, int32_t second_choice) {
  // An entry that tests false has nothing to mark, so its data pointer is not used.
  if (!entry) return;
  entry.set_u8(pent::extra_flag, 1);
  store_be32(entry.data() + pent::ref_a, uint32_t(first_choice));
  store_be32(entry.data() + pent::ref_b, uint32_t(second_choice));
}

int32_t stats_summary_get(const StatsRecord* record) {
  return record ? int32_t(stats_word(record->data(), stat_off::best_a)) : 0;
}

}  // namespace vantor

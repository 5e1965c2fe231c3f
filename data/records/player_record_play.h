// What a play reads and writes of the local player's record and of the
// play's statistics record: the delayed-spawn option (the armed one-shot),
// the two choices (the selected upgrade and profile entries), the option
// test of a played item, the played mark of a progress entry and the
// statistics record's summary counter.
#pragma once

#include <cstdint>

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/progress_tables.h"

namespace vantor {

// Non-zero arms the play's delayed spawn.
uint8_t player_record_delayed_spawn_option(const PlayerRecord& record);
// The two choice words (0 to 5, -1 none).
int32_t player_record_choice_a(const PlayerRecord& record);
int32_t player_record_choice_b(const PlayerRecord& record);
// False when the item's option byte is non-zero; otherwise true when one of
// the six option words (the upgrade entries' states) holds 1 or 3.
bool player_record_choice_allowed(const PlayerRecord& record, uint8_t item_option_byte);
// Sets the record's time stamp to now plus 30 seconds; the stamp's field is
// not part of the stored layout yet, so nothing is written.
void player_record_time_touch(PlayerRecord& record);

// The progress entry's played mark and the two choices stored with it.
void progress_entry_mark_played(const ProgressEntry& entry, int32_t first_choice, int32_t second_choice);

// The statistics record's summary counter (its best_a); 0 for null.
int32_t stats_summary_get(const StatsRecord* record);

}  // namespace vantor

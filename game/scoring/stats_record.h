// The current statistics of the game in play and the commit that folds them
// into a player's lifetime statistics (sums, maxima, the sticky flag), with
// the change words the commit marks. Main thread only.
#pragma once

#include <cstdint>

#include "data/records/player_record_statistics.h"

namespace vantor {

// Only ever ORed into: which statistics moved in a commit, and the play-item
// indices (the value itself, not a bit) whose counters moved.
extern uint32_t stats_change_word;
extern uint32_t play_item_mask_a;
extern uint32_t play_item_mask_b;

// ORs the bits into *word; nothing for a null word.
void flags_or_into(uint32_t bits, uint32_t* word);

// The progress change words: one per entry of the ten progress tables
// (tables 0 and 4 to 9 with 60 entries, 1 to 3 with 20), the bits chosen by
// their writers. The entry's word, null past its table.
uint32_t* level_flag_word_address(uint32_t table, int32_t entry);
void progress_change_mark(uint32_t bits, uint32_t table, int32_t entry);
// Every word back to 0 (a record's load).
void progress_change_words_clear();

// The current record, constructed on first use; null while it cannot be
// allocated (the next call tries again).
StatsRecord* current_stats_get();
// Folds source into target and empties source; nothing for a null source.
void stats_merge(uint8_t* target, uint8_t* source);

// Feeding operations; each result as below.
int stats_add_uses_a(uint8_t* stats, uint32_t n);  // 1
int stats_add_uses_b(uint8_t* stats, uint32_t n);  // 1
// best_level := v when v is not 1 and larger (unsigned); 1 when raised.
int stats_raise_best_level(uint8_t* stats, uint32_t v);
// Element index of the array += n for 0 <= index < its size; 1 when the
// index is valid and n > 0.
int stats_add_kill(uint8_t* stats, int32_t index, int32_t n);
int stats_add_death(uint8_t* stats, int32_t index, int32_t n);
int stats_add_script_tally(uint8_t* stats, int32_t index, int32_t n);
// best_a := count when larger (unsigned).
void stats_raise_best_a(uint8_t* stats, uint32_t count);

}  // namespace vantor

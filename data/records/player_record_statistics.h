// The 656-byte statistics record, StatsRecord (big-endian like the rest of
// the record image): the running game's current statistics and, inside
// every player record, the player's lifetime statistics. Its construction,
// reset and the two raises the save-data code makes; the per-step
// statistics flag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/bytes/byte_io.h"

namespace vantor {

inline constexpr size_t kStatisticsSize = 656;
inline constexpr int32_t kStatsKinds = 52;
inline constexpr int32_t kStatsScriptTallies = 8;
inline constexpr int32_t kStatsPlayItems = 19;

// Byte offsets of the fields.
namespace stat_off {
inline constexpr size_t uses_a = 0;
inline constexpr size_t uses_b = 4;
inline constexpr size_t best_a = 8;
inline constexpr size_t best_level = 12;
inline constexpr size_t best_score = 16;  // 64-bit
inline constexpr size_t tally_c = 24;
inline constexpr size_t kills_by_kind = 28;     // 52 words
inline constexpr size_t deaths_by_kind = 236;   // 52 words
inline constexpr size_t script_tallies = 444;   // 8 words
inline constexpr size_t play_item_tallies_a = 476;  // 19 words
inline constexpr size_t play_item_tallies_b = 552;  // 19 words
inline constexpr size_t tally_d = 628;
inline constexpr size_t tally_e = 632;
inline constexpr size_t kinds_killed = 636;
inline constexpr size_t kinds_died_to = 640;
inline constexpr size_t script_tallies_set = 644;
inline constexpr size_t sticky_flag = 648;  // a byte
inline constexpr size_t best_real = 652;    // a float
}  // namespace stat_off

// A statistics record of its own (the running game's); the player's copy
// lives inside the record image and is handled through its address.
class StatsRecord {
 public:
  std::array<uint8_t, kStatisticsSize> bytes{};
  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }
};

// Word fields of a record image.
inline uint32_t stats_word(const uint8_t* stats, size_t offset) { return load_be32(stats + offset); }
inline void stats_word_set(uint8_t* stats, size_t offset, uint32_t value) { store_be32(stats + offset, value); }
// Adds modulo 2^32.
inline void stats_word_add(uint8_t* stats, size_t offset, uint32_t n) {
  stats_word_set(stats, offset, stats_word(stats, offset) + n);
}

// Every field 0, best_level 1, best_real 0.0.
void stats_record_construct(uint8_t* stats);
// Every field 0, best_level included, best_real 0.0.
void stats_reset(uint8_t* stats);
void empty_function_b(void* pointer);

// best_score := v when v is larger (unsigned); 1 when raised.
int stats_raise_best_score(uint8_t* stats, uint64_t value);
// tally_d += n; 1.
int stats_add_tally_d(uint8_t* stats, uint32_t n);

// stats_changed: something changed a player's statistics or progress during this fixed step.
void stats_changed_raise();
void stats_changed_clear();
bool stats_changed();

}  // namespace vantor

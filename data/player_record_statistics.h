// The 656-byte statistics record (big-endian like the rest of the record
// image) and the per-step statistics flag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantor {

inline constexpr size_t kStatisticsSize = 656;

namespace stat_off {
inline constexpr size_t word12 = 12;
inline constexpr size_t best_score = 16;
inline constexpr size_t flow4_count = 24;
inline constexpr size_t credits_total = 628;
inline constexpr size_t special_flag = 648;
inline constexpr size_t peak_value = 652;
}  // namespace stat_off

// A statistics record of its own (the running game's); the player's copy lives
// inside the record image and is handled through its address.
class StatisticsRecord {
 public:
  std::array<uint8_t, kStatisticsSize> bytes{};
  uint8_t* data() { return bytes.data(); }
};

void statistics_init(uint8_t* stats);
void statistics_reset(uint8_t* stats);
void empty_function_b(void* pointer);

// Field helpers the commits use.
int statistics_best_score_raise(uint8_t* stats, uint64_t value);
uint32_t statistics_credits_add(uint8_t* stats, int32_t amount);

// The global statistics step flag.
void statistics_step_flag_raise();
void statistics_step_flag_lower();
bool statistics_step_flag();

}  // namespace vantor

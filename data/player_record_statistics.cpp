/*
 * Edits a 656-byte big-endian statistics record in place through its address, and keeps one
 * process-wide step flag that belongs to no record.
 */
#include "data/player_record_statistics.h"

#include <atomic>
#include <cstring>

#include "platform/byte_io.h"

namespace vantor {

namespace {
// Written by the game thread only; atomic so a debugging reader never races.
std::atomic<uint8_t> g_step_flag{0};

void statistics_fill(uint8_t* stats, uint32_t word12) {
  // Bytes 649..651 are left as they were.
  std::memset(stats, 0, 649);
  store_be32(stats + stat_off::word12, word12);
  store_be_f32(stats + stat_off::peak_value, 0.0f);
}
}  // namespace

// Init and reset differ in one value: word12 becomes 1 here and 0 after a reset.
void statistics_init(uint8_t* stats) { statistics_fill(stats, 1); }
void statistics_reset(uint8_t* stats) { statistics_fill(stats, 0); }
void empty_function_b(void*) {}

// Returns 1 when the score was raised; an equal score returns 0 and writes nothing.
int statistics_best_score_raise(uint8_t* stats, uint64_t value) {
  if (value <= load_be64(stats + stat_off::best_score)) return 0;
  store_be64(stats + stat_off::best_score, value);
  return 1;
}

uint32_t statistics_credits_add(uint8_t* stats, int32_t amount) {
  // Unsigned addition lets a negative amount subtract: 100 with -30 gives 70.
  uint32_t total = load_be32(stats + stat_off::credits_total) + uint32_t(amount);
  store_be32(stats + stat_off::credits_total, total);
  return total;
}

void statistics_step_flag_raise() { g_step_flag.store(1, std::memory_order_relaxed); }
void statistics_step_flag_lower() { g_step_flag.store(0, std::memory_order_relaxed); }
bool statistics_step_flag() { return g_step_flag.load(std::memory_order_relaxed) != 0; }

}  // namespace vantor

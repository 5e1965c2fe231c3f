#include "data/records/player_record_statistics.h"

#include <atomic>
#include <cstring>

namespace vantor {

namespace {
// Written by the game thread only; atomic so a debugging reader never races.
std::atomic<uint8_t> g_stats_changed{0};

void statistics_fill(uint8_t* stats, uint32_t best_level) {
  // The three bytes after the sticky flag are left as they were.
  std::memset(stats, 0, stat_off::sticky_flag + 1);
  store_be32(stats + stat_off::best_level, best_level);
  store_be_f32(stats + stat_off::best_real, 0.0f);
}
}  // namespace

void stats_record_construct(uint8_t* stats) { statistics_fill(stats, 1); }
void stats_reset(uint8_t* stats) { statistics_fill(stats, 0); }
void empty_function_b(void*) {}

int stats_raise_best_score(uint8_t* stats, uint64_t value) {
  if (value <= load_be64(stats + stat_off::best_score)) return 0;
  store_be64(stats + stat_off::best_score, value);
  return 1;
}

int stats_add_tally_d(uint8_t* stats, uint32_t n) {
  stats_word_add(stats, stat_off::tally_d, n);
  return 1;
}

void stats_changed_raise() { g_stats_changed.store(1, std::memory_order_relaxed); }
void stats_changed_clear() { g_stats_changed.store(0, std::memory_order_relaxed); }
bool stats_changed() { return g_stats_changed.load(std::memory_order_relaxed) != 0; }

}  // namespace vantor

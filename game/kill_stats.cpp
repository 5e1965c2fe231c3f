/*
 * Keeps counters as big-endian 32-bit words at fixed byte offsets in one shared record, so the
 * stored bytes do not depend on the host's byte order.
 */
#include "game/kill_stats.h"

#include "platform/byte_io.h"

namespace vantor {

StatisticsRecord* stats_record_get() {
  static StatisticsRecord record;
  return &record;
}

uint32_t stats_points_total_get(const StatisticsRecord* stats) {
  return load_be32(stats->bytes.data() + kStatsPointsTotal);
}

void stats_points_total_add(StatisticsRecord* stats, int32_t points) {
  // The sum wraps modulo 2^32, which lets negative points subtract: 100 and -30 give 70.
  store_be32(stats->data() + kStatsPointsTotal, stats_points_total_get(stats) + uint32_t(points));
}

uint32_t stats_best_a_get(const StatisticsRecord* stats) { return load_be32(stats->bytes.data() + kStatsBestA); }

void stats_best_a_raise(StatisticsRecord* stats, uint32_t count) {
  if (count > stats_best_a_get(stats)) store_be32(stats->data() + kStatsBestA, count);
}

uint32_t stats_best_level_get(const StatisticsRecord* stats) {
  return load_be32(stats->bytes.data() + kStatsBestLevel);
}

uint8_t stats_best_level_offer(StatisticsRecord* stats, int32_t level) {
  // With a stored best of 4, offering 4 returns 0 and writes nothing, while 5 is stored and
  // returns 1.
  if (level == 1 || uint32_t(level) <= stats_best_level_get(stats)) return 0;
  store_be32(stats->data() + kStatsBestLevel, uint32_t(level));
  return 1;
}

}  // namespace vantor

// The running game's statistics record that kill rewards and scoring add to.
#pragma once

#include <cstdint>

#include "data/player_record_statistics.h"

namespace vantor {

// Where the best hit-wave count, the running points total and the best
// level live in the record.
inline constexpr size_t kStatsBestA = 8;
inline constexpr size_t kStatsPointsTotal = 32;
inline constexpr size_t kStatsBestLevel = 36;

// The run's record, created on first use.
StatisticsRecord* stats_record_get();
uint32_t stats_points_total_get(const StatisticsRecord* stats);
void stats_points_total_add(StatisticsRecord* stats, int32_t points);
uint32_t stats_best_a_get(const StatisticsRecord* stats);
// Keeps the count as best_a when it is above the stored one (unsigned).
void stats_best_a_raise(StatisticsRecord* stats, uint32_t count);
uint32_t stats_best_level_get(const StatisticsRecord* stats);
// Keeps the level as the best one when it is not 1 and above the stored best
// (compared unsigned); 1 when it was kept.
uint8_t stats_best_level_offer(StatisticsRecord* stats, int32_t level);

}  // namespace vantor

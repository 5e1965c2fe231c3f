// What measures an award: the progress providers. Each answers, for a
// player slot, a progress from 0.0 to 1.0 computed at the moment of the
// call from the slot's record, its lifetime statistics and the last single
// play's results. The counter kinds read counters and tallies; the
// level-bound kinds judge the last play of one level; MeanProgress averages
// its children. Providers hold no state of their own.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"

namespace vantor {

class AwardProgress {
 public:
  virtual ~AwardProgress() = default;
  // The kind's name (the award evaluation never asks it).
  virtual const char* kind_name() const = 0;
  virtual float progress(int32_t slot) const = 0;
};

// The counter kinds, in their data order.
#define VANTOR_AWARD_KIND(Name) \
  const char* kind_name() const override { return #Name; } \
  float progress(int32_t slot) const override;

class ProfileEntriesDoneProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(ProfileEntriesDoneProgress)
  int32_t target = 0;  // -1: every entry done, else a count
};
class ProfileEntriesReachingProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(ProfileEntriesReachingProgress)
  int32_t target = 0;
  int32_t minimum = 0;
};
class StatCountAProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(StatCountAProgress)
  int32_t target = 0;
};
class StatCountBProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(StatCountBProgress)
  int32_t target = 0;
};
class PlaySummaryProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(PlaySummaryProgress)
  int32_t target = 0;
};
class TableTierCountProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(TableTierCountProgress)
  int32_t table = 0;
  int32_t tier = 0;  // 0 low, 1 middle, 2 top
  uint32_t target = 0;
};
class PlayTagProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(PlayTagProgress)
  uint32_t target = 0;
};
class StatCountCProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(StatCountCProgress)
  int32_t target = 0;
};
class RecordTallyProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(RecordTallyProgress)
  int32_t target = 0;
};
class KillsByGroupProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(KillsByGroupProgress)
  int32_t index = 0;  // 0..51
  int32_t target = 0;
};
class GroupCountBProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(GroupCountBProgress)
  int32_t index = 0;  // 0..51
  int32_t target = 0;
};
class ScriptCounterProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(ScriptCounterProgress)
  int32_t index = 0;  // 0..7
  int32_t target = 0;
};
class MatchWinsProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(MatchWinsProgress)
  int32_t index = 0;  // 0..18
  int32_t target = 0;
};
class MatchZeroAuxProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(MatchZeroAuxProgress)
  int32_t index = 0;  // 0..18
};
class RankProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(RankProgress)
  int32_t target = 0;
};
class TopTierShareProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(TopTierShareProgress)
};
class StatCountDProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(StatCountDProgress)
  int32_t target = 0;
};
class StatCountEProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(StatCountEProgress)
  int32_t target = 0;
};
class MarkerFlagProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(MarkerFlagProgress)
};
class PlayValueRatioProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(PlayValueRatioProgress)
  float target = 0.0f;
};

// The mean of the children's progress; 0.0 without children.
class MeanProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(MeanProgress)
  AwardProgress* const* children = nullptr;
  int32_t child_count = 0;
};

// The level-bound kinds: 1.0 when the last play of the level had the
// result, else 0.0. `level` is the level's data block.
class LevelScoreProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelScoreProgress)
  DataHandle level;
  uint64_t threshold = 0;
};
class LevelPassedProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelPassedProgress)
  DataHandle level;
};
class LevelTierProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelTierProgress)
  DataHandle level;
  int32_t tier = 0;  // 0 low, 1 middle, 2 top
};
class LevelNoAuxProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelNoAuxProgress)
  DataHandle level;
};
class LevelNoMarkerProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelNoMarkerProgress)
  DataHandle level;
};
class LevelScoreAProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelScoreAProgress)
  uint64_t threshold = 0;
  DataHandle level;
};
class LevelNoAuxFlagProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelNoAuxFlagProgress)
  DataHandle level;
};
class LevelEntryValueProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelEntryValueProgress)
  float threshold = 0.0f;
  DataHandle level;
};
class LevelTimeProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelTimeProgress)
  float threshold = 0.0f;
  DataHandle level;
};
class LevelRateProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelRateProgress)
  float threshold = 0.0f;
  DataHandle level;
};
class LevelScoreBProgress final : public AwardProgress {
 public:
  VANTOR_AWARD_KIND(LevelScoreBProgress)
  uint64_t threshold = 0;
  DataHandle level;
};

#undef VANTOR_AWARD_KIND

}  // namespace vantor

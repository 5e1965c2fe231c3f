// The award providers against the edge cases of their rules, and the
// evaluation that stores a grown progress, grants a complete award and
// announces a grown one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "game/flow/award_check.h"
#include "game/flow/award_progress.h"
#include "game/flow/constants.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"

namespace vantor {
namespace {

// Counts its grants and announcements.
class CountingReward final : public Reward {
 public:
  int32_t grant(int32_t, RewardRowList*) override {
    ++grants;
    return 1;
  }
  void progressed(int32_t) override { ++announced; }
  int grants = 0, announced = 0;
};

// A fixed answer.
class FixedProgress final : public AwardProgress {
 public:
  explicit FixedProgress(float v) : value(v) {}
  const char* kind_name() const override { return "FixedProgress"; }
  float progress(int32_t) const override { return value; }
  float value;
};

class AwardProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = std::make_unique<PlayerRecordSet>();
    for (PlayerRecord& r : set->records) profile_default_image(r);
    player_record_set_install(set.get());
  }
  void TearDown() override {
    last_play_results = nullptr;
    player_record_set_install(nullptr);
  }
  uint8_t* stats() { return set->records[0].at(rec::statistics); }
  std::unique_ptr<PlayerRecordSet> set;
  // The kept results the kinds read, made on first use.
  PlayResults& kept() {
    if (!last_play_results) last_play_results = std::make_unique<PlayResults>();
    return *last_play_results;
  }
};

TEST_F(AwardProgressTest, CounterKindsMeasureTheirCountersWithTheirCapsAndGuards) {
  stats_word_set(stats(), stat_off::uses_a, 3);
  stats_word_set(stats(), stat_off::tally_d, 9);
  stats_word_set(stats(), stat_off::kills_by_kind + 4 * 12, 50);
  stats_word_set(stats(), stat_off::play_item_tallies_b + 4 * 18, 7);
  StatCountAProgress a_half, a_zero, a_over, a_negative;
  a_half.target = 6;
  a_zero.target = 0;
  a_over.target = 2;
  a_negative.target = -1;  // above every count as unsigned, -1 as the divisor
  StatCountDProgress d_zero;  // unguarded: 9 / 0 is infinite, capped at 1.0
  KillsByGroupProgress kills, kills_out, kills_neg, kills_zero_target;
  kills.index = 12;
  kills.target = 100;
  kills_out.index = 52;
  kills_out.target = 1;
  kills_neg.index = -1;
  kills_neg.target = 1;
  kills_zero_target.index = 12;
  MatchZeroAuxProgress zero_aux, zero_aux_out;
  zero_aux.index = 18;
  zero_aux_out.index = 19;
  MeanProgress empty;
  const AwardProgress* children[] = {&a_half, &a_over};
  MeanProgress mean;
  mean.children = const_cast<AwardProgress* const*>(children);
  mean.child_count = 2;
  struct Case {
    const char* name;
    const AwardProgress* kind;
    float expected;
  };
  const Case cases[] = {
      {"half of the target", &a_half, 0.5f},
      {"a target of 0", &a_zero, 1.0f},
      {"past the target", &a_over, 1.0f},
      {"a negative target", &a_negative, -3.0f},
      {"unguarded target of 0", &d_zero, 1.0f},
      {"kills of group 12", &kills, 0.5f},
      {"index 52", &kills_out, 0.0f},
      {"index -1", &kills_neg, 0.0f},
      {"guarded target of 0", &kills_zero_target, 0.0f},
      {"any non-zero counter", &zero_aux, 1.0f},
      {"index outside the 19 counters", &zero_aux_out, 0.0f},
      {"an empty mean", &empty, 0.0f},
      {"the mean of its children", &mean, 0.75f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kind->progress(0), c.expected) << c.name;
}

TEST_F(AwardProgressTest, KindsOfTheLastPlayReadTheKeptResults) {
  PlayTagProgress tag;
  tag.target = 5;
  PlayValueRatioProgress value;
  value.target = 4.0f;
  TableTierCountProgress tiers;
  tiers.table = 0;
  tiers.tier = 2;
  tiers.target = 2;
  // Tables outside the ten, with a target and without one.
  TableTierCountProgress bad_tables[4];
  const int32_t bad_indices[4] = {10, -1, 10, -1};
  for (int i = 0; i < 4; ++i) {
    bad_tables[i].table = bad_indices[i];
    bad_tables[i].tier = 2;
    bad_tables[i].target = i < 2 ? 1 : 0;
  }
  TopTierShareProgress share;
  ProfileEntriesDoneProgress all_done;
  all_done.target = -1;
  // No results yet: every kind reads zero.
  EXPECT_EQ(tag.progress(0), 0.0f);
  EXPECT_EQ(value.progress(0), 0.0f);
  EXPECT_EQ(tiers.progress(0), 0.0f);
  EXPECT_EQ(share.progress(0), 0.0f);
  PlayResults& results = kept();
  results.table_kind = 0;
  results.tag_value_copy = 5;
  results.flow2_value = 2.0f;
  EXPECT_EQ(tag.progress(0), 1.0f);
  EXPECT_EQ(value.progress(0), 0.5f);
  // A play without the tier counts nothing, whatever the table holds.
  EXPECT_EQ(tiers.progress(0), 0.0f);
  results.tier_top = 1;
  EXPECT_EQ(tiers.progress(0), 0.0f);  // the table holds no top tier yet
  for (const TableTierCountProgress& bad : bad_tables)
    EXPECT_EQ(bad.progress(0), 0.0f) << "table " << bad.table << " target " << bad.target;
  // Another table's play shares nothing.
  EXPECT_EQ(share.progress(0), 0.0f);
  // Five profile entries done of six.
  PlayerRecord& r = set->records[0];
  for (int i = 0; i < 5; ++i) r.set_u32(PlayerRecord::profile(i) + rec::pe_state, 3);
  EXPECT_EQ(all_done.progress(0), 5.0f * flow_constants::kProfileDoneFactor);
  r.set_u32(PlayerRecord::profile(5) + rec::pe_state, 3);
  EXPECT_EQ(all_done.progress(0), 1.0f);
}

TEST_F(AwardProgressTest, LevelKindsWithoutALevelJudgeOnlyWhatTheirRulesAllow) {
  PlayResults& results = kept();
  results.table_kind = 0;
  results.final_score = 500;
  results.score_b = 0;
  LevelScoreProgress any_table0;  // no level: any play of table 0
  any_table0.threshold = 500;
  LevelScoreAProgress zero_a;  // the level does not place: 0.0
  LevelTimeProgress negative;
  negative.threshold = -1.0f;
  LevelTierProgress tier3;
  tier3.tier = 3;
  EXPECT_EQ(any_table0.progress(0), 1.0f);
  any_table0.threshold = 501;
  EXPECT_EQ(any_table0.progress(0), 0.0f);
  results.table_kind = 1;
  any_table0.threshold = 0;
  EXPECT_EQ(any_table0.progress(0), 1.0f);  // 0 is not below 0
  EXPECT_EQ(zero_a.progress(0), 0.0f);
  EXPECT_EQ(negative.progress(0), 0.0f);
  EXPECT_EQ(tier3.progress(0), 0.0f);
}

TEST_F(AwardProgressTest, TheEvaluationStoresGrantsAndAnnounces) {
  CountingReward reward;
  FixedProgress half(0.5f), more(0.75f), done(1.0f), nan(NAN);
  Award award{11, &half, &reward, 1};
  RewardRowList rows;
  EXPECT_EQ(award_evaluate(&award, 0, 11, &rows), 0.5f);
  EXPECT_EQ(reward.announced, 1);
  award_evaluate(&award, 0, 11, &rows);  // not grown: not announced again
  EXPECT_EQ(reward.announced, 1);
  award.provider = &more;
  award_evaluate(&award, 0, 11, &rows);
  EXPECT_EQ(reward.announced, 2);
  EXPECT_EQ(reward.grants, 0);
  award.provider = &nan;  // not a number counts as complete
  award_evaluate(&award, 0, 11, &rows);
  EXPECT_EQ(reward.grants, 1);
  award.provider = &done;
  award_evaluate(&award, 0, 11, &rows);
  EXPECT_EQ(reward.grants, 2);
  EXPECT_TRUE(fraction_complete(set->records[0], 11));
  // Without a provider the progress is 0.0; without an action nothing runs.
  Award bare{12, nullptr, nullptr, 1};
  EXPECT_EQ(award_evaluate(&bare, 0, 12, &rows), 0.0f);
}

}  // namespace
}  // namespace vantor

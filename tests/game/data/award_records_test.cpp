// The sample award set loads through the data store: every award with its
// kind of progress, its reward (a credit, or for the one within reach of a
// play the item entry's bit) and the key of its block as its id, the mean
// award with its two children, in the set's two lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/award_records.h"
#include "game/data/data_params.h"
#include "game/flow/award_check.h"
#include "game/flow/award_progress.h"
#include "game/flow/award_rewards.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

TEST(AwardRecords, TheSampleAwardSetLoadsWithEveryKind) {
  test::TempDir dir;
  const std::vector<uint8_t> core = tools::sample_core_file().write();
  dir.write("data/core.flsk", core);
  ASSERT_TRUE(test::game_root_mount(dir.path()));
  ASSERT_TRUE(data_start());
  const AwardSet* set = award_set_loaded();
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->until_complete.size(), size_t(tools::kSampleAwardKinds));
  std::set<std::string> kinds;
  uint32_t key = tools::kSampleAwardFirstKey;
  int item_bit_awards = 0;
  for (const Award* a : set->until_complete) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->provider, nullptr);
    ASSERT_NE(a->action, nullptr);
    EXPECT_EQ(a->id, key++);
    if (dynamic_cast<const RewardBit*>(a->action) != nullptr) {
      ++item_bit_awards;
      EXPECT_EQ(a->action->param, tools::kSampleAwardItemBit);
      EXPECT_STREQ(a->provider->kind_name(), "LevelTierProgress");
    } else {
      EXPECT_NE(dynamic_cast<const RewardAdd*>(a->action), nullptr);
      EXPECT_EQ(a->action->param, 1);
    }
    kinds.insert(a->provider->kind_name());
    // No award of the sample is complete for a new player.
    EXPECT_LT(a->provider->progress(0), 1.0f) << a->provider->kind_name();
  }
  EXPECT_EQ(item_bit_awards, 1);
  EXPECT_EQ(kinds.size(), size_t(tools::kSampleAwardKinds));
  for (const tools::AwardKind& k : tools::sample_award_kinds()) EXPECT_EQ(kinds.count(k.name), 1u) << k.name;
  ASSERT_EQ(set->always.size(), 1u);
  const auto* mean = dynamic_cast<const MeanProgress*>(set->always[0]->provider);
  ASSERT_NE(mean, nullptr);
  ASSERT_EQ(mean->child_count, 2);
  EXPECT_STREQ(mean->children[0]->kind_name(), "StatCountAProgress");
  EXPECT_STREQ(mean->children[1]->kind_name(), "StatCountBProgress");
  // The kinds' fields come from the data.
  const auto* kills = dynamic_cast<const KillsByGroupProgress*>(set->until_complete[9]->provider);
  ASSERT_NE(kills, nullptr);
  EXPECT_EQ(kills->index, 3);
  EXPECT_EQ(kills->target, int32_t(tools::kAwardFar));
  const auto* level = dynamic_cast<const LevelScoreProgress*>(set->until_complete[20]->provider);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->threshold, uint64_t(tools::kAwardFar));
  EXPECT_NE(data_handle_resolve(level->level), nullptr);
  data_stop();
  EXPECT_EQ(award_set_loaded(), nullptr);
  test::game_root_unmount();
}

}  // namespace
}  // namespace vantor

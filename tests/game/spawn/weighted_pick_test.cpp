/*
 * Checks a weighted choice by drawing from small tables and comparing the results with their
 * weights. A table joins a list of items with a list of entries, each entry giving a kind, a
 * weight and a value. Flags in the player record decide whether kind 1, the item kind, can come up
 * at all. The fixture gives each test a fresh record and a generator with a fixed seed, so the
 * counted shares repeat from run to run.
 */
#include "game/spawn/weighted_pick.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/records/player_record.h"

namespace vantor {
namespace {

class WeightedPickTest : public ::testing::Test {
 protected:
  void set_flags(uint32_t set_mask) {
    for (int i = 0; i < 6; ++i) record->set_u32(PlayerRecord::unlock(i), (set_mask >> i) & 1);
  }
  std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
  RandomMt19937 gen{};
  void SetUp() override { mt19937_seed(&gen, 12345); }
};

TEST_F(WeightedPickTest, ChoicesFollowTheWeights) {
  const PickEntry entries[] = {{2, 1, 10}, {3, 3, 20}, {4, 0, 30}, {0, 6, 40}};
  const PickTable table{nullptr, 0, entries, 4};
  int counts[5] = {};
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    PickResult q;
    weighted_pick(&q, &table, record.get(), &gen);
    ASSERT_GE(q.kind, 0);
    ASSERT_LT(q.kind, 5);
    ++counts[q.kind];
    EXPECT_EQ(q.flag_index, -1);
  }
  EXPECT_EQ(counts[4], 0);
  // The weights add up to 10, so kind 2 is due 1/10 of the draws, kind 3 3/10 and kind 0 6/10.
  EXPECT_NEAR(counts[2] / double(kDraws), 0.1, 0.015);
  EXPECT_NEAR(counts[3] / double(kDraws), 0.3, 0.015);
  EXPECT_NEAR(counts[0] / double(kDraws), 0.6, 0.015);
}

TEST_F(WeightedPickTest, TheItemKindIsOfferedOnlyWhileAFlagIsClear) {
  const PickEntry entries[] = {{1, 5, 0}, {2, 1, 7}};
  const PickItem items[] = {{0, 1}, {3, 2}, {9, 50}, {5, -4}};
  const PickTable table{items, 4, entries, 2};

  // With all six flags set the item kind drops out despite its weight of 5, which leaves only kind
  // 2.
  set_flags(0b111111);
  for (int i = 0; i < 50; ++i) {
    PickResult q;
    weighted_pick(&q, &table, record.get(), &gen);
    EXPECT_EQ(q.kind, 2);
    EXPECT_EQ(q.value, 7);
  }

  // Only flag 3 clear among the items' flags: it is always the one chosen;
  // the out-of-range flag index and the negative weight are never chosen.
  set_flags(0b110111);
  int items_chosen = 0;
  for (int i = 0; i < 300; ++i) {
    PickResult q;
    weighted_pick(&q, &table, record.get(), &gen);
    if (q.kind == 1) {
      ++items_chosen;
      EXPECT_EQ(q.flag_index, 3);
    }
  }
  // Weights 5 and 1 make the item kind due about 250 of the 300 draws, so 200 leaves a wide
  // margin.
  EXPECT_GT(items_chosen, 200);
}

TEST_F(WeightedPickTest, NothingEligibleLeavesTheEmptyResult) {
  const PickEntry none[] = {{1, 4, 3}, {2, 0, 9}};
  const PickTable table{nullptr, 0, none, 2};
  set_flags(0b111111);
  // Starting from fives shows that the call itself writes the zeros and the -1.
  PickResult q{5, 5, 5};
  weighted_pick(&q, &table, record.get(), &gen);
  EXPECT_EQ(q.kind, 0);
  EXPECT_EQ(q.value, 0);
  EXPECT_EQ(q.flag_index, -1);

  const PickEntry negative[] = {{3, -10, 1}, {2, -1, 1}};
  const PickTable bad{nullptr, 0, negative, 2};
  weighted_pick(&q, &bad, record.get(), &gen);
  EXPECT_EQ(q.kind, 0);

  const int32_t mode1 = 1, mode2 = 2;
  EXPECT_FALSE(item_flags_open_test(&mode1, record.get()));
  EXPECT_TRUE(item_flags_open_test(&mode2, record.get()));
  // Clearing flag 5 alone turns mode 1 true, while mode 2 was true even with every flag set.
  set_flags(0b011111);
  EXPECT_TRUE(item_flags_open_test(&mode1, record.get()));
}

TEST_F(WeightedPickTest, PairsPickFromTheirOwnTable) {
  const PickEntry first[] = {{2, 1, 1}};
  const PickEntry second[] = {{3, 1, 2}};
  const PickTable pair[2] = {{nullptr, 0, first, 1}, {nullptr, 0, second, 1}};
  PickResult q;
  weighted_pick_first(&q, pair, record.get());
  EXPECT_EQ(q.kind, 2);
  weighted_pick_second(&q, pair, record.get());
  EXPECT_EQ(q.kind, 3);
}

TEST_F(WeightedPickTest, DescriptionsByKind) {
  std::string a, b;
  pick_result_describe(&a, {2, 15, -1});
  EXPECT_NE(a.find("15"), std::string::npos);
  pick_result_describe(&a, {1, 0, 2});
  pick_result_describe(&b, {1, 0, 9});
  EXPECT_NE(a, b);
  EXPECT_FALSE(b.empty());
  // The string is reused from the calls above, so an unknown kind has to clear old text, not just
  // add none.
  pick_result_describe(&a, {9, 1, -1});
  EXPECT_TRUE(a.empty());
}

}  // namespace
}  // namespace vantor

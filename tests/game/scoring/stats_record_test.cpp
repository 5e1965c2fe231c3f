/*
 * Checks how play statistics are fed into one record and then merged into another. Records are raw
 * bytes read and written at the stat_off offsets, with the real and the 64-bit score stored
 * big-endian. A merge folds the source into the target, empties the source, and reports through
 * globals: the change word, two play item masks and the posts to the platform. The merge cases
 * therefore check the resulting field together with the exact bits reported.
 */
#include "game/scoring/stats_record.h"

#include <gtest/gtest.h>

#include "online/platform/platform_stats.h"
#include "platform/bytes/byte_io.h"

namespace vantor {
namespace {

namespace so = stat_off;

// The two records start out different on purpose: the target is reset, so its best level is 0,
// while the source is constructed, so its best level is 1. SetUp also clears the globals a merge
// reports through, and the tests with several rows call it again before each one.
class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stats_change_word = play_item_mask_a = play_item_mask_b = 0;
    platform_stat_posts = {};
    stats_reset(target.data());
    stats_record_construct(source.data());
  }
  void TearDown() override { stats_change_word = play_item_mask_a = play_item_mask_b = 0; }
  uint32_t t(size_t off) { return stats_word(target.data(), off); }
  void set_s(size_t off, uint32_t v) { stats_word_set(source.data(), off, v); }

  StatsRecord target, source;
};

TEST_F(StatsTest, ConstructionResetAndTheCurrentRecord) {
  StatsRecord r;
  // The non-zero fill makes a byte that was never written show up as 0xAB.
  r.bytes.fill(0xAB);
  stats_record_construct(r.data());
  EXPECT_EQ(stats_word(r.data(), so::best_level), 1u);
  EXPECT_EQ(stats_word(r.data(), so::uses_a), 0u);
  EXPECT_EQ(load_be_f32(r.data() + so::best_real), 0.0f);
  r.bytes.fill(0xAB);
  stats_reset(r.data());
  // Every field 0, best_level too; the padding after the sticky flag stays.
  for (size_t i = 0; i < kStatisticsSize; ++i)
    EXPECT_EQ(r.bytes[i], i > so::sticky_flag && i < so::best_real ? 0xAB : 0) << i;
  // One current record for every call.
  ASSERT_NE(current_stats_get(), nullptr);
  EXPECT_EQ(current_stats_get(), current_stats_get());
}

TEST_F(StatsTest, FeedingOperationsAndTheirResults) {
  uint8_t* s = source.data();
  EXPECT_EQ(stats_add_uses_a(s, 3), 1);
  // Adding nothing still returns 1 here, unlike the array operations below, which return 0 for an
  // amount of 0.
  EXPECT_EQ(stats_add_uses_b(s, 0), 1);
  EXPECT_EQ(stats_add_tally_d(s, 2), 1);
  EXPECT_EQ(stats_word(s, so::uses_a), 3u);
  EXPECT_EQ(stats_word(s, so::tally_d), 2u);

  EXPECT_EQ(stats_raise_best_level(s, 1), 0);  // 1 never raises
  EXPECT_EQ(stats_raise_best_level(s, 4), 1);
  EXPECT_EQ(stats_raise_best_level(s, 4), 0);
  // Read as signed this would be -1 and could not beat 4.
  EXPECT_EQ(stats_raise_best_level(s, 0xFFFFFFFFu), 1);  // unsigned
  EXPECT_EQ(stats_raise_best_score(s, 10), 1);
  EXPECT_EQ(stats_raise_best_score(s, 10), 0);
  EXPECT_EQ(load_be64(s + so::best_score), 10u);

  struct Row {
    int (*add)(uint8_t*, int32_t, int32_t);
    size_t array;
    int32_t size;
  };
  for (const Row& r : {Row{stats_add_kill, so::kills_by_kind, kStatsKinds},
                       Row{stats_add_death, so::deaths_by_kind, kStatsKinds},
                       Row{stats_add_script_tally, so::script_tallies, kStatsScriptTallies}}) {
    const StatsRecord before = source;
    EXPECT_EQ(r.add(s, r.size, 1), 0);
    EXPECT_EQ(r.add(s, -1, 1), 0);
    EXPECT_EQ(source.bytes, before.bytes);
    EXPECT_EQ(r.add(s, 0, 0), 0);  // valid, but nothing added
    EXPECT_EQ(r.add(s, r.size - 1, 2), 1);
    // The result tells whether the amount was positive, not whether the element changed: -1
    // returns 0, yet the element goes from 2 to 1, as the next check shows.
    EXPECT_EQ(r.add(s, r.size - 1, -1), 0);
    EXPECT_EQ(stats_word(s, r.array + 4 * size_t(r.size - 1)), 1u);
  }
}

TEST_F(StatsTest, NullSourceChangesNothing) {
  const StatsRecord before = target;
  stats_merge(target.data(), nullptr);
  EXPECT_EQ(target.bytes, before.bytes);
  EXPECT_EQ(stats_change_word, 0u);
}

// A source level of 1 is what construction leaves, so it does not raise even a target of 0. The
// change bit 0x8 is still set, because the source level is not zero.
TEST_F(StatsTest, AFreshRecordKeepsTheTargetsLevelButMarksIt) {
  stats_word_set(target.data(), so::best_level, 0);
  stats_merge(target.data(), source.data());
  EXPECT_EQ(t(so::best_level), 0u);
  EXPECT_EQ(stats_change_word, 0x8u);
  EXPECT_EQ(source.bytes, StatsRecord{}.bytes);  // the source is emptied
}

TEST_F(StatsTest, MergeRulesAndChangeBits) {
  struct Row {
    size_t field;
    uint32_t target, source, result, bits;
  };
  // In these rows the bit follows the source being non-zero, not the target changing: best_a keeps
  // 9 against 3 and still reports 0x4, while tally_e with a source of 0 reports nothing.
  const Row rows[] = {
      {so::uses_a, 5, 2, 7, 0x1},
      {so::uses_b, 0xFFFFFFFFu, 2, 1, 0x2},  // wraps
      {so::best_a, 9, 3, 9, 0x4},
      {so::best_a, 3, 9, 9, 0x4},
      {so::best_level, 2, 5, 5, 0x8},
      {so::best_level, 7, 5, 7, 0x8},
      {so::tally_c, 1, 1, 2, 0x20},
      {so::tally_d, 1, 4, 5, 0x400},
      {so::tally_e, 0, 6, 6, 0x800},
      {so::tally_e, 3, 0, 3, 0x0},
  };
  for (const Row& r : rows) {
    SetUp();
    // Clears the constructed level of 1, which would otherwise add 0x8 to every row's bits. It
    // must come before set_s, since two rows put their own source level in the same field.
    stats_word_set(source.data(), so::best_level, 0);
    stats_word_set(target.data(), r.field, r.target);
    set_s(r.field, r.source);
    stats_merge(target.data(), source.data());
    EXPECT_EQ(t(r.field), r.result) << r.field;
    EXPECT_EQ(stats_change_word, r.bits) << r.field;
  }
}

TEST_F(StatsTest, TheBestScoreIsPostedOnlyWhenRaised) {
  stats_word_set(source.data(), so::best_level, 0);
  store_be64(target.data() + so::best_score, 500);
  store_be64(source.data() + so::best_score, 500);
  stats_merge(target.data(), source.data());
  EXPECT_EQ(platform_stat_posts.count, 0u);
  // An equal score sets the change bit but posts nothing, so the bit alone does not mean a new
  // best.
  EXPECT_EQ(stats_change_word, 0x10u);
  // The low 32 bits of this score are zero, so a comparison or post that dropped the high half
  // would see 0 instead of a score above 500.
  store_be64(source.data() + so::best_score, 0x100000000ull);
  stats_merge(target.data(), source.data());
  EXPECT_EQ(load_be64(target.data() + so::best_score), 0x100000000ull);
  EXPECT_EQ(platform_stat_posts.count, 1u);
  EXPECT_EQ(platform_stat_posts.last_value, 0x100000000ull);
}

TEST_F(StatsTest, ArraysSumAndRaiseTheirCounts) {
  stats_word_set(source.data(), so::best_level, 0);
  stats_word_set(target.data(), so::kills_by_kind + 4 * 3, 1);
  stats_word_set(target.data(), so::kinds_killed, 1);
  set_s(so::kills_by_kind + 4 * 5, 2);
  set_s(so::deaths_by_kind + 4 * 51, 1);
  set_s(so::script_tallies + 4 * 7, 3);
  stats_merge(target.data(), source.data());
  EXPECT_EQ(t(so::kills_by_kind + 4 * 5), 2u);
  // The count is of non-zero elements, not of kills: elements 3 and 5 are set, which makes 2,
  // although the kills sum to 3.
  EXPECT_EQ(t(so::kinds_killed), 2u);
  EXPECT_EQ(t(so::kinds_died_to), 1u);
  EXPECT_EQ(t(so::script_tallies_set), 1u);
  // Each array that gained something brings its own pair of bits, in the order kills, deaths,
  // script tallies.
  EXPECT_EQ(stats_change_word, 0x1040u | 0x2100u | 0x4200u);

  // Element 12 adds 0x80; a negative element is added without bits or recount.
  SetUp();
  stats_word_set(source.data(), so::best_level, 0);
  stats_word_set(target.data(), so::kills_by_kind + 4 * 12, 0);
  set_s(so::kills_by_kind + 4 * 12, 1);
  set_s(so::deaths_by_kind + 4 * 2, uint32_t(-2));
  stats_merge(target.data(), source.data());
  EXPECT_EQ(stats_change_word, 0x1040u | 0x80u);
  EXPECT_EQ(t(so::deaths_by_kind + 4 * 2), uint32_t(-2));
  EXPECT_EQ(t(so::kinds_died_to), 0u);
}

TEST_F(StatsTest, PlayItemMasksTakeTheIndexValues) {
  stats_word_set(source.data(), so::best_level, 0);
  set_s(so::play_item_tallies_a + 0, 4);  // index 0 leaves no trace
  set_s(so::play_item_tallies_a + 4 * 1, 1);
  set_s(so::play_item_tallies_a + 4 * 2, 1);
  set_s(so::play_item_tallies_b + 4 * 18, 1);
  stats_merge(target.data(), source.data());
  // The index itself goes into the mask, not a bit at that position: 1 and 2 give 3, where one bit
  // per index would give 6.
  EXPECT_EQ(play_item_mask_a, 3u);
  EXPECT_EQ(play_item_mask_b, 18u);
  EXPECT_EQ(t(so::play_item_tallies_a), 4u);
  EXPECT_EQ(stats_change_word, 0u);
}

TEST_F(StatsTest, TheStickyFlagAndTheBestReal) {
  struct Row {
    uint8_t target, source, result;
    uint32_t bits;
  };
  // The flag is taken over only when the source is exactly 1 and the target is 0. A source of 2
  // leaves the target at 0 and a target of 2 stays 2, but both rows still report 0x8000.
  for (const Row& r : {Row{0, 1, 1, 0x8000}, Row{0, 2, 0, 0x8000}, Row{1, 0, 1, 0}, Row{2, 1, 2, 0x8000}}) {
    SetUp();
    stats_word_set(source.data(), so::best_level, 0);
    target.bytes[so::sticky_flag] = r.target;
    source.bytes[so::sticky_flag] = r.source;
    stats_merge(target.data(), source.data());
    EXPECT_EQ(target.bytes[so::sticky_flag], r.result);
    EXPECT_EQ(stats_change_word, r.bits);
  }
  SetUp();
  stats_word_set(source.data(), so::best_level, 0);
  store_be_f32(target.data() + so::best_real, 1.5f);
  store_be_f32(source.data() + so::best_real, -2.0f);
  stats_merge(target.data(), source.data());
  EXPECT_EQ(load_be_f32(target.data() + so::best_real), 1.5f);
  EXPECT_EQ(stats_change_word, 0u);
  store_be_f32(source.data() + so::best_real, 2.5f);
  // The merge before this one set no bits, so the word can be compared with 0x10000 alone without
  // another SetUp.
  stats_merge(target.data(), source.data());
  EXPECT_EQ(load_be_f32(target.data() + so::best_real), 2.5f);
  EXPECT_EQ(stats_change_word, 0x10000u);
}

}  // namespace
}  // namespace vantor

// Progress tables, award points, best scores, rank thresholds and wallet rules.
#include <gtest/gtest.h>

#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_tables.h"
#include "support/fake_record_services.h"

namespace vantor {
namespace {

// Every test starts from a record that SetUp has just filled by profile_default_image, next to its
// own fake. The functions under test take the record or raw entry bytes but no services object, so
// the tests steer them by setting fields of the fake, such as online_now, table_levels, catalogue
// or rank_key, before the call.
class Progress : public ::testing::Test {
 protected:
  void SetUp() override { profile_default_image(r); }
  test::FakeRecordServices fake;
  PlayerRecord r;
};

TEST_F(Progress, TablesLieOutOfIdOrder) {
  struct Row { uint32_t table; size_t offset; uint32_t count; };
  // An entry is 88 bytes, so each offset follows from the table before it: 424 + 60 * 88 = 5704
  // puts table 2 straight after table 0, and table 1 comes after table 3 at 7464 + 20 * 88 = 9224.
  // An offset therefore can't be worked out by adding up counts in id order.
  for (Row row : {Row{0, 424, 60}, Row{2, 5704, 20}, Row{3, 7464, 20}, Row{1, 9224, 20}, Row{4, 10984, 60},
                  Row{9, 37384, 60}}) {
    EXPECT_EQ(progress_table_offset(row.table), row.offset) << row.table;
    EXPECT_EQ(progress_table_count(row.table), row.count) << row.table;
    // Looking up the last entry ties the accessor to the same offset, count and 88-byte stride as
    // the two functions above.
    EXPECT_EQ(progress_entry_get(r, row.table, int32_t(row.count) - 1).data(),
              r.at(row.offset + 88 * (row.count - 1)));
  }
  // Table 9 is the last one: 37384 + 5280 = 42664 is where the fraction list has to begin.
  EXPECT_EQ(progress_table_offset(9) + 60 * 88, size_t(rec::fraction_list));
}

TEST_F(Progress, OutOfRangeGivesFallbacks) {
  // With every flag set in entry 0 of table 0, a lookup that fell back to that entry would report
  // tier1 as 1 and fail below.
  progress_entry_get(r, 0, 0).set_flags(0xF);
  // The pairs are one past the last table, a table id of -1 seen as unsigned, an index equal to
  // the count of a 60-entry and of a 20-entry table, and a negative index.
  for (auto [t, n] : {std::pair<uint32_t, int32_t>{10, 0}, {uint32_t(-1), 0}, {0, 60}, {1, 20}, {0, -1}}) {
    EXPECT_FALSE(progress_entry_get(r, t, n));
    // The two refs report a miss as -1, whereas the numeric getters report 0.
    EXPECT_EQ(progress_entry_ref_a(r, t, n), -1);
    EXPECT_EQ(progress_entry_ref_b(r, t, n), -1);
    EXPECT_EQ(progress_entry_tier1(r, t, n), 0);
    EXPECT_EQ(progress_entry_best_b_result(r, t, n), 0u);
    EXPECT_EQ(progress_entry_ratio_b(r, t, n), 0.0f);
  }
  EXPECT_EQ(progress_table_points(r, 10), 0u);
}

TEST_F(Progress, BestBResultOnTableTwoIgnoresTheResultBit) {
  // Neither entry has flags yet. Table 2 hands out the stored 77 regardless, while table 0 holds
  // it back until the result bit and goal_c are set.
  progress_entry_get(r, 2, 4).set_u64(pent::best_b, 77);
  progress_entry_get(r, 0, 4).set_u64(pent::best_b, 77);
  EXPECT_EQ(progress_entry_best_b_result(r, 2, 4), 77u);
  EXPECT_EQ(progress_entry_best_b_result(r, 0, 4), 0u);
  progress_entry_get(r, 0, 4).set_flags(kHasResult);
  progress_entry_get(r, 0, 4).set_u8(pent::goal_c, 1);
  EXPECT_EQ(progress_entry_best_b_result(r, 0, 4), 77u);
}

TEST_F(Progress, AwardPointsCountTheBestTierPerLevel) {
  struct Case { uint32_t flags; uint32_t points; };
  // Bit 1 is worth 3 points, bit 2 is worth 2 and bit 4 is worth 1; bit 8 adds nothing. The best
  // bit decides and the values aren't summed, so flags 6 give 2 points per entry and 120 for the
  // 60 entries.
  for (Case c : {Case{0, 0}, Case{7, 3}, Case{6, 2}, Case{4, 1}, Case{1, 3}, Case{2, 2}, Case{8, 0}, Case{15, 3}}) {
    for (int n = 0; n < 60; ++n) progress_entry_get(r, 5, n).set_flags(c.flags);
    EXPECT_EQ(progress_table_points(r, 5), 60 * c.points) << c.flags;
  }
  for (int n = 0; n < 20; ++n) progress_entry_get(r, 1, n).set_flags(7);
  EXPECT_EQ(progress_table_points(r, 1), 60u);
  // Entry 0 drops from 7 to 4, which takes it out of the tier1 count but leaves it in the tier3
  // count.
  progress_entry_get(r, 1, 0).set_flags(4);
  EXPECT_EQ(progress_table_count_tier1(r, 1), 19u);
  EXPECT_EQ(progress_table_count_tier3(r, 1), 20u);
}

TEST_F(Progress, TierFlagsNest) {
  uint8_t f[4] = {};
  // Setting a tier also sets the lower ones: tier2 writes 2 + 4 = 6. Tier1 then adds 1 and the
  // result bit adds 8, giving 15. The word is big-endian in the entry, hence load_be32.
  progress_flags_set_tier2(f);
  EXPECT_EQ(load_be32(f), 6u);
  EXPECT_EQ(progress_flags_test_tier1(f), 0);
  EXPECT_EQ(progress_flags_test_tier3(f), 1);
  progress_flags_set_tier1(f);
  progress_flags_set_result(f);
  EXPECT_EQ(load_be32(f), 15u);
  progress_flags_clear(f);
  EXPECT_EQ(load_be32(f), 0u);
}

TEST_F(Progress, ClearedEntryDiffersFromFreshOnlyInItsStamp) {
  // Both buffers start uninitialised, so the memcmp below holds only if init and clear each write
  // all 88 bytes.
  uint8_t fresh[88], cleared[88];
  progress_entry_init(fresh);
  progress_entry_clear(cleared);
  EXPECT_EQ(load_be64(fresh + pent::online_stamp), ~uint64_t(0));
  EXPECT_EQ(load_be64(cleared + pent::online_stamp), 0u);
  // Levelling the one field that differs lets the comparison cover the rest of the entry.
  store_be64(cleared + pent::online_stamp, ~uint64_t(0));
  EXPECT_EQ(std::memcmp(fresh, cleared, 88), 0);
  fake.online_now = 4242;
  progress_entry_stamp_online_time(fresh);
  EXPECT_EQ(load_be64(fresh + pent::online_stamp), 4242u);
}

TEST_F(Progress, UnlockLevelsMovesTheCursorAndSetsTiers) {
  // Ten levels against the table's 60 entries: unlocking 25 must then stop at 10, which shows that
  // the level list sets the bound and not the entry count.
  fake.table_levels[4] = 10;
  size_t c = PlayerRecord::cursor(4);
  progress_table_unlock_levels(r, 5, 0);  // n - 1 as unsigned: past every stored level, no entry unlocked
  EXPECT_EQ(r.u32(PlayerRecord::cursor(5)), 0xFFFFFFFFu);
  EXPECT_EQ(r.u32(PlayerRecord::cursor(5) + 4), 0xFFFFFFFFu);
  EXPECT_EQ(progress_table_points(r, 5), 0u);
  // The cursor is a pair of words holding the last unlocked index, so 25 levels are stored as 24
  // in both.
  progress_table_unlock_levels(r, 4, 25);
  EXPECT_EQ(r.u32(c), 24u);
  EXPECT_EQ(r.u32(c + 4), 24u);
  EXPECT_EQ(progress_table_count_tier1(r, 4), 10u);  // bounded by the level list
  progress_table_unlock_levels(r, 4, 3);             // never moves back
  EXPECT_EQ(r.u32(c), 24u);
  progress_table_unlock_all_levels(r, 1);  // no level list: nothing
  EXPECT_EQ(progress_table_points(r, 1), 0u);
}

TEST_F(Progress, ScoreSubmissionAndCatalogue) {
  // This points into the record itself, so what the submit calls write through it is what the
  // getters by table and index read later.
  uint8_t* e = progress_entry_get(r, 6, 2).data();
  EXPECT_EQ(progress_score_submit(e, 0, 1), 0);  // 0 against 0 is no best
  EXPECT_EQ(progress_score_submit(e, 500, 11), 1);
  // An equal score is not a new best, and the refused call leaves the extra value of the accepted
  // one, 11, in place.
  EXPECT_EQ(progress_score_submit(e, 500, 12), 0);
  EXPECT_EQ(load_be64(e + pent::score_extra), 11u);
  EXPECT_EQ(e[pent::submit_pending], 1);
  EXPECT_EQ(progress_entry_score(r, 6, 2), 500u);
  fake.catalogue[{6, 2}] = 100;  // the catalogue's value wins even when smaller
  EXPECT_EQ(progress_entry_score(r, 6, 2), 100u);
  EXPECT_EQ(progress_entry_score(r, 6, 99), 0u);
  // The pending mark raised by an accepted score stays until this call clears it.
  progress_submit_done(r, 6, 2);
  EXPECT_EQ(e[pent::submit_pending], 0);

  DataBlock128 block;
  block.data_length = 40;
  uint8_t out[128] = {};
  // The capacity goes in and the length comes back through the same variable: 64 becomes 40, the
  // block's data_length.
  uint32_t cap = 64;
  data_block128_copy_out(block, out, &cap);
  EXPECT_EQ(cap, 40u);
  block.data[0] = 9;
  // The first call left 40 here, so the capacity has to be set again before the next one.
  cap = 128;
  data_block128_copy_out(block, out, &cap);
  EXPECT_EQ(out[0], 9);
}

// The pick and the firing are the parameter block's (tested with the game's
// data); the record adds, compares the keys and fires only on a rise.
TEST_F(Progress, RankPointsFireOnlyWhenTheKeyRises) {
  fake.rank_key = [](int32_t points) { return points >= 250 ? 3 : points >= 100 ? 2 : points >= 0 ? 1 : 0; };
  uint32_t points = 0;
  // The result is the new key minus the old one: 0 points give key 1 and 300 give key 3, so it
  // returns 2 and fires the pair (1, 3).
  EXPECT_EQ(rank_points_add(&points, 300, nullptr), 2);
  EXPECT_EQ(points, 300u);
  EXPECT_EQ(fake.rank_fires, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
  EXPECT_EQ(rank_points_add(&points, 0, nullptr), 0);
  // 300 - 250 = 50 falls back to key 1, hence 1 - 3 = -2.
  EXPECT_EQ(rank_points_add(&points, -250, nullptr), -2);  // a fall fires nothing
  EXPECT_EQ(fake.rank_fires.size(), 1u);
  r.set_u32(rec::rank_points, 90);
  // The overload on the record adds to its stored points: 90 + 10 reaches the threshold of 100 and
  // lifts the key from 1 to 2.
  EXPECT_EQ(rank_points_add(r, 10, nullptr), 1);
  EXPECT_EQ(r.u32(rec::rank_points), 100u);
  fake.rank_key = nullptr;
  EXPECT_EQ(params_pick_threshold_key(1000), 0);
}

TEST_F(Progress, WalletComparisons) {
  r.set_i32(rec::credits, -5);
  // Credits compare as signed numbers: -5 covers a price of -10, and deducting it leaves -5 + 10 =
  // 5.
  EXPECT_EQ(counter_try_deduct(r, -10), 1);
  EXPECT_EQ(r.i32(rec::credits), 5);
  r.set_u32(rec::tokens, 5);
  // Tokens compare as unsigned: the same -10 reads as 4294967286 here, far above 5, so nothing is
  // deducted.
  EXPECT_EQ(tokens_try_deduct(r, 0xFFFFFFF6u), 0);
  EXPECT_EQ(r.u32(rec::tokens), 5u);

  fake.params->charge_cap = 3;
  r.set_u32(rec::charges, 3);
  // The braces hold the kind, the amount and the unlock index. Charges already at the cap of 3
  // stay there, and the negative amount further down takes none away.
  reward_item_grant(r, {3, 5, 0});
  EXPECT_EQ(r.u32(rec::charges), 3u);
  r.set_u32(rec::charges, 1);
  reward_item_grant(r, {3, -2, 0});
  EXPECT_EQ(r.u32(rec::charges), 1u);
  reward_item_grant(r, {1, 0, 6});  // unlock index out of range
  EXPECT_EQ(unlock_any(r), 0);
  reward_item_grant(r, {1, 0, 2});
  EXPECT_EQ(r.u32(PlayerRecord::unlock(2)), 1u);
  EXPECT_EQ(r.u8(rec::unlocks_changed), 1);

  // A price of 0 means the item can't be bought, however many tokens there are; it does not make
  // it free.
  fake.params->unlock_price[1] = 0;
  r.set_u32(rec::tokens, 100);
  EXPECT_EQ(unlock_buy(r, 1), 0);
  EXPECT_EQ(r.u32(rec::tokens), 100u);
  fake.params->unlock_price[1] = 60;
  EXPECT_EQ(unlock_buy(r, 1), 1);
  EXPECT_EQ(r.u32(rec::tokens), 40u);
  EXPECT_EQ(unlock_buy(r, 1), 0);

  // Index -1 tests as set even while the mask is 0, so it doesn't depend on any bit.
  EXPECT_EQ(reward_mask_test(r, -1), 1);
  // The mask has 32 bits, so index 40 must be turned away before any shift: shifting a 32-bit
  // value by 40 is undefined in C++. Index 31 is the last one accepted.
  reward_mask_set(r, 40);
  EXPECT_EQ(r.u32(rec::reward_mask), 0u);
  reward_mask_set(r, 31);
  EXPECT_EQ(reward_mask_test(r, 31), 1);
  EXPECT_EQ(reward_mask_test(r, 40), 0);

  r.set_u8(rec::one_shot_armed, 1);
  // Taking the one-shot also disarms it, so the second take gets 0.
  EXPECT_EQ(one_shot_take(r), 1);
  EXPECT_EQ(one_shot_take(r), 0);
}

TEST_F(Progress, FractionList) {
  EXPECT_EQ(fraction_record(r, 7, 0.5f), 1);
  // A fraction is recorded only when it beats the stored one. Once an id stands at 1.0 it is
  // complete, and even 2.0 is refused.
  EXPECT_EQ(fraction_record(r, 7, 0.25f), 0);
  EXPECT_EQ(fraction_record(r, 7, 1.0f), 1);
  EXPECT_EQ(fraction_complete(r, 7), 1);
  EXPECT_EQ(fraction_record(r, 7, 2.0f), 0);
  // Id 7 already holds one slot, so ids 100 to 226 fill the other 127. The loop ends because each
  // new id raises the count; the next new id finds the list full.
  for (uint32_t id = 100; r.u32(rec::fraction_count) < 128; ++id) fraction_record(r, id, 0.1f);
  EXPECT_EQ(fraction_record(r, 9999, 0.5f), 0);
  EXPECT_EQ(r.u32(rec::fraction_count), 128u);
}

TEST_F(Progress, DayChangedAcrossYearAndWithinADay) {
  // The dates below are written for UTC, and tzset makes the C library pick up the changed
  // variable before any local time is worked out.
  setenv("TZ", "UTC", 1);
  tzset();
  r.set_u64(rec::day_stamp, 1703980800);  // 31 Dec 2023 00:00
  // The two times are 25 hours apart, but the day of the year falls from 365 to 1, so a test for a
  // larger day number would miss the change.
  fake.now = 1704067200 + 3600;            // 1 Jan 2024 01:00
  EXPECT_EQ(day_changed(r), 1);
  // One minute back is 00:59 on the same date.
  r.set_u64(rec::day_stamp, fake.now - 60);
  EXPECT_EQ(day_changed(r), 0);
  day_stamp_now(r);
  EXPECT_EQ(r.u64(rec::day_stamp), fake.now);
}

}  // namespace
}  // namespace vantor

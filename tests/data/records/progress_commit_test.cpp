// The level result commit, its variants and the progress documents.
#include <gtest/gtest.h>

#include "data/records/player_record_statistics.h"
#include "data/records/progress_commit.h"
#include "data/records/progress_documents.h"
#include "data/records/progress_tables.h"
#include "support/fake_record_services.h"

namespace vantor {
namespace {

// The tests commit results to slot 1 of a fresh set and read the outcome from three places: the
// record, the flags and requests the fake services collect, and the run statistics.
class Commit : public ::testing::Test {
 protected:
  void SetUp() override {
    record_set_construct(set);
    // Table 0 has 60 entries, so 59 is its last and 70 is invalid; for the other three, 19 is the
    // last and 20 is already out.
    fake.table_levels = {{0, 60}, {1, 20}, {2, 20}, {3, 20}};
    fake.now = 5000;
  }
  PlayerRecord& r() { return set.records[1]; }
  // The entry is a view into slot 1, so a test can also use it to plant values before a commit.
  ProgressEntry entry(uint32_t t, int32_t n) { return progress_entry_get(r(), t, n); }
  test::FakeRecordServices fake;
  PlayerRecordSet set;
};

TEST_F(Commit, TierTableAndLevelMasks) {
  struct Case {
    uint8_t completed, t1, t2, t3;
    uint32_t flags, masks;
    int tier_code;
  };
  // Completing gives flag 8, and the tiers add 4, 2 and 1. A higher tier brings tier 3 with it:
  // the first case has tier 3 clear and still gets 8 + 4 + 2 + 1 = 15. Without completion the
  // tiers count for nothing, as the last case shows.
  std::vector<Case> cases = {
      {1, 1, 1, 0, 15, 1 | 2 | 4 | 8 | 16, 3},
      {1, 0, 1, 1, 14, 1 | 2 | 8 | 16, 2},
      {1, 0, 0, 1, 12, 1 | 2 | 16, 1},
      {1, 0, 0, 0, 8, 1 | 2, 0},
      {0, 1, 1, 1, 0, 1, -1},
  };
  for (const Case& c : cases) {
    // Flags and goals stay in an entry once reached, so each case needs an empty record and
    // cleared fake state.
    record_set_construct(set);
    fake.level_flags = 0;
    fake.clear_requests();
    LevelResult res;
    res.completed = c.completed, res.tier1 = c.t1, res.tier2 = c.t2, res.tier3 = c.t3;
    res.goal_a_missed = res.goal_b_missed = res.goal_c_missed = 1;
    level_result_commit(set, 1, 0, 5, res);
    EXPECT_EQ(entry(0, 5).flags(), c.flags);
    EXPECT_EQ(fake.level_flags, c.masks | (c.completed ? 32 | 64 | 256 : 0));
    if (c.completed) {
      ASSERT_EQ(fake.count_requests(9), 1);
      using namespace request_text;
      test::JsonNode body = test::JsonReader::read(fake.requests().back().second);
      // The tier code travels as the amount of the third reward item, several objects deep, and is
      // compared as text.
      const test::JsonNode& items = body[kKeyParams.text][kKeyReward.text][kKeyRewardProducts.text][kKeyItems.text];
      ASSERT_EQ(items.elements.size(), 3u);
      EXPECT_EQ(items.elements[2][kKeyItemWrapper.text][kKeyItemAmount.text].text, std::to_string(c.tier_code));
    } else {
      // A failed run sends request 10 in place of the reward request 9, so the -1 of that case is
      // not looked up in a body.
      EXPECT_EQ(fake.count_requests(10), 1);
    }
  }
}

TEST_F(Commit, NewBestRecordsScoreAndSendsDocuments) {
  fake.online_now = 7777;
  LevelResult res;
  res.score = 900;
  res.completed = 1;
  level_result_commit(set, 1, 0, 3, res);
  EXPECT_EQ(res.previous_best, 0u);
  EXPECT_EQ(entry(0, 3).u64(pent::score), 900u);
  // The stamp kept with a new best is the online time, 7777, and not the local clock, which stands
  // at 5000.
  EXPECT_EQ(entry(0, 3).u64(pent::score_extra), 7777u);
  EXPECT_EQ(entry(0, 3).u8(pent::submit_pending), 1);
  ASSERT_EQ(fake.queued_documents.size(), 1u);
  EXPECT_EQ(fake.submitted_texts.size(), 1u);
  EXPECT_EQ(fake.uploads, 1);

  // An equal score is no new best: no document, but the rest still runs.
  fake.level_flags = 0;
  // Tier flags do not depend on the score: the repeat run is no new best, yet its tier 3 lifts the
  // entry's flags to 8 + 4 = 12.
  res.tier3 = 1;
  level_result_commit(set, 1, 0, 3, res);
  EXPECT_EQ(res.previous_best, 900u);
  EXPECT_EQ(fake.queued_documents.size(), 1u);
  EXPECT_EQ(entry(0, 3).u64(pent::score_extra), 7777u);
  EXPECT_EQ(entry(0, 3).flags(), 12u);
}

TEST_F(Commit, FailedRunPaysCreditsUsesAChargeAndKeepsBestValues) {
  fake.timer_flag = true;
  r().set_u32(rec::charges, 2);
  r().set_i32(rec::credits, 10);
  // The result is not marked completed, which makes this a failed run. The 15 credits are still
  // added to the 10 and one of the two charges is used, but best_a and ratio_a do not reach the
  // entry.
  LevelResult res;
  res.credits_earned = 15;
  res.best_a = 50;
  res.ratio_a = 0.5f;
  level_result_commit(set, 1, 0, 4, res);
  EXPECT_EQ(fake.level_flags, 1u);
  EXPECT_EQ(r().i32(rec::credits), 25);
  EXPECT_EQ(r().u32(rec::charges), 1u);
  EXPECT_EQ(entry(0, 4).u64(pent::best_a), 0u);
  EXPECT_EQ(entry(0, 4).u8(pent::goal_a), 0);
  EXPECT_EQ(r().u32(PlayerRecord::cursor(0)), 0u);
  // The credits earned are also tallied in the run statistics, which are merged even after a
  // failed run.
  EXPECT_EQ(load_be32(fake.run_stats.data() + stat_off::tally_d), 15u);
  EXPECT_EQ(fake.merges, 1);
}

TEST_F(Commit, CursorAdvancesOnlyFromTheFrontier) {
  struct Step { int32_t entry; uint32_t reached; uint8_t flag; };
  // Completing 0 moves to 1; replaying 0 keeps 1; completing 5 (beyond) moves to 6; the last level sets the flag.
  for (Step s : {Step{0, 1, 0}, Step{0, 1, 0}, Step{5, 6, 0}, Step{59, 6, 1}}) {
    // The result is new for each step but the record carries over, so the order of the steps
    // matters.
    LevelResult res;
    res.completed = 1;
    level_result_commit(set, 1, 0, s.entry, res);
    EXPECT_EQ(r().u32(PlayerRecord::cursor(0)), s.reached) << s.entry;
    // Entry 59 is the last of 60, so completing it raises the flag and leaves the cursor at 6; it
    // never points past the table.
    EXPECT_EQ(r().u8(PlayerRecord::cursor(0) + rec::cursor_flag), s.flag) << s.entry;
  }
  EXPECT_EQ(r().u32(rec::last_table_points), 0u);
}

TEST_F(Commit, GoalsOnceReachedStayAndBestValuesRise) {
  // Goal a is planted as reached and then reported as missed: the commit may set a goal but not
  // take it back.
  entry(0, 2).set_u8(pent::goal_a, 1);
  entry(0, 2).set_f32(pent::ratio_b, 0.7f);
  LevelResult res;
  res.completed = 1;
  res.goal_a_missed = 1;
  // Every ordered comparison with NaN is false. A test that stores only when the new ratio is
  // greater keeps the 0.7, while one that skips only when it is smaller or equal would let the NaN
  // in.
  res.ratio_b = std::numeric_limits<float>::quiet_NaN();
  res.ratio_c = 0.3f;
  res.best_b = 9;
  res.grant_present = 1;
  // No credits are earned in this result, so the 40 in the record can only come from the grant.
  res.grant = {2, 40, 0};
  res.stat_peak = 2.5f;
  res.special_code = 1;
  // Set beforehand to show that the commit clears it again.
  r().set_u8(rec::one_shot_fired, 1);
  level_result_commit(set, 1, 0, 2, res);
  EXPECT_EQ(entry(0, 2).u8(pent::goal_a), 1);
  EXPECT_EQ(entry(0, 2).u8(pent::goal_b), 1);
  EXPECT_EQ(entry(0, 2).f32(pent::ratio_b), 0.7f);
  EXPECT_EQ(entry(0, 2).f32(pent::ratio_c), 0.3f);
  EXPECT_EQ(entry(0, 2).u64(pent::best_b), 9u);
  EXPECT_TRUE(fake.level_flags & 32);
  EXPECT_TRUE(fake.level_flags & 1024);
  EXPECT_TRUE(fake.level_flags & 2048);
  EXPECT_EQ(r().i32(rec::credits), 40);
  EXPECT_EQ(r().u8(rec::one_shot_fired), 0);
  EXPECT_EQ(fake.event_flags, 0x80000u);
  EXPECT_EQ(fake.run_stats.bytes[stat_off::sticky_flag], 1);
  EXPECT_EQ(load_be_f32(fake.run_stats.data() + stat_off::best_real), 2.5f);
  EXPECT_TRUE(stats_changed());
}

TEST_F(Commit, InvalidEntryStopsAfterPreviousBest) {
  // Entry 70 is past the end of the table. The full commit still fills in the previous best, here
  // the catalogue's 5, and then stops before credits and statistics.
  fake.catalogue[{0, 70}] = 5;
  LevelResult res;
  res.completed = 1;
  res.credits_earned = 100;
  level_result_commit(set, 1, 0, 70, res);
  EXPECT_EQ(res.previous_best, 5u);
  EXPECT_EQ(r().i32(rec::credits), 0);
  EXPECT_EQ(fake.merges, 0);
  res.previous_best = 123;
  // Entry 20 is the first one outside table 2. This variant returns earlier than the full commit,
  // so the 123 planted above is not overwritten.
  level_result_commit_table2(set, 1, 20, res);
  EXPECT_EQ(res.previous_best, 123u);
}

TEST_F(Commit, ShortVariantMovesBestValuesForFailedRunsOnly) {
  LevelResult res;
  res.ratio_a = 0.9f;
  res.credits_earned = 30;
  // The same failed result goes through both paths: the short variant records the ratio and the
  // goal, while the full commit below leaves the ratio at 0.
  level_result_commit_table2(set, 1, 4, res);
  EXPECT_EQ(entry(2, 4).f32(pent::ratio_a), 0.9f);
  EXPECT_EQ(entry(2, 4).u8(pent::goal_a), 1);
  level_result_commit(set, 1, 0, 4, res);
  EXPECT_EQ(entry(0, 4).f32(pent::ratio_a), 0.0f);

  record_set_construct(set);
  fake.clear_requests();
  // Even when completed, the short variant pays none of the 30 credits, sends no reward request,
  // moves no cursor and raises no event flag.
  res.completed = 1;
  level_result_commit_table3(set, 1, 4, res);
  EXPECT_EQ(r().i32(rec::credits), 0);
  EXPECT_EQ(fake.count_requests(9), 0);
  EXPECT_EQ(r().u32(PlayerRecord::cursor(3)), 0u);
  EXPECT_EQ(fake.event_flags, 0u);
}

TEST_F(Commit, TableOneVariant) {
  LevelResult res;
  res.completed = 1;
  res.score = 10;
  // From the cursor at the first level (a new record stands further on).
  r().set_u32(PlayerRecord::cursor(1), 0);
  level_result_commit_table1(set, 1, 0, res);
  EXPECT_EQ(fake.event_flags, 0x100000u);
  EXPECT_EQ(r().u32(PlayerRecord::cursor(1)), 1u);
  EXPECT_EQ(res.previous_best, 0u);

  // Entry -1: nothing recorded, the cursor left alone, still merged.
  fake.level_flags = 0;
  // The fake's counters run on from the first commit, so the checks compare with the values taken
  // here.
  int merges = fake.merges;
  size_t docs = fake.queued_documents.size();
  level_result_commit_table1(set, 1, -1, res);
  EXPECT_EQ(fake.level_flags, 0u);
  EXPECT_EQ(fake.queued_documents.size(), docs);
  EXPECT_EQ(r().u32(PlayerRecord::cursor(1)), 1u);
  EXPECT_EQ(fake.merges, merges + 1);
}

// A finished play reaches the record through its flow's updater: the
// default flow's is the full commit, flows 2 and 3 the short one, flow 6
// the table 1 one.
TEST_F(Commit, EachFlowsUpdaterIsItsCommit) {
  // The updaters take different arguments, so each is wrapped in a lambda without captures, which
  // converts to this one function pointer type.
  struct Case {
    const char* flow;
    void (*update)(PlayerRecordSet*, LevelResult&);
    uint32_t table;
    int32_t credits;
    uint32_t event_flags;
  };
  // Flows 2 and 3 write to the table of their own number. Only the default flow pays the 50
  // credits, and its event flag differs from the one for table 1.
  const Case cases[] = {
      {"default", [](PlayerRecordSet* s, LevelResult& l) { progress_update_table(s, 1, 0, 4, l); }, 0, 50, 0x80000},
      {"flow 2", [](PlayerRecordSet* s, LevelResult& l) { progress_update_kind(s, 1, 2, 4, l); }, 2, 0, 0},
      {"flow 3", [](PlayerRecordSet* s, LevelResult& l) { progress_update_kind(s, 1, 3, 4, l); }, 3, 0, 0},
      {"flow 6", [](PlayerRecordSet* s, LevelResult& l) { progress_update_flow6(s, 1, 4, l); }, 1, 0, 0x100000},
  };
  for (const Case& c : cases) {
    // Starting from an empty record makes 900 a new best in each case, so the score is written
    // each time.
    record_set_construct(set);
    fake.event_flags = 0;
    int merges = fake.merges;
    LevelResult res;
    res.completed = res.tier3 = 1;
    res.score = 900;
    res.credits_earned = 50;
    c.update(&set, res);
    EXPECT_EQ(entry(c.table, 4).flags(), 12u) << c.flow;
    EXPECT_EQ(entry(c.table, 4).u64(pent::score), 900u) << c.flow;
    EXPECT_EQ(fake.written_scores.back(), (std::pair<uint32_t, int32_t>{c.table, 4})) << c.flow;
    EXPECT_EQ(r().i32(rec::credits), c.credits) << c.flow;
    EXPECT_EQ(fake.event_flags, c.event_flags) << c.flow;
    EXPECT_EQ(fake.merges, merges + 1) << c.flow;
  }
  LevelResult res;
  progress_update_table(nullptr, 1, 0, 4, res);  // no record set: nothing
}

// Only a new best goes to the level's board.
TEST_F(Commit, APlaysNewBestGoesOnlineOnce) {
  struct Case {
    uint64_t score;
    size_t written;
  };
  // The record is kept between plays. A score of 0 does not beat the empty entry's 0, 400 is
  // written once, the repeat and the 300 add nothing, and 900 makes the second write.
  for (const Case c : {Case{0, 0}, Case{400, 1}, Case{400, 1}, Case{300, 1}, Case{900, 2}}) {
    LevelResult res;
    res.score = c.score;
    progress_update_table(&set, 1, 0, 4, res);
    EXPECT_EQ(fake.written_scores.size(), c.written) << c.score;
  }
  EXPECT_EQ(entry(0, 4).u8(pent::submit_pending), 1);
}

TEST(ProgressDocuments, ShapeAndEncoding) {
  test::FakeRecordServices fake;
  PlayerRecord r;
  profile_default_image(r);
  std::string text;
  // Without a user record the player object stays empty, and entries without a score are left out,
  // but both keys are still written.
  progress_document_all(text, r);
  EXPECT_EQ(text, "{\"player__\":{},\"progress_entries\":[]}");

  DataBlock128 user;
  user.data[0] = 'A';
  user.data_length = 1;
  fake.user_record = user;
  // The largest 64-bit value shows that the score is written as an exact unsigned integer; going
  // through a double would round it.
  progress_entry_get(r, 2, 19).set_u64(pent::score, 18446744073709551615ull);
  progress_entry_get(r, 2, 19).set_u64(pent::score_extra, 4);
  progress_entry_get(r, 0, 1).set_u64(pent::score_extra, 4);  // score 0: left out
  // A score alone is enough for an entry to be listed; its extra value is then written as 0.
  progress_entry_get(r, 5, 0).set_u64(pent::score, 3);
  progress_document_all(text, r);
  EXPECT_EQ(text,
            "{\"player__\":{\"encoded_data\":\"QQ\",\"encoded_data_len\":1},\"progress_entries\":["
            "{\"table_id__\":2,\"entry_idx_\":19,\"score_val\":18446744073709551615,\"extra_val\":4},"
            "{\"table_id__\":5,\"entry_idx_\":0,\"score_val\":3,\"extra_val\":0}]}");
  // Asking for one entry by number does not force it in: entry 1 of table 0 has no score, so the
  // list stays empty.
  progress_document_table(text, r, 0, 1);
  EXPECT_NE(text.find("\"progress_entries\":[]"), std::string::npos);
  progress_document_table(text, r, 12, -1);
  EXPECT_NE(text.find("\"progress_entries\":[]"), std::string::npos);
}

TEST(ProgressDocuments, IdentityEncodingTable) {
  uint8_t data[128];
  for (int i = 0; i < 128; ++i) data[i] = uint8_t(i * 7);
  struct Case { uint32_t length; size_t chars; };
  // length + 1 bytes through the block step: no fill characters, a line
  // break after every 72 characters, never cut at a fixed buffer size.
  for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 4}, Case{53, 72 + 1}, Case{94, 124 + 1 + 2}, Case{128, 172 + 2}}) {
    // Length 94 encodes 95 bytes: 31 groups of three give 124 characters, the two bytes left over
    // add 2 and one line break makes 127. Length 128 encodes 129 bytes, which is 43 full groups,
    // 172 characters and two breaks.
    std::string s = progress_identity_encode(data, c.length);
    EXPECT_EQ(s.size(), c.chars) << c.length;
    EXPECT_EQ(s.find('='), std::string::npos);
  }
  // The two letters and the zero byte after them fill one group of three, which gives the final A.
  EXPECT_EQ(progress_identity_encode(reinterpret_cast<const uint8_t*>("ab"), 2), "YWIA");
}

}  // namespace
}  // namespace vantor

// The requests the player-record operations send, in their order, through
// the real builders.
#include <gtest/gtest.h>

#include <vector>

#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_commit.h"
#include "data/records/profile_store.h"
#include "platform/system/service_registry.h"
#include "support/fake_record_services.h"

namespace vantor {
namespace {

// The operations look up their player through the profile store, so SetUp registers the fixture's
// own set there and TearDown takes it out before the set is destroyed. The service registry is
// global and is created only if no earlier test has done so.
class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!service_registry) service_registry_create();
    record_set_construct(set);
    profile_store_register(&set);
    fake.table_levels = {{0, 60}, {1, 20}, {2, 20}, {3, 20}};
  }
  void TearDown() override { profile_store_register(nullptr); }
  // Reading the kinds also empties the list, so each expectation covers just the requests sent
  // since the previous call.
  std::vector<int> sent() {
    std::vector<int> kinds;
    for (auto& r : fake.requests()) kinds.push_back(r.first);
    fake.clear_requests();
    return kinds;
  }
  test::FakeRecordServices fake;
  PlayerRecordSet set;
};

TEST_F(Sequences, RecordLoadPurchaseResultsAndItems) {
  PlayerRecord& r = set.records[0];
  profile_apply_loaded(r, 0);
  EXPECT_EQ(sent(), (std::vector<int>{1, 2, 3}));
  // Loading doesn't raise the done marks, so the test does. A marked request is skipped from then
  // on, while request 3 goes out on every load.
  r.set_u8(rec::request_1_done, 1);
  profile_apply_loaded(r, 0);
  EXPECT_EQ(sent(), (std::vector<int>{2, 3}));
  r.set_u8(rec::request_2_done, 1);
  profile_apply_loaded(r, 0);
  EXPECT_EQ(sent(), (std::vector<int>{3}));

  fake.cost = 10;
  // 15 credits pay the cost of 10 once; the 5 left over don't cover a second purchase.
  r.set_i32(rec::credits, 15);
  EXPECT_EQ(upgrade_entry_buy(r, 2), 1);
  EXPECT_EQ(upgrade_entry_buy(r, 2), 0);  // too poor: nothing sent
  EXPECT_EQ(sent(), (std::vector<int>{7}));

  struct Result {
    uint8_t cleared, report;
    std::vector<int> want;
  };
  // Request 7 for the credits comes first, then 9 for a cleared level or 10 for one that isn't.
  // Request 16 follows last, and only if the extra report is asked for.
  for (Result c : {Result{1, 0, {7, 9}}, Result{1, 1, {7, 9, 16}}, Result{0, 0, {7, 10}}, Result{0, 1, {7, 10, 16}}}) {
    LevelResult res;
    res.completed = c.cleared;
    res.extra_report = c.report;
    res.credits_earned = 5;
    level_result_commit(set, 0, 0, 1, res);
    EXPECT_EQ(sent(), c.want) << int(c.cleared) << int(c.report);
  }

  profile_entry_announce(r, 1);
  EXPECT_EQ(sent(), (std::vector<int>{14}));
  // Completing an entry sends kind 14 twice, where announcing it sends one.
  profile_entry_complete(r, 1);
  EXPECT_EQ(sent(), (std::vector<int>{14, 14}));
  upgrade_entry_announce(r, 3);
  upgrade_entry_mark_done(r, 3);
  EXPECT_EQ(sent(), (std::vector<int>{14, 14}));
  // This call takes the entry's bytes inside the record instead of a record and an index.
  profile_entry_level_up(r.at(PlayerRecord::profile(0)));
  EXPECT_EQ(sent(), (std::vector<int>{15}));
}

TEST_F(Sequences, ClearedResultReportsTheFiguresWithTheResult) {
  using namespace request_text;
  LevelResult res;
  res.completed = 1;
  res.tier1 = 1;
  res.credits_earned = 30;
  // The largest 32-bit value, which would come out as -1 if the score were written as a signed
  // 32-bit number.
  res.score = 0xFFFFFFFFull;
  level_result_commit(set, 0, 0, 2, res);
  auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The first request is the transaction, the second the result. The node is copied because the
  // parsed document is a temporary that ends with this statement.
  test::JsonNode params = test::JsonReader::read(requests[1].second)[kKeyParams.text];
  // The 30 credits and the 3 points for tier1 come from this very result, so the commit has to
  // update the record before it builds the request.
  EXPECT_EQ(params[kKeyBalance.text].text, "30");
  EXPECT_EQ(params[kKeyAwardPoints.text].text, "3");
  EXPECT_EQ(params[kKeyLevelText.text].text, "2");
  const test::JsonNode& items = params[kKeyReward.text][kKeyRewardProducts.text][kKeyItems.text];
  ASSERT_EQ(items.elements.size(), 3u);
  EXPECT_EQ(items.elements[0][kKeyItemWrapper.text][kKeyItemAmount.text].text, "4294967295");
}

}  // namespace
}  // namespace vantor

// The awards: each reward kind's grant and row, the platform award through
// the award job, the row list's copy, and the walk over an award set at the
// end of a step in which the statistics flag rose.
#include <gtest/gtest.h>

#include <memory>

#include "data/records/player_record.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/request_services.h"
#include "game/flow/award_check.h"
#include "game/flow/award_progress.h"
#include "game/flow/award_rewards.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "online/people/friends.h"
#include "online/platform/user_records.h"
#include "support/worker_drain.h"
#include "support/neutral_request_services.h"

namespace vantor {
namespace {

void screen_a() {}

class AwardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = std::make_unique<PlayerRecordSet>();
    for (PlayerRecord& r : set->records) profile_default_image(r);
    player_record_set_install(set.get());
    stats_changed_clear();
  }
  void TearDown() override {
    award_set_install(nullptr);
    player_record_set_install(nullptr);
    pending_result_lines().clear();
    for (auto& a : reward_screens_b) a = nullptr;
  }
  PlayerRecord& record() { return set->records[0]; }
  std::unique_ptr<PlayerRecordSet> set;
};

TEST_F(AwardTest, EachRewardKindChangesTheRecordAndAppendsItsRow) {
  reward_screens_b[2] = &screen_a;
  struct Case {
    std::unique_ptr<Reward> reward;
    int32_t param;
    size_t rows;
    bool action;
  };
  Case cases[] = {
      {std::make_unique<RewardItemA>(), 1, 1, false},   {std::make_unique<RewardItemB>(), 2, 1, true},
      {std::make_unique<RewardItemB>(), 6, 1, false},   {std::make_unique<RewardItemC>(), 1, 1, false},
      {std::make_unique<RewardItemD>(), 9, 1, false},   {std::make_unique<RewardAdd>(), 25, 1, false},
      {std::make_unique<RewardEnable>(), 3, 1, false},  {std::make_unique<RewardFlag>(), 0, 1, false},
      {std::make_unique<RewardBit>(), 65, 1, false},    {std::make_unique<RewardFlagByte>(), 0, 0, false},
      {std::make_unique<RewardMaskBit>(), 37, 0, false}, {std::make_unique<RewardPlatformAward>(), 4, 0, false},
  };
  for (Case& c : cases) {
    RewardRowList rows;
    c.reward->param = c.param;
    EXPECT_EQ(c.reward->grant(0, &rows), 1);
    ASSERT_EQ(rows.size(), c.rows) << c.param;
    if (c.rows) {
      EXPECT_EQ(rows[0].action != nullptr, c.action) << c.param;
    }
  }
  EXPECT_EQ(record().u32(rec::item_mask), 1u << 1);  // 65: bit 1
  EXPECT_EQ(record().u32(rec::reward_mask), 0u);     // 37 has bit 5 set: no bit
  EXPECT_EQ(record().u8(rec::one_shot_armed), 1);
  EXPECT_EQ(record().u32(PlayerRecord::unlock(3)), 1u);
  EXPECT_EQ(record().i32(rec::credits), 25);
}

// The platform's award of a signed-in player goes through the award job,
// which writes the award's achievement to the player's profile; a player not
// signed in is awarded nothing.
TEST_F(AwardTest, APlatformAwardOfASignedInPlayerIsWrittenByTheAwardJob) {
  struct SignedIn : test::NeutralRequestServices {
    uint32_t user_signin_level(int32_t user) override { return user == 0 ? 2 : 0; }
  } signed_in;
  request_services_set(&signed_in);
  kiln::xam::ProfilesResetForTest();
  user_records[0].slot = 0;
  RewardPlatformAward award;
  award.param = 4;
  RewardRowList rows;
  EXPECT_EQ(award.grant(1, &rows), 1);
  EXPECT_EQ(award.grant(0, &rows), 1);
  EXPECT_TRUE(rows.empty());
  ASSERT_TRUE(test::worker_jobs_drain());
  const auto profile = kiln::xam::ProfileGet(kiln::xam::kStandInXuid);
  ASSERT_TRUE(profile.has_value());
  EXPECT_EQ(profile->achievements, std::vector<uint32_t>{uint32_t(award_achievement_id(4))});
  request_services_set(nullptr);
  user_record_default_init(&user_records[0]);
  kiln::xam::ProfilesResetForTest();
  kiln::xam::AsyncResetForTest();
}

TEST_F(AwardTest, AGroupGrantsItsChildrenInOrderAndAnEmptyOneNothing) {
  RewardRowList rows;
  RewardGroup empty;
  EXPECT_EQ(empty.grant(0, &rows), 1);
  EXPECT_TRUE(rows.empty());
  RewardAdd add;
  add.param = 5;
  RewardFlag flag;
  RewardGroup group;
  group.children = {&add, &flag};
  group.grant(0, &rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(record().i32(rec::credits), 5);
}

TEST_F(AwardTest, ARowCopiedFromTheListsOwnStorageSurvivesItsGrowth) {
  RewardRowList rows;
  RewardRow first;
  first.label = "a label long enough to live outside the string's own buffer";
  first.detail = "detail";
  reward_row_list_append(&rows, first);
  for (int i = 0; i < 40; ++i) reward_row_list_append(&rows, rows[0]);
  EXPECT_EQ(rows.back().label, first.label);
  EXPECT_EQ(rows.back().detail, "detail");
}

TEST_F(AwardTest, TheWalkRunsOnlyAfterTheFlagRoseAndSkipsCompletedAwardsOfTheFirstList) {
  RewardAdd add_a, add_b, add_c;
  add_a.param = 1;
  add_b.param = 10;
  add_c.param = 100;
  // The first list skips a complete award; a stale element (null) passes id
  // 0 and grants nothing; the second list always evaluates.
  MarkerFlagProgress done;  // complete once the statistics' marker is set
  record().at(rec::statistics)[stat_off::sticky_flag] = 1;
  const Award a{7, nullptr, &add_a, 0}, b{8, &done, &add_b, 0}, c{8, &done, &add_c, 0};
  AwardSet awards;
  awards.until_complete = {&a, nullptr, &b};
  awards.always = {&c};
  award_set_install(&awards);
  fraction_record(record(), 8, 1.0f);
  fraction_record(record(), 7, 0.5f);
  award_check_step(0);  // no flag: nothing
  EXPECT_EQ(record().i32(rec::credits), 0);
  stats_changed_raise();
  stats_changed_raise();  // twice in one step: evaluated once
  award_check_step(0);
  EXPECT_EQ(record().i32(rec::credits), 100);
  EXPECT_EQ(pending_result_lines().size(), 1u);
  award_check_flag_clear();
  award_check_step(0);
  EXPECT_EQ(record().i32(rec::credits), 100);
  // Without an award set nothing runs.
  award_set_install(nullptr);
  stats_changed_raise();
  award_check_step(0);
  EXPECT_EQ(record().i32(rec::credits), 100);
}

}  // namespace
}  // namespace vantor

// Profile and upgrade entries with their timers, and the statistics initialisers.
#include <gtest/gtest.h>

#include "data/records/player_record_profile.h"
#include "data/records/player_record_statistics.h"
#include "support/fake_record_services.h"

namespace vantor {
namespace {

// Each test starts with the clock at 10000 and definition 40 assigned to entry 1 of a default
// record. The tests then move the fake clock by hand and tick, so every deadline can be worked out
// exactly.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_default_image(r);
    fake.now = 10000;
    // The second field picks entry 1 and the 2 after it gives a run of 2 minutes, 120 seconds. The
    // 4 is the level count, and the 3 in the first pair makes the first wait 180 seconds.
    fake.definitions[40] = ProfileDefinition{0, 1, 2, 4, {{2, 3}, {3, 5}}};
    ASSERT_EQ(profile_entry_assign(r, 40), 1);
    // Points into the bytes of r, so calls on the entry change the record itself.
    e = r.at(PlayerRecord::profile(1));
  }
  uint32_t state() { return load_be32(e + rec::pe_state); }
  test::FakeRecordServices fake;
  PlayerRecord r;
  uint8_t* e = nullptr;
};

TEST_F(Profile, RunEndsAtItsDeadlineOnlyWhileTimersRun) {
  profile_entry_start_run(e);
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(load_be64(e + rec::pe_deadline), 10000u + 120);
  fake.now = 10120;
  profile_record_tick(r);  // timer flag clear: nothing
  EXPECT_EQ(state(), 2u);
  fake.now = 10130;
  // Past the deadline the seconds left go below zero and are not held at 0: 10120 - 10130 = -10.
  EXPECT_EQ(profile_entry_run_seconds_left(e), -10);
  fake.now = 10120;
  fake.timer_flag = true;
  profile_record_tick(r);  // exactly at the deadline
  // The deadline itself counts as reached. The entry moves from 2 to 3 and the deadline is
  // cleared.
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(load_be64(e + rec::pe_deadline), 0u);
}

TEST_F(Profile, WaitEndRaisesTheLevelAndStartsTheExpiry) {
  fake.timer_flag = true;
  profile_entry_start_wait(e);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(profile_entry_wait_seconds_left(e), 180);
  fake.now += 180;
  profile_entry_tick(e);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(entry_level_get(e), 2u);
  EXPECT_EQ(fake.count_requests(15), 1);
  EXPECT_TRUE(fake.change_flags & 0x40000);
  // No wait is running at this point, as the tick has already ended it, yet the call still raises
  // the level from 2 to 3.
  profile_entry_finish_wait_now(e);  // level 3 = count - 1: one-day expiry
  EXPECT_EQ(entry_level_get(e), 3u);
  EXPECT_EQ(load_be64(e + rec::pe_expiry), fake.now + 86400);
  // One day on, the tick takes the top level back to 2 and clears the expiry, so the level does
  // not drop again on the next tick.
  fake.now += 86400;
  profile_entry_tick(e);
  EXPECT_EQ(entry_level_get(e), 2u);
  EXPECT_EQ(load_be64(e + rec::pe_expiry), 0u);
}

TEST_F(Profile, EffectiveStatesWithAContext) {
  ProfileContext listed{0, {7, 1}};
  ProfileContext other{1, {7}};
  struct Case { uint32_t state; uint32_t listed_result; };
  // Under the context that lists entry 1, states 1 and 3 read as 5 and the others pass through.
  // The other context, or none, gives the stored state.
  for (Case c : {Case{0, 0}, Case{1, 5}, Case{2, 2}, Case{3, 5}, Case{4, 4}}) {
    store_be32(e + rec::pe_state, c.state);
    EXPECT_EQ(entry_effective_state(e, &listed), c.listed_result) << c.state;
    EXPECT_EQ(entry_effective_state(e, &other), c.state);
    EXPECT_EQ(entry_effective_state(e, nullptr), c.state);
  }
  // All six entries are set to 0 first, so that entry 1 alone decides. Its state 3 counts as
  // pending without a context, but reads as 5 under the listing one and no longer counts.
  for (int i = 0; i < 6; ++i) store_be32(r.at(PlayerRecord::profile(i)) + rec::pe_state, 0);
  store_be32(e + rec::pe_state, 3);
  EXPECT_EQ(entries_any_pending(r, &listed), 0);
  EXPECT_EQ(entries_any_pending(r, nullptr), 1);
}

TEST_F(Profile, AnnounceCompleteAndUpgrades) {
  profile_entry_complete(r, 1);
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(fake.count_requests(14), 2);
  EXPECT_TRUE(fake.change_flags & 0x20000);
  EXPECT_EQ(profile_entries_ready_count(r), 1u);

  fake.cost = 100;
  // Credits equal to the cost are enough: 100 buys at 100 and leaves 0, so the second purchase is
  // refused.
  r.set_i32(rec::credits, 100);
  EXPECT_EQ(upgrade_entry_affordable(r, 2), 1);
  EXPECT_EQ(upgrade_entry_buy(r, 2), 1);
  EXPECT_EQ(r.i32(rec::credits), 0);
  EXPECT_EQ(upgrade_entry_buy(r, 2), 0);
  EXPECT_EQ(upgrade_entry_cost(r, -1), 0);
  // Index -1 costs nothing and counts as usable, whereas entry 2 has been bought but stays
  // unusable until it is announced.
  EXPECT_EQ(upgrade_entry_usable(r, -1, nullptr), 1);
  EXPECT_EQ(upgrade_entry_usable(r, 2, nullptr), 0);
  upgrade_entry_announce(r, 2);
  EXPECT_EQ(upgrade_entry_usable(r, 2, nullptr), 1);
  ProfileContext engaged{1, {}};
  EXPECT_EQ(upgrade_any_active(r, &engaged), 0);
  EXPECT_EQ(profile_selected_entry8(r), nullptr);
}

TEST_F(Profile, DefinitionWithoutAValidSlotAssignsNothing) {
  // The record has entries 0 to 5, so 6 is the first number out of range; 99 has no definition at
  // all.
  fake.definitions[41] = ProfileDefinition{0, 6, 1, 1, {}};
  EXPECT_EQ(profile_entry_assign(r, 41), 0);
  EXPECT_EQ(profile_entry_assign(r, 99), 0);
}

TEST(Statistics, InitialisersDifferOnlyInTheBestLevel) {
  StatsRecord a, b;
  // The fill marks bytes that an initialiser leaves alone, which zeros would hide.
  a.bytes.fill(0xEE);
  b.bytes.fill(0xEE);
  stats_record_construct(a.data());
  stats_reset(b.data());
  EXPECT_EQ(load_be32(a.data() + 12), 1u);
  EXPECT_EQ(load_be32(b.data() + 12), 0u);
  // Once the one known difference is levelled, the whole records must agree, the unwritten bytes
  // included.
  store_be32(a.data() + 12, 0);
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_EQ(a.bytes[649], 0xEE);  // not written by either
  stats_changed_raise();
  stats_changed_clear();
  stats_changed_clear();
  EXPECT_FALSE(stats_changed());
}

}  // namespace
}  // namespace vantor

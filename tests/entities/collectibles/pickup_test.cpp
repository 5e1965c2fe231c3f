// The pickup: what collecting each subtype does, the attraction pass's
// touch, pull and release, the lifetime, and the bonus award's table: mode
// 3 draws nothing, the timed bonuses on the collector or the others, and
// bonus 5's wave, sound and script call.
#include <gtest/gtest.h>

#include <vector>

#include "entities/collectibles/constants.h"
#include "entities/collectibles/pickup.h"
#include "entities/collectibles/pickup_bonus.h"
#include "entities/hit_wave/hit_wave.h"
#include "render/floating_messages/floating_messages.h"
#include "../kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace cc = collectible_constants;
using test::g_kind_sounds;

class PickupTest : public test::KindTest {
 protected:
  static Pickup* pickup(Vec4 at, uint32_t subtype) { return new Pickup(&at, subtype); }
  static float& timer(Participant* p, int n) { return p->timers.slots[cc::kBonusTimerSlots[n - 1]]; }
};

TEST_F(PickupTest, CollectingCountsTheSubtypesRewardOrNothingAndOnlyOnce) {
  Participant* p = participant(Vec4{0, 0, 0, 1});
  struct Case {
    uint32_t subtype;
    int32_t first, second;
  } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 1, 1}};
  for (const Case& c : cases) {
    Pickup* k = pickup(Vec4{0, 0, 0, 1}, c.subtype);
    k->touch(p);
    k->touch(p);
    EXPECT_TRUE(k->flags & kObjectQueued);
    EXPECT_EQ(kinds.reward_first, c.first) << c.subtype;
    EXPECT_EQ(kinds.reward_second, c.second) << c.subtype;
  }
  EXPECT_EQ(kinds.highlight_first, 1.0f);
  EXPECT_EQ(kinds.highlight_second, 1.0f);
}

TEST_F(PickupTest, TheAttractionPassCollectsATouchingPickupAndLeavesAFarOneAlone) {
  Participant* p = participant(Vec4{0, 0, 0, 1});
  Pickup* near = pickup(Vec4{cc::kPickupRadius * 0.5f, 0, 0, 1}, 0);
  Pickup* far = pickup(Vec4{200, 0, 0, 1}, 0);
  const Vec4 motion = far->velocity;
  pickup_attract_step();
  EXPECT_TRUE(near->flags & kObjectQueued);
  EXPECT_EQ(kinds.reward_second, 1);
  EXPECT_EQ(far->owner_link, nullptr);
  EXPECT_EQ(far->velocity.x, motion.x);
  // A pickup linked to the player is pulled toward it.
  far->owner_link = p;
  pickup_attract_step();
  EXPECT_LT(far->velocity.x, motion.x * cc::kPickupDamping + 1e-4f);
  EXPECT_FALSE(far->flags & kObjectQueued);
  // Linked to something that is not a player: searched again.
  far->owner_link = near;
  world_object_delete(p, 1);
  pickup_attract_step();
  EXPECT_EQ(far->owner_link, nullptr);
}

TEST_F(PickupTest, ALinkedPickupIsPulledByThePullTimesTheWayOverTheDistance) {
  // 41 units away: the pull times the way, over the distance, is the pull
  // itself; the way times the pull over the distance would fall short.
  Participant* p = participant(Vec4{41, 0, 0, 1});
  Pickup* k = pickup(Vec4{0, 0, 0, 1}, 0);
  k->owner_link = p;
  k->velocity = Vec4{};
  pickup_attract_step();
  EXPECT_EQ(k->velocity.x, cc::kPickupPull);
  EXPECT_EQ(k->velocity.y, 0.0f);
  EXPECT_FALSE(k->flags & kObjectQueued);
}

TEST_F(PickupTest, APickupExpiresButItsStepGoesOnThatStep) {
  Pickup* k = pickup(Vec4{0, 0, 0, 1}, 3);
  k->lifetime_clock = cc::kPickupLifetime - kinds.step_length() / 2;
  const float angle = k->spin_angle;
  k->update();
  EXPECT_TRUE(k->flags & kObjectQueued);
  EXPECT_NE(k->spin_angle, angle);
}

TEST_F(PickupTest, TheBonusTablesAwardTimersMessagesAndSounds) {
  Participant* a = participant(Vec4{0, 0, 0, 1});
  Participant* b = participant(Vec4{50, 0, 0, 1});
  b->player_index = 1;
  RandomMt19937 before = game_random();
  pickup_award_bonus(a, 3);  // no table: not even a draw
  EXPECT_EQ(mt19937_next(&before), mt19937_next(&game_random()));
  for (int i = 0; i < 40; ++i) {
    for (int t = 1; t <= 6; ++t) timer(a, t) = timer(b, t) = 0.0f;
    g_kind_sounds.clear();
    floating_texts_reset();
    const RandomMt19937 g = game_random();
    RandomMt19937 copy = g;
    const uint32_t id = pickup_bonus_tables.table1[mt19937_next(&copy) % 5];
    pickup_award_bonus(a, 1);
    EXPECT_EQ(floating_messages_live(), 1u) << id;
    ASSERT_EQ(count_sound(cc::kBonusSounds[id]), 1) << id;
    switch (id) {
      case 1: EXPECT_EQ(timer(a, 1), cc::kBonusDuration); break;
      case 2: EXPECT_EQ(timer(a, 3), cc::kBonusDuration); break;
      case 3:
        EXPECT_EQ(timer(b, 4), cc::kBonusDuration);
        EXPECT_EQ(timer(a, 4), 0.0f);  // never the collector's
        break;
      case 6: EXPECT_EQ(timer(a, 2), cc::kBonusDuration); break;
      default: break;
    }
  }
}

TEST_F(PickupTest, BonusFiveMakesAWaveOnTheCollectorAndCallsTheScripts) {
  Participant* a = participant(Vec4{0, 0, 0, 1});
  // Draw until the table gives bonus 5.
  for (int i = 0; i < 200; ++i) {
    RandomMt19937 copy = game_random();
    if (pickup_bonus_tables.table1[mt19937_next(&copy) % 5] == 5) break;
    (void)mt19937_next(&game_random());
  }
  g_kind_sounds.clear();
  pickup_award_bonus(a, 1);
  EXPECT_EQ(count_sound(cc::kBonusSounds[5]), 1);
  ASSERT_EQ(kinds.script_calls.size(), 1u);
  EXPECT_EQ(kinds.script_calls[0], cc::kBonusScriptFunction);
  ASSERT_NE(hit_wave_list.previous->owner, nullptr);
  EXPECT_EQ(hit_wave_list.previous->owner->owner_link, a);
}

}  // namespace
}  // namespace vantor

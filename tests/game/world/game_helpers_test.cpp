/*
 * Checks the number helpers and play services by exact results, with emphasis on range edges. The
 * random tests own their generator, while the service tests write process-wide state: a stored
 * word and the shared phase block, which the last test resets when it is done.
 */
#include "game/world/game_helpers.h"

#include <gtest/gtest.h>

#include "game/play/game_services.h"
#include "game/play/play_constants.h"
#include "game/play/play_phase.h"

namespace vantor {
namespace {

namespace pc = play_constants;

TEST(GameHelpers, RandomRangeStaysInsideAndSkipsTheDrawForOneValue) {
  RandomMt19937 g, copy;
  mt19937_seed(&g, 7);
  // The copy holds the same state, so the two next draws match only if the one-value range
  // consumed nothing from g.
  copy = g;
  EXPECT_EQ(random_int_range(&g, 5, 5), 5);
  EXPECT_EQ(mt19937_next(&g), mt19937_next(&copy));
  for (int i = 0; i < 200; ++i) {
    // The upper bound is exclusive: 0 to 1 can only give 0, and -3 to 4 gives at most 3.
    EXPECT_EQ(random_int_range(&g, 0, 1), 0);
    const int32_t v = random_int_range(&g, -3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 3);
  }
  // Wrap-around arithmetic over the whole range.
  const int32_t wide = random_int_range(&g, INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(GameHelpers, EaseInOutCubicMeetsItsEnds) {
  EXPECT_EQ(ease_in_out_cubic(0.0f, 2.0f, 8.0f, 4.0f), 2.0f);
  // The third argument is the change, not the end value: halfway through 4 is 2 + 8 / 2 = 6, and
  // the end is 2 + 8 = 10.
  EXPECT_EQ(ease_in_out_cubic(2.0f, 2.0f, 8.0f, 4.0f), 6.0f);
  EXPECT_EQ(ease_in_out_cubic(4.0f, 2.0f, 8.0f, 4.0f), 10.0f);
  EXPECT_EQ(reciprocal_scale(4.0f), pc::kReciprocalA / 4.0f * pc::kReciprocalB);
}

TEST(GameServices, DeadZoneAndLimits) {
  struct Row {
    float x, expected;
  };
  // The threshold itself passes through unchanged; only smaller magnitudes become zero.
  const Row rows[] = {
      {0.0f, 0.0f},
      {pc::kDeadZone * 0.5f, 0.0f},
      {-pc::kDeadZone * 0.5f, 0.0f},
      {pc::kDeadZone, pc::kDeadZone},
      {0.6f, 0.6f},
      {1.0f, pc::kDeadZoneHighResult},
      {7.0f, pc::kDeadZoneHighResult},
      {pc::kDeadZoneLow, pc::kDeadZoneLowResult},
      {-5.0f, pc::kDeadZoneLowResult},
      {-0.6f, -0.6f},
  };
  for (const Row& r : rows) EXPECT_EQ(value_deadzone_clamp(r.x), r.expected) << r.x;
}

TEST(GameServices, NamesCountsAndInit) {
  EXPECT_STRNE(data_name_for_code(80), "");
  EXPECT_STRNE(data_name_for_code(0), data_name_for_code(80));
  EXPECT_STREQ(data_name_for_code(81), "");
  EXPECT_STREQ(data_name_for_code(uint32_t(-1)), "");
  EXPECT_EQ(fixed_count_get(), 400);
  EXPECT_EQ(service_word_set(0xABCD), 0xABCDu);
  EXPECT_EQ(service_word_get(), 0xABCDu);

  PlayPhaseBlock& b = play_phase_block();
  b.play_phase = kPhasePaused;
  b.hold_timer = 2.0f;
  b.active_user_slot = 3;
  b.active_user_lock = 1;
  play_services_init();
  EXPECT_EQ(b.hold_timer.load(), 0.0f);
  EXPECT_EQ(b.active_user_slot.load(), 0);
  EXPECT_EQ(b.active_user_lock.load(), 0);
  // Init clears the timer, slot and lock but must leave the phase as it was.
  EXPECT_EQ(b.play_phase.load(), kPhasePaused);
  play_phase_block_reset();
}

}  // namespace
}  // namespace vantor

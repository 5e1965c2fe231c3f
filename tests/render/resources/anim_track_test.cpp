// The key-track helpers over a mesh's parameter block and the animation
// timer of a shape instance.
#include <gtest/gtest.h>

#include <limits>

#include "render/resources/anim_track.h"
#include "render/resources/constants.h"
#include "render/resources/shape_definitions.h"
#include "render/resources/shape_instance.h"

namespace vantor {
namespace {

TEST(AnimTrack, SetPositionAndValues) {
  ShapeParams track;
  // The flag is set for 3 keys but not for 2, and a negative count leaves it at 0.
  for (const auto& [keys, flag] : {std::pair{2, 0}, {3, 1}, {-5, 0}}) {
    anim_track_set(&track, 9, keys, 10);
    EXPECT_EQ(track.curve_flag, flag) << keys;
    EXPECT_EQ(track.track_tag, 9u);
  }
  // The position is t times the scale, cut towards zero, with the rest as the fraction: -0.25 * 10
  // = -2.5 gives index -2 and fraction -0.5, not -3 and 0.5. Products beyond the int32 range, such
  // as 3.0e9, stop at its limit with a zero fraction, and NaN gives INT32_MIN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    int32_t scale;
    float t;
    int32_t index;
    float fraction;
  } cases[] = {{10, 0.25f, 2, 0.5f}, {10, -0.25f, -2, -0.5f}, {4, 1.0f, 4, 0.0f}, {1, 3.0e9f, INT32_MAX, 0.0f},
               {1, -3.0e9f, INT32_MIN, -0.0f}};
  for (const auto& c : cases) {
    anim_track_set(&track, 0, 5, c.scale);
    // Starts at a value no case expects, so a call that failed to write the fraction would be
    // noticed.
    float f = 9.0f;
    EXPECT_EQ(anim_track_position(&track, &f, c.t), c.index) << c.t;
    EXPECT_EQ(f, c.fraction) << c.t;
  }
  float f = 0.0f;
  EXPECT_EQ(anim_track_position(&track, &f, nan), INT32_MIN);

  ShapeKeyArray values;
  anim_track_alloc_values(&values, 4);
  ASSERT_NE(values.keys, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(anim_track_value(&values, i), 0.0f);
  values.keys[2] = 1.5f;
  EXPECT_EQ(anim_track_value(&values, 2), 1.5f);
  anim_track_free_values(&values);
  EXPECT_EQ(values.keys, nullptr);
  // A second free is harmless because the first one left the pointer null.
  anim_track_free_values(&values);
  uint32_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  anim_record_clear(record);
  for (uint32_t w : record) EXPECT_EQ(w, 0u);
}

TEST(AnimTimer, AdvancesOnlyWhileRunningAndNotPaused) {
  ShapeInstance timer;
  timer.speed = 2.0f;
  timer.time = 5.0f;
  anim_timer_reset(&timer);
  // The reset dropped the old time of 5, so half a second at speed 2 gives 0 + 0.5 * 2 = 1.
  anim_timer_advance(&timer, 0.5f);
  EXPECT_EQ(timer.time, 1.0f);
  EXPECT_EQ(timer.previous_time, 0.0f);
  EXPECT_EQ(anim_timer_moved(&timer), 1);
  anim_timer_pause(&timer);
  anim_timer_advance(&timer, 0.5f);
  EXPECT_EQ(timer.time, 1.0f) << "paused";
  anim_timer_resume(&timer);
  timer.running = 0;
  anim_timer_advance(&timer, 0.5f);
  EXPECT_EQ(timer.time, 1.0f) << "not running";
  EXPECT_EQ(timer.previous_time, 0.0f);
  timer.running = 1;
  // A zero step while running counts as no movement, although the timer had moved in its last real
  // step.
  anim_timer_advance(&timer, 0.0f);
  EXPECT_EQ(anim_timer_moved(&timer), 0);

  EXPECT_EQ(anim_timer_target_ready(&timer), 0) << "no target";
  ShapeDefinitionSet set;
  timer.set = &set;
  // Having a set is not enough: it must also have reached the loaded state.
  EXPECT_EQ(anim_timer_target_ready(&timer), 0);
  set.state = resource_constants::kStateLoaded;
  EXPECT_EQ(anim_timer_target_ready(&timer), 1);
}

}  // namespace
}  // namespace vantor

// The fade of a point under a falloff record: the distance term by mode,
// the floor it keeps, and the time term over the record's run.
#include <gtest/gtest.h>

#include "platform/maths/falloff_record.h"

namespace vantor {
namespace {

TEST(FalloffFactor, TheDistanceTermByModeWithTheFloorAndTheTimeTerm) {
  struct Case {
    uint32_t mode;
    float distance, floor, time_exponent, clock;
    float want;
  } cases[] = {
      {0, 5.0f, 0.0f, 0.0f, 0.0f, 0.5f},    // (10 - 5) / 10, to the power 1
      {0, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f},   // past the reach: clamped to 0
      {0, 20.0f, 0.25f, 0.0f, 0.0f, 0.25f}, // never below the floor
      {1, 5.0f, 0.0f, 0.0f, 0.0f, 0.5f},    // 1 - the term
      {1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {2, 20.0f, 0.0f, 0.0f, 0.0f, 1.0f},   // |t| capped at 1
      {7, 5.0f, 0.0f, 0.0f, 0.0f, 1.0f},    // any other mode: 1
      {0, 5.0f, 0.0f, 1.0f, 2.0f, 0.75f},   // halfway through its run: half faded in
  };
  for (const Case& c : cases) {
    FalloffRecord r;
    r.mode = c.mode;
    r.radius = 10.0f;
    r.width = 10.0f;
    r.distance_exponent = 1.0f;
    r.floor = c.floor;
    r.time_exponent = c.time_exponent;
    r.clock = c.clock;
    r.duration = 4.0f;
    const Vec4 p{c.distance, 0.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(falloff_factor(&r, &p), c.want) << c.mode << " " << c.distance;
  }
}

}  // namespace
}  // namespace vantor

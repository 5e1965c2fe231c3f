// The view-facing switch: an object whose surface faces away from the game
// camera is not drawn, one facing it is.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "entities/world/constants.h"
#include "entities/world/view_facing.h"
#include "render/camera/projection.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

using test::WorldTest;

constexpr float kT = world_constants::kViewFacingThreshold;
// Ordered comparisons with NaN are false, so the NaN cases expecting 1 hold only if an object
// stays drawn when d < kT is true, not when d >= kT is false.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(WorldTest, TheViewFacingSwitchComparesTheSurfaceNormalWithTheViewAxis) {
  struct Case {
    const char* name;
    Vec4 normal;
    Vec4 view_axis;  // the camera's third row
    uint8_t disabled;
  };
  // With d the dot product, 0.5 kT * 1.99 = 0.995 kT stays drawn, while kT * 1 = kT is already
  // hidden. The camera's fourth component still counts, multiplied by zero: harmless when finite,
  // NaN when it is NaN or infinite.
  const Case cases[] = {
      {"perpendicular: d = 0 is below the threshold", {1, 0, 0, 0}, {0, 0, 1, 0}, 0},
      {"zero normal before the first update", {0, 0, 0, 0}, {0, 0, 1, 0}, 0},
      {"facing the camera", {0, 0, -1, 0}, {0, 0, 1, 0}, 0},
      {"just below the threshold", {0, kT * 0.5f, 0, 0}, {0, 1.99f, 0, 0}, 0},
      {"exactly the threshold", {0, kT, 0, 0}, {0, 1, 0, 0}, 1},
      {"above the threshold: facing away", {0, 0, 1, 0}, {0, 0, 1, 0}, 1},
      {"w of the normal is not used", {0, 0, 0, 100}, {0, 0, 0, 1}, 0},
      {"a NaN normal", {kNaN, 0, 0, 0}, {1, 0, 0, 0}, 1},
      {"a NaN in the camera's fourth component", {0, 0, -1, 0}, {0, 0, 1, kNaN}, 1},
      {"an infinite fourth component gives 0 x inf", {0, 0, -1, 0}, {0, 0, 1, INFINITY}, 1},
  };
  const Vec4 at{0, 0, 0, 1};
  const Mat44 saved = game_camera_world_matrix;
  for (const Case& c : cases) {
    WorldObject object(&at, 3, nullptr);
    object.surface_normal = c.normal;
    // Starting from the opposite of the expected value makes a switch that leaves the flag
    // untouched fail in every case.
    object.draw_disabled = c.disabled ? 0 : 1;  // the switch writes both ways
    game_camera_world_matrix.m[2][0] = c.view_axis.x;
    game_camera_world_matrix.m[2][1] = c.view_axis.y;
    game_camera_world_matrix.m[2][2] = c.view_axis.z;
    game_camera_world_matrix.m[2][3] = c.view_axis.w;
    view_facing_test(&object);
    EXPECT_EQ(object.draw_disabled, c.disabled) << c.name;
  }
  // The matrix is a global that outlives this test; EXPECT_EQ does not return on failure, so a
  // failed case still reaches this restore.
  game_camera_world_matrix = saved;
}

}  // namespace
}  // namespace vantor

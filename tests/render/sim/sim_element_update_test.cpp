// The per-frame element update on fixture elements with a seeded job
// generator: the rotations, the pulse, the wander blend and its retargets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../mesh_fixture.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_element_update.h"

namespace vantor {
namespace {

namespace sc = sim_constants;
constexpr float kPi = std::numbers::pi_v<float>;

class SimElementUpdateTest : public ::testing::Test {
 protected:
  SimElementUpdateTest() {
    mt19937_seed(&random, 21);
    (void)mt19937_next(&random);
    inputs.random = &random;
    testing::element_fill(&element, 1, 0);
    node = element.nodes.data[0];
    node->rest_position = Vec4{2.0f, 0.0f, 0.0f, 1.0f};
    element.orbit_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    element.spin_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    element.outer_radius = 3.0f;
  }
  ~SimElementUpdateTest() override {
    for (int32_t i = 0; i < element.nodes.count; ++i) delete element.nodes.data[i];
  }
  void update(float dt) { sim_element_update(&element, &mesh, 0, dt, inputs); }

  RandomMt19937 random;
  SimFrameInputs inputs;
  SimElement element;
  SimNode* node = nullptr;
  SimMesh mesh;
};

TEST_F(SimElementUpdateTest, TheRotationsAndThePulseAdvanceByTheDelta) {
  struct Case {
    float orbit_rate, spin_rate, phase, pulse_rate, dt;
    float want_orbit, want_spin, want_phase;
    Vec4 want_display;
  } cases[] = {
      // dt 0: nothing moves, the place is worked out again from the same inputs.
      {1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f, {2.0f, 0.0f, 0.0f, 1.0f}},
      // The pulse phase goes below 0: it restarts at 1.0, the remainder dropped.
      {0.0f, 0.0f, 0.25f, 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, {2.0f, 0.0f, 0.0f, 1.0f}},
      {0.0f, 0.0f, 0.75f, 1.0f, 0.25f, 0.0f, 0.0f, 0.5f, {2.0f, 0.0f, 0.0f, 1.0f}},
      // Half a turn of spin about the pivot (1, 0, 0): 2 lands on 0.
      {0.0f, kPi, 1.0f, 0.0f, 1.0f, 0.0f, kPi, 1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
      // Then half a turn of orbit about the origin as well: on 0 still.
      {kPi, kPi, 1.0f, 0.0f, 1.0f, kPi, kPi, 1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
      // Orbit alone: 2 lands on -2.
      {kPi / 2.0f, 0.0f, 1.0f, 0.0f, 2.0f, kPi, 0.0f, 1.0f, {-2.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    element.pivot = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
    element.orbit_angle = element.spin_angle = 0.0f;
    element.orbit_rate = c.orbit_rate;
    element.spin_rate = c.spin_rate;
    node->pulse_phase = c.phase;
    node->pulse_rate = c.pulse_rate;
    node->pulse_amplitude = 2.0f;
    const RandomMt19937 before = random;
    update(c.dt);
    EXPECT_FLOAT_EQ(element.orbit_angle, c.want_orbit) << c.dt;
    EXPECT_FLOAT_EQ(element.spin_angle, c.want_spin) << c.dt;
    EXPECT_EQ(node->pulse_phase, c.want_phase) << c.dt;
    EXPECT_EQ(node->pulse, float(std::sin(double(sc::kPulseAngleScale * c.want_phase))) * 2.0f);
    EXPECT_NEAR(node->display_position.x, c.want_display.x, 1e-5f) << c.orbit_rate;
    EXPECT_NEAR(node->display_position.y, c.want_display.y, 1e-5f) << c.orbit_rate;
    EXPECT_NEAR(node->display_position.z, c.want_display.z, 1e-5f);
    EXPECT_FLOAT_EQ(node->display_position.w, c.want_display.w);
    // A resting node draws nothing.
    EXPECT_EQ(random.index, before.index);
  }
}

TEST_F(SimElementUpdateTest, AWanderingNodeBlendsTowardsItsTargetAlongTheSine) {
  node->wander_target = Vec4{2.0f, 4.0f, 0.0f, 0.0f};
  node->wander_distance = 4.0f;
  struct Case {
    uint8_t enabled;
    float angle, rate, dt;
    float want_angle, want_y;
  } cases[] = {
      {1, 0.0f, 0.0f, 1.0f, 0.0f, 2.0f},                   // t = 0.5: halfway
      {1, sc::kRestartAngle, 0.0f, 1.0f, sc::kRestartAngle, 0.0f},  // t = 0: at rest
      {1, 0.0f, kPi / 2.0f, 1.0f, kPi / 2.0f, 4.0f},       // t = 1: on the target
      {0, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},                   // wander off: at rest, left alone
  };
  for (const Case& c : cases) {
    element.desc->wander_enabled = c.enabled;
    node->wander_angle = c.angle;
    node->wander_rate = c.rate;
    update(c.dt);
    EXPECT_FLOAT_EQ(node->wander_angle, c.want_angle) << int(c.enabled) << " " << c.angle;
    EXPECT_NEAR(node->display_position.y, c.want_y, 1e-5f) << c.angle;
    EXPECT_FLOAT_EQ(node->display_position.x, 2.0f);
    EXPECT_FLOAT_EQ(node->wander_distance, 4.0f);
  }
}

TEST_F(SimElementUpdateTest, ARetargetDrawsZThenYThenXAndTheRateFromTheJobGenerator) {
  element.desc->wander_offset_range = RandomTripleFloat{0.0f, -4.0f, 4.0f, 8.0f};
  element.desc->wander_rate_range = RandomTripleFloat{0.0f, 1.0f, 3.0f, 4.0f};
  element.desc->bounds_centre = Vec4{2.0f, 0.0f, 0.0f, 1.0f};
  element.desc->half_extents[2] = 0.1f;
  element.inner_radius = 1.0f;
  struct Case {
    uint32_t mode;
    float scale;
  } cases[] = {{sc::kBoundsFree, sc::kFreeModeOffsetScale}, {sc::kBoundsShell, 3.0f}, {0, 3.0f}};
  for (const Case& c : cases) {
    element.desc->bounds_mode = c.mode;
    node->wander_target = Vec4{2.0f, 1.0f, 0.0f, 0.0f};
    node->wander_distance = 1.0f;
    node->wander_angle = sc::kRetargetAngle;
    node->wander_rate = 0.0f;
    node->retarget_mark = 0.0f;
    RandomMt19937 ref = random;
    RandomTripleFloat offsets = element.desc->wander_offset_range;
    RandomTripleFloat rates = element.desc->wander_rate_range;
    const float first = random_triple_float_redraw_scaled(&offsets, &ref) * c.scale;
    const float second = random_triple_float_redraw_scaled(&offsets, &ref) * c.scale;
    const float third = random_triple_float_redraw_scaled(&offsets, &ref) * c.scale;
    const float rate = random_triple_float_redraw(&rates, &ref);
    Vec4 want{2.0f + third, second, first, 0.0f};
    if (c.mode != sc::kBoundsFree) {
      SimElement probe;
      probe.desc = element.desc;
      probe.inner_radius = element.inner_radius;
      probe.outer_radius = element.outer_radius;
      sim_point_constrain(&probe, &want);
      probe.desc = nullptr;
    }
    update(0.0f);
    EXPECT_EQ(node->wander_angle, sc::kRestartAngle) << c.mode;
    EXPECT_EQ(node->retarget_mark, 1.0f);
    EXPECT_EQ(node->wander_target.x, want.x) << c.mode;
    EXPECT_EQ(node->wander_target.y, want.y) << c.mode;
    EXPECT_EQ(node->wander_target.z, want.z) << c.mode;
    EXPECT_EQ(node->wander_target.w, want.w) << c.mode;
    const float dx = want.x - 2.0f, dw = want.w - 1.0f;
    EXPECT_FLOAT_EQ(node->wander_distance, std::sqrt(dx * dx + want.y * want.y + want.z * want.z + dw * dw));
    EXPECT_EQ(node->wander_rate, rate);
    EXPECT_EQ(random.index, ref.index);
    // The shell keeps z inside its half extent, the box too; free mode does not.
    if (c.mode != sc::kBoundsFree) EXPECT_LE(std::fabs(node->wander_target.z), 0.1f);
  }
}

TEST_F(SimElementUpdateTest, AnElementWithoutNodesStillTurns) {
  delete element.nodes.data[0];
  element.nodes.count = 0;
  element.orbit_rate = 2.0f;
  update(0.5f);
  EXPECT_FLOAT_EQ(element.orbit_angle, 1.0f);
}

}  // namespace
}  // namespace vantor

// The per-frame element update on fixture elements with a seeded job
// generator: the rotations, the pulse, the wander blend and its retargets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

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
    if (c.mode != sc::kBoundsFree) {
      EXPECT_LE(std::fabs(node->wander_target.z), 0.1f);
    }
  }
}

TEST_F(SimElementUpdateTest, AnElementWithoutNodesStillTurns) {
  delete element.nodes.data[0];
  element.nodes.count = 0;
  element.orbit_rate = 2.0f;
  update(0.5f);
  EXPECT_FLOAT_EQ(element.orbit_angle, 1.0f);
}

// The streams of a mesh pointed at memory of the test's own, filled with a
// marker so that bytes left unwritten show.
struct Streams {
  std::vector<float> a, b;
  void attach(SimMesh* m, uint8_t layout, size_t nodes, size_t links) {
    const size_t stride = layout == 1 ? 16 : 12;
    a.assign(nodes * 4 * stride, kUnwritten);
    b.assign(links * 8 * stride, kUnwritten);
    void** wa = layout == 1 ? &m->write_a64 : &m->write_a48;
    void** wb = layout == 1 ? &m->write_b64 : &m->write_b48;
    *wa = a.data();
    *wb = b.data();
    m->write_a_end = a.data() + a.size();
    m->write_b_end = b.data() + b.size();
  }
  static constexpr float kUnwritten = -12345.0f;
};

TEST_F(SimElementUpdateTest, EachNodeWritesOneSpriteOfFourVerticesByTheLayout) {
  node->rest_position = Vec4{1.0f, 2.0f, 3.0f, 1.0f};
  node->brightness = 0.75f;
  node->size = 2.0f;
  element.desc->sprite_scale = Vec4{0.5f, 0.25f, 0.125f, 1.0f};
  element.desc->wander_enabled = 0;
  element.desc->pulse_modulation_enabled = 0;
  mesh.scale = Vec4{2.0f, 2.0f, 2.0f, 3.0f};
  const float c = sc::kCornerConstant;
  const float corners[4][4] = {{c, c, 0, 0}, {1, c, 1, 0}, {1, 1, 1, 1}, {c, 1, 0, 1}};
  for (uint8_t layout : {uint8_t(0), uint8_t(1)}) {
    Streams s;
    s.attach(&mesh, layout, 1, 0);
    sim_element_update(&element, &mesh, layout, 0.0f, inputs);
    // With both switches off the size is the node's own, without the width
    // factor; the fade is 1.0 without a falloff record.
    EXPECT_EQ(node->fade, 1.0f);
    for (int v = 0; v < 4; ++v) {
      const float* k = corners[v];
      if (layout == 1) {
        const float want[16] = {1, 2, 3, 1, k[0], k[1], 0, 0.75f, 1.0f, 0.5f, 0.25f, 2.0f, k[2], k[3], 1, 0};
        for (int f = 0; f < 16; ++f) EXPECT_EQ(s.a[size_t(16 * v + f)], want[f]) << "64-byte vertex " << v << " float " << f;
      } else {
        const float want[12] = {1, 2, 3, 0.75f, k[2], k[3], k[0], k[1], 1.0f, 0.5f, 0.25f, 2.0f};
        for (int f = 0; f < 12; ++f) EXPECT_EQ(s.a[size_t(12 * v + f)], want[f]) << "48-byte vertex " << v << " float " << f;
      }
    }
  }
  // With the pulse on: brightness and size follow the pulse and the size
  // takes the width factor times the fade.
  element.desc->pulse_modulation_enabled = 1;
  element.desc->brightness_range.value = 0.5f;
  element.desc->size_range.value = 0.25f;
  node->pulse_phase = 0.5f;
  node->pulse_amplitude = 1.0f;
  Streams s;
  s.attach(&mesh, 0, 1, 0);
  update(0.0f);
  const float p = node->pulse;
  EXPECT_EQ(s.a[3], std::fma(0.5f, p, 0.75f));
  EXPECT_EQ(s.a[11], std::fma(p * 0.25f, 2.0f, 2.0f) * (3.0f * 1.0f));
}

TEST_F(SimElementUpdateTest, ALinkWritesTwoQuadsThroughItsMidpointAcrossTheView) {
  // Two nodes and their link in place of the fixture's one node.
  delete element.nodes.data[0];
  element.nodes.count = 0;
  sim_element_desc_delete(element.desc);
  element.desc = nullptr;
  testing::element_fill(&element, 2, 0, 0.0f);
  element.nodes.data[0]->rest_position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
  element.nodes.data[1]->rest_position = Vec4{2.0f, 0.0f, 0.0f, 1.0f};
  for (int32_t i = 0; i < 2; ++i) {
    element.nodes.data[i]->size = 1.0f;
    element.nodes.data[i]->pulse_amplitude = 0.0f;
  }
  element.desc->wander_enabled = 0;
  element.desc->pulse_modulation_enabled = 0;
  element.desc->ribbon_scale = Vec4{0.5f, 0.5f, 0.5f, 1.0f};
  element.links.data[0].brightness = 2.0f;
  element.links.data[0].end_width = 1.0f;
  element.links.data[0].middle_width = 1.0f;
  element.pivot = Vec4{};
  element.orbit_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  element.spin_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  element.orbit_rate = element.spin_rate = 0.0f;
  inputs.view_direction = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
  const float h = sc::kBlendFactor, c = sc::kCornerConstant;
  const float mid = 2.0f * h;
  // x, side, width, u, v of the eight vertices.
  const float want[8][5] = {{0, c, 1, 0, 0},   {0, 1, 1, 1, 0},   {mid, 1, h * 2, 1, h}, {mid, c, h * 2, 0, h},
                            {mid, c, h * 2, 0, h}, {mid, 1, h * 2, 1, h}, {2, 1, 1, 1, 1},   {2, c, 1, 0, 1}};
  for (uint8_t layout : {uint8_t(0), uint8_t(1)}) {
    Streams s;
    s.attach(&mesh, layout, 2, 1);
    sim_element_update(&element, &mesh, layout, 0.0f, inputs);
    const size_t stride = layout == 1 ? 16 : 12;
    for (size_t v = 0; v < 8; ++v) {
      const float* f = &s.b[v * stride];
      EXPECT_FLOAT_EQ(f[0], want[v][0]) << int(layout) << " vertex " << v;
      EXPECT_EQ(f[3], want[v][1]) << v;
      EXPECT_EQ(f[4], 2.0f) << "the across vector is the link itself, seen along z";
      EXPECT_EQ(f[5], 0.0f);
      EXPECT_EQ(f[6], 0.0f);
      EXPECT_EQ(f[7], 2.0f * sc::kLinkBrightnessScale);
      EXPECT_EQ(f[8], 0.5f);
      EXPECT_FLOAT_EQ(f[11], want[v][2]) << v;
      if (layout == 1) {
        EXPECT_EQ(f[12], want[v][3]) << v;
        EXPECT_EQ(f[13], want[v][4]) << v;
        EXPECT_EQ(f[14], Streams::kUnwritten) << "the last 8 bytes are left alone";
        EXPECT_EQ(f[15], Streams::kUnwritten);
      }
    }
  }
  // A stream shorter than the mesh's links: nothing is written past its end.
  Streams s;
  s.attach(&mesh, 0, 2, 1);
  mesh.write_b_end = s.b.data() + 12 * 5;
  update(0.0f);
  EXPECT_NE(s.b[12 * 4], Streams::kUnwritten);
  EXPECT_EQ(s.b[12 * 5], Streams::kUnwritten);
  EXPECT_EQ(mesh.write_b48, mesh.write_b_end);
}

}  // namespace
}  // namespace vantor

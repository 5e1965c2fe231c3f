// The per-frame element update on fixture elements with a seeded job
// generator: the rotations, the pulse, the wander blend and its retargets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "../mesh_fixture.h"
#include "platform/maths/fma_paths.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_element_update.h"

namespace vantor {
namespace {

namespace sc = sim_constants;
constexpr float kPi = std::numbers::pi_v<float>;

// Holds an element with one node, whose x of 2 and z axes of turn make the expected places easy to
// work out by hand. Tests change the element, the node or the inputs, call update and read the
// results back from the same objects.
class SimElementUpdateTest : public ::testing::Test {
 protected:
  SimElementUpdateTest() {
    mt19937_seed(&random, 21);
    (void)mt19937_next(&random);
    // The inputs hold a pointer to the fixture's own generator, so a test sees how far an update
    // drew by comparing random with a copy taken before the call.
    inputs.random = &random;
    testing::element_fill(&element, 1, 0);
    node = element.nodes.data[0];
    node->rest_position = Vec4{2.0f, 0.0f, 0.0f, 1.0f};
    element.orbit_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    element.spin_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    element.outer_radius = 3.0f;
  }
  // Frees the nodes through the array, as far as its count goes. A test that deletes a node itself
  // must also set the count to 0, or the node is deleted twice.
  ~SimElementUpdateTest() override {
    for (int32_t i = 0; i < element.nodes.count; ++i) delete element.nodes.data[i];
  }
  void update(float dt) { sim_element_update(&element, &mesh, 0, dt, inputs); }

  RandomMt19937 random;
  SimFrameInputs inputs;
  SimElement element;
  // A second pointer to slot 0 of element.nodes, which does not own the node. It dangles once a
  // test deletes that slot, so such tests go through the array from then on.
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
  // The fifth case pins the order of the two turns. Spin first takes 2 to 0 about the pivot, and
  // the orbit about the origin leaves it there. Orbit first would take 2 to -2, and the spin about
  // x = 1 would then land it on 4.
  for (const Case& c : cases) {
    element.pivot = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
    // The angles accumulate in the element from one update to the next, so they go back to 0 for
    // each case. The sixth then wants just its own rate times delta, pi / 2 x 2 = pi.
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
    // The comparison is exact, so the expression has to round where the update does: the sine is
    // taken in double, narrowed to float, and then multiplied by the amplitude of 2.
    EXPECT_EQ(node->pulse, float(std::sin(double(sc::kPulseAngleScale * c.want_phase))) * 2.0f);
    // A tolerance is needed because the float pi is not exactly pi, so half a turn leaves a tiny
    // remainder in x and y where the table says 0.
    EXPECT_NEAR(node->display_position.x, c.want_display.x, 1e-5f) << c.orbit_rate;
    EXPECT_NEAR(node->display_position.y, c.want_display.y, 1e-5f) << c.orbit_rate;
    EXPECT_NEAR(node->display_position.z, c.want_display.z, 1e-5f);
    EXPECT_FLOAT_EQ(node->display_position.w, c.want_display.w);
    // A resting node draws nothing.
    EXPECT_EQ(random.index, before.index);
  }
}

TEST_F(SimElementUpdateTest, AWanderingNodeBlendsTowardsItsTargetAlongTheSine) {
  // The target lies 4 away from the rest place in y alone, so the displayed y is 4t and x stays at
  // 2 whatever the blend.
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
  // The angle moves before the blend reads it: the third case starts at 0, advances by pi / 2 x 1
  // and shows y = 4 in the same frame. It also keeps that angle and the distance of 4, so no
  // retarget has taken place, since one would have put the angle back to kRestartAngle.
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
    // With a rate and a delta of 0 the angle stays exactly on kRetargetAngle, so the retarget seen
    // below shows that the bound itself counts as reached.
    node->wander_angle = sc::kRetargetAngle;
    node->wander_rate = 0.0f;
    node->retarget_mark = 0.0f;
    // The copy runs ahead with the draws the update is expected to make, while random stays put
    // until update is called. Equal indices afterwards show that the update took as many words as
    // were drawn here.
    RandomMt19937 ref = random;
    RandomTripleFloat offsets = element.desc->wander_offset_range;
    RandomTripleFloat rates = element.desc->wander_rate_range;
    // Each draw is a statement of its own to fix the order: the first goes to z, the second to y
    // and the third to x. Drawing inside the braces of want would run from left to right and give
    // the first word to x.
    const float first = random_triple_float_redraw_scaled(&offsets, &ref) * c.scale;
    const float second = random_triple_float_redraw_scaled(&offsets, &ref) * c.scale;
    const float third = random_triple_float_redraw_scaled(&offsets, &ref) * c.scale;
    const float rate = random_triple_float_redraw(&rates, &ref);
    Vec4 want{2.0f + third, second, first, 0.0f};
    // Outside free mode the drawn point is pulled into the bounds before it is stored, so the
    // expected point goes through the same function, on a probe that carries just the description
    // and the two radii.
    if (c.mode != sc::kBoundsFree) {
      SimElement probe;
      probe.desc = element.desc;
      probe.inner_radius = element.inner_radius;
      probe.outer_radius = element.outer_radius;
      sim_point_constrain(&probe, &want);
      // The description is borrowed from element. Clearing the pointer before probe goes out of
      // scope leaves element as its one holder.
      probe.desc = nullptr;
    }
    update(0.0f);
    EXPECT_EQ(node->wander_angle, sc::kRestartAngle) << c.mode;
    EXPECT_EQ(node->retarget_mark, 1.0f);
    EXPECT_EQ(node->wander_target.x, want.x) << c.mode;
    EXPECT_EQ(node->wander_target.y, want.y) << c.mode;
    EXPECT_EQ(node->wander_target.z, want.z) << c.mode;
    EXPECT_EQ(node->wander_target.w, want.w) << c.mode;
    // Differences are taken from the rest place (2, 0, 0, 1), so y and z of the target serve as
    // they are. The w term counts too: a target with w = 0 adds 1 under the root.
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
  // A count of 0 keeps both the update and the fixture's destructor away from the pointer just
  // deleted.
  element.nodes.count = 0;
  element.orbit_rate = 2.0f;
  update(0.5f);
  EXPECT_FLOAT_EQ(element.orbit_angle, 1.0f);
}

// The streams of a mesh pointed at memory of the test's own, filled with a
// marker so that bytes left unwritten show.
struct Streams {
  // These vectors own the memory that the mesh points into, so a Streams has to stay alive for as
  // long as updates write through that mesh.
  std::vector<float> a, b;
  // Sizes the streams for four vertices a node and eight a link, and sets the pointer pair of the
  // given layout alone. The stride counts floats: 16 make a 64-byte vertex and 12 a 48-byte one,
  // so one node in layout 0 takes 4 x 12 = 48 floats.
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
  // The x, y and z here multiply the sprite scale, giving the 1.0, 0.5 and 0.25 expected in the
  // vertices. The w of 3 is the width factor, which must not show in the size while both switches
  // are off.
  mesh.scale = Vec4{2.0f, 2.0f, 2.0f, 3.0f};
  const float c = sc::kCornerConstant;
  // Each row holds two pairs that the layouts place differently. The 64-byte vertex has the first
  // pair at floats 4 and 5 and the second at 12 and 13; the 48-byte one has the second pair at 4
  // and 5 and the first at 6 and 7.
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
  // The update works the pulse out again even with a delta of 0, so it is read back from the node.
  // Were it 0.4, the brightness would be 0.5 x 0.4 + 0.75 = 0.95 and the size (0.1 x 2 + 2) x 3 =
  // 6.6.
  const float p = node->pulse;
  EXPECT_EQ(s.a[3], std::fma(0.5f, p, 0.75f));
  EXPECT_EQ(s.a[11], std::fma(p * 0.25f, 2.0f, 2.0f) * (3.0f * 1.0f));
}

TEST_F(SimElementUpdateTest, ALinkWritesTwoQuadsThroughItsMidpointAcrossTheView) {
  // Two nodes and their link in place of the fixture's one node.
  delete element.nodes.data[0];
  element.nodes.count = 0;
  // The old description is released and its pointer cleared before element_fill gives the element
  // a new one.
  sim_element_desc_delete(element.desc);
  element.desc = nullptr;
  testing::element_fill(&element, 2, 0, 0.0f);
  element.nodes.data[0]->rest_position = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
  element.nodes.data[1]->rest_position = Vec4{2.0f, 0.0f, 0.0f, 1.0f};
  for (int32_t i = 0; i < 2; ++i) {
    element.nodes.data[i]->size = 1.0f;
    // Ribbon widths follow the pulse whatever the modulation switch says, so it is the amplitude
    // of 0 that keeps both end sizes at 1.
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
  // The end is put after five whole vertices of eight, inside the second quad. Float 48 opens the
  // fifth vertex and must be written, float 60 opens the sixth and must not, and the write pointer
  // itself has to stop on the end.
  mesh.write_b_end = s.b.data() + 12 * 5;
  update(0.0f);
  EXPECT_NE(s.b[12 * 4], Streams::kUnwritten);
  EXPECT_EQ(s.b[12 * 5], Streams::kUnwritten);
  EXPECT_EQ(mesh.write_b48, mesh.write_b_end);
}

// The vertices as the plain loops wrote them, from the nodes as the update
// left them: a whole vertex built per corner and copied by the layout.
void plain_sprites(const SimElement& e, const SimMesh& mesh, uint8_t layout, std::vector<float>* out) {
  const SimElementDesc* d = e.desc;
  const Vec4& sc4 = mesh.scale;
  const float sc3[3] = {d->sprite_scale.x * sc4.x, d->sprite_scale.y * sc4.y, d->sprite_scale.z * sc4.z};
  for (int32_t i = 0; i < e.nodes.count; ++i) {
    const SimNode* n = e.nodes.data[i];
    Vec4 p;
    vec4_transform_mat4(&p, &n->display_position, &mesh.world_matrix);
    float b = n->brightness, s = n->size;
    if (d->pulse_modulation_enabled) {
      // std::fma rounds once, where a multiply and an add would round twice. The words are
      // compared bit for bit, so the fused form is part of the expected result.
      b = std::fma(d->brightness_range.value, n->pulse, b);
      s = std::fma(n->pulse * d->size_range.value, s, s);
    }
    // The width factor and the fade come in as soon as either switch is on. With both off the size
    // goes out as the node holds it.
    if (d->wander_enabled || d->pulse_modulation_enabled) s = s * (sc4.w * n->fade);
    const float c = sc::kCornerConstant;
    const float corners[4][4] = {{c, c, 0, 0}, {1, c, 1, 0}, {1, 1, 1, 1}, {c, 1, 0, 1}};
    for (const float* k : corners) {
      if (layout == 1) {
        const float v[16] = {p.x, p.y, p.z, 1.0f, k[0], k[1], 0.0f, b, sc3[0], sc3[1], sc3[2], s, k[2], k[3], 1.0f, 0.0f};
        out->insert(out->end(), v, v + 16);
      } else {
        const float v[12] = {p.x, p.y, p.z, b, k[2], k[3], k[0], k[1], sc3[0], sc3[1], sc3[2], s};
        out->insert(out->end(), v, v + 12);
      }
    }
  }
}

void plain_ribbons(const SimElement& e, const SimMesh& mesh, uint8_t layout, const Vec4& v, std::vector<float>* out) {
  const SimElementDesc* d = e.desc;
  const Vec4& sc4 = mesh.scale;
  const float rs[3] = {d->ribbon_scale.x * sc4.x, d->ribbon_scale.y * sc4.y, d->ribbon_scale.z * sc4.z};
  for (int32_t i = 0; i < e.links.count; ++i) {
    const SimLink& link = e.links.data[i];
    const SimNode* a = link.node_a;
    const SimNode* bn = link.node_b;
    Vec4 A, B;
    vec4_transform_mat4(&A, &a->display_position, &mesh.world_matrix);
    vec4_transform_mat4(&B, &bn->display_position, &mesh.world_matrix);
    const float depth = d->size_range.value;
    // Unlike the sprites, the ribbons apply pulse and fade without looking at the switches. A size
    // of 2 with a pulse of 0.5, a depth of 0.25 and a fade of 1 gives 2 x 1.125 = 2.25.
    const float size_a = a->fade * (a->size * std::fma(a->pulse, depth, 1.0f));
    const float size_b = bn->fade * (std::fma(bn->pulse, depth, 1.0f) * bn->size);
    const float w = sc4.w;
    const float width_a = link.end_width * (size_a * w);
    const float width_b = (w * size_b) * link.end_width;
    const float width_m = link.middle_width * (w * (sc::kBlendFactor * (size_b + size_a)));
    const float bright = link.brightness * sc::kLinkBrightnessScale;
    const Vec4 dl{B.x - A.x, B.y - A.y, B.z - A.z, B.w - A.w};
    // The part of the link along the view, which is taken out below to leave the vector across it.
    // A link (2, 0, 0) seen along z has t = 0 and keeps its full length, while seen along x it has
    // t = 2 and nothing is left. The order of the sums decides the last bits and must stay.
    const float t = ((dl.w * 0.0f + dl.x * v.x) + dl.z * v.z) + dl.y * v.y;
    const float across[3] = {(B.x - v.x * t) - A.x, (B.y - v.y * t) - A.y, (B.z - v.z * t) - A.z};
    const float length = std::sqrt(dl.x * dl.x + (dl.y * dl.y + (dl.z * dl.z + dl.w * dl.w)));
    Vec4 u{dl.x, dl.y, dl.z, 0.0f};
    // Ends that meet have a length of 0, and dividing by it would give infinities. At or below the
    // epsilon the raw difference stands in for the direction, so for a length of 0 the middle
    // point falls on A.
    if (length > sc::kRibbonLengthEpsilon) {
      const float inv = 1.0f / length;
      u = Vec4{dl.x * inv, dl.y * inv, dl.z * inv, 0.0f};
    }
    const float h = sc::kBlendFactor, c = sc::kCornerConstant;
    const Vec4 M{std::fma(h, length * u.x, A.x), std::fma(h, length * u.y, A.y), std::fma(h, length * u.z, A.z), 0.0f};
    struct Corner {
      const Vec4* at;
      float side, width, u, v;
    };
    const Corner corners[8] = {{&A, c, width_a, 0, 0}, {&A, 1, width_a, 1, 0}, {&M, 1, width_m, 1, h},
                               {&M, c, width_m, 0, h}, {&M, c, width_m, 0, h}, {&M, 1, width_m, 1, h},
                               {&B, 1, width_b, 1, 1}, {&B, c, width_b, 0, 1}};
    for (const Corner& k : corners) {
      const float vtx[16] = {k.at->x, k.at->y, k.at->z, k.side, across[0], across[1], across[2], bright,
                             rs[0],   rs[1],   rs[2],   k.width, k.u,      k.v,      Streams::kUnwritten,
                             Streams::kUnwritten};
      // The 48-byte vertex is the first 12 floats of the 64-byte one, without u and v. The two
      // markers at the end stand for the bytes the update leaves untouched in the longer layout.
      out->insert(out->end(), vtx, vtx + (layout == 1 ? 16 : 12));
    }
  }
}

// Compares bits, so 0 and -0 differ although == calls them equal. Two NaNs match whatever their
// bits, although == would tell them apart.
bool same_words(float x, float y) {
  if (std::isnan(x) && std::isnan(y)) return true;
  uint32_t a, b;
  std::memcpy(&a, &x, 4);
  std::memcpy(&b, &y, 4);
  return a == b;
}

// What the update leaves in a node, as words.
std::vector<float> node_words(const SimNode& n) {
  const Vec4* v[] = {&n.display_position, &n.wander_target};
  std::vector<float> w;
  for (const Vec4* p : v) w.insert(w.end(), {p->x, p->y, p->z, p->w});
  w.insert(w.end(), {n.wander_distance, n.wander_angle, n.wander_rate, n.retarget_mark, n.fade, n.pulse_phase,
                     n.pulse});
  return w;
}

// Each round runs twice from the same draws, on the plain body and on the
// fused one where the processor has it: both are the plain loops' words, and
// leave the nodes alike.
TEST(SimElementUpdateSeeded, TheVerticesAreTheWordsOfThePlainLoops) {
  RandomMt19937 g;
  mt19937_seed(&g, 94);
  // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, and dividing by 2^24 gives a
  // fraction from 0 to just under 1 to scale into the range.
  const auto any = [&](float lo, float hi) { return lo + (hi - lo) * float(mt19937_next(&g) >> 8) * (1.0f / 16777216.0f); };
  const uint8_t fused_before = fma_paths_allowed.load();
  RandomMt19937 round_start;
  std::vector<float> plain_a, plain_b, plain_nodes;
  for (int run = 0; run < 240; ++run) {
    const int round = run / 2;
    if (run % 2 == 0) round_start = g;
    else g = round_start;
    fma_paths_allowed.store(uint8_t(run % 2));
    SimElement element;
    const int32_t nodes = int32_t(1 + mt19937_next(&g) % 6);
    testing::element_fill(&element, nodes, mt19937_next(&g) % 2, any(-2.0f, 2.0f), 30 + uint32_t(round));
    element.orbit_axis = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    element.spin_axis = Vec4{0.0f, 1.0f, 0.0f, 0.0f};
    element.orbit_rate = any(-2.0f, 2.0f);
    element.spin_rate = any(-2.0f, 2.0f);
    element.pivot = Vec4{any(-1, 1), any(-1, 1), any(-1, 1), 0.0f};
    element.outer_radius = any(1.0f, 4.0f);
    SimElementDesc* d = element.desc;
    d->wander_enabled = mt19937_next(&g) % 2;
    d->pulse_modulation_enabled = mt19937_next(&g) % 2;
    d->brightness_range.value = any(0.0f, 1.0f);
    d->size_range.value = any(0.0f, 1.0f);
    d->sprite_scale = Vec4{any(0, 2), any(0, 2), any(0, 2), 1.0f};
    d->ribbon_scale = Vec4{any(0, 2), any(0, 2), any(0, 2), 1.0f};
    for (int32_t i = 0; i < nodes; ++i) {
      SimNode* n = element.nodes.data[i];
      n->brightness = any(0.0f, 2.0f);
      n->size = any(0.0f, 3.0f);
      n->pulse_phase = any(0.0f, 1.0f);
      n->pulse_rate = any(0.0f, 2.0f);
      n->pulse_amplitude = any(0.0f, 1.0f);
      if (round % 7 == 3) n->display_position = n->rest_position;  // links of length 0 when nodes meet
    }
    // Puts two nodes on the same rest place, so that a link between them can have a length of 0
    // and take the branch that does not divide.
    if (round % 11 == 5 && nodes > 1) element.nodes.data[1]->rest_position = element.nodes.data[0]->rest_position;
    // Ends whose index is not their slot, or none, and an end of no node of
    // the element that claims the first one's slot.
    if (round % 4 == 1)
      for (int32_t i = 0; i < nodes; ++i) element.nodes.data[i]->index = (i + 1) % nodes;
    if (round % 4 == 2) element.nodes.data[0]->index = round % 8 == 2 ? -1 : 1000;
    // Copied onto the stack and never put in the node array, so the update does not move it and
    // nothing deletes it. It has to outlive both the update and the plain loops, which read it
    // through the link.
    SimNode stranger = *element.nodes.data[0];
    if (round % 3 == 0) {
      stranger.index = 0;
      // Moves the stranger off the place it copied, so a ribbon that took its end from slot 0 by
      // index, without checking that the node there is the link's own, would come out with
      // different words.
      stranger.display_position.x += 0.5f;
      SimLink link;
      link.node_a = element.nodes.data[nodes - 1];
      link.node_b = &stranger;
      sim_element_add_link(&element, &link);
    }
    for (int32_t i = 0; i < element.links.count; ++i) {
      element.links.data[i].brightness = any(0.0f, 2.0f);
      element.links.data[i].end_width = any(0.0f, 2.0f);
      element.links.data[i].middle_width = any(0.0f, 2.0f);
    }
    SimMesh mesh;
    for (auto& row : mesh.world_matrix.m)
      for (float& x : row) x = any(-2.0f, 2.0f);
    mesh.scale = Vec4{any(0.5f, 2.0f), any(0.5f, 2.0f), any(0.5f, 2.0f), any(0.5f, 3.0f)};
    RandomMt19937 job;
    // Seeded by the round, so both runs of a round draw the same retargets.
    mt19937_seed(&job, 7 + uint32_t(round));
    SimFrameInputs inputs;
    inputs.random = &job;
    inputs.view_direction = Vec4{any(-1, 1), any(-1, 1), any(-1, 1), 0.0f};
    const uint8_t layout = uint8_t(round % 3);  // 2 writes as 0 does
    Streams s;
    // Has to come after the stranger's link is added, as the ribbon stream is sized by the link
    // count.
    s.attach(&mesh, layout, size_t(nodes), size_t(element.links.count));
    // Now and then streams that end part way: the rest is left alone.
    if (round % 5 == 4) {
      const size_t stride = layout == 1 ? 16 : 12;
      // Cuts at a whole vertex but not always at a whole sprite: three nodes make 12 vertices, and
      // the end falls after the sixth, halfway through the second sprite.
      mesh.write_a_end = s.a.data() + stride * (s.a.size() / stride / 2);
      mesh.write_b_end = s.b.data() + stride * (s.b.size() / stride / 3);
    }
    sim_element_update(&element, &mesh, layout, any(0.0f, 0.1f), inputs);
    std::vector<float> want_a, want_b;
    // Runs after the update because it reads the display places, pulses and fades that the update
    // has just stored in the nodes.
    plain_sprites(element, mesh, layout, &want_a);
    plain_ribbons(element, mesh, layout, inputs.view_direction, &want_b);
    const auto* a_end = static_cast<const float*>(mesh.write_a_end);
    const auto* b_end = static_cast<const float*>(mesh.write_b_end);
    for (size_t i = 0; i < s.a.size(); ++i) {
      // Before the end the plain loops' word is wanted, and from the end on the marker, so a
      // single float written too far fails the round.
      const float want = s.a.data() + i < a_end ? want_a[i] : Streams::kUnwritten;
      ASSERT_TRUE(same_words(s.a[i], want)) << "round " << round << " sprite word " << i;
    }
    for (size_t i = 0; i < s.b.size(); ++i) {
      const float want = s.b.data() + i < b_end ? want_b[i] : Streams::kUnwritten;
      ASSERT_TRUE(same_words(s.b[i], want)) << "round " << round << " ribbon word " << i;
    }
    std::vector<float> node_state;
    for (int32_t i = 0; i < nodes; ++i) {
      const std::vector<float> w = node_words(*element.nodes.data[i]);
      node_state.insert(node_state.end(), w.begin(), w.end());
    }
    // The even run leaves its words here for the odd run of the same round, which must match them
    // in both streams and in the nodes.
    if (run % 2 == 0) {
      plain_a = s.a, plain_b = s.b, plain_nodes = node_state;
    } else {
      const auto alike = [](const std::vector<float>& x, const std::vector<float>& y) {
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
          if (!same_words(x[i], y[i])) return false;
        return true;
      };
      ASSERT_TRUE(alike(s.a, plain_a)) << "round " << round << " sprites";
      ASSERT_TRUE(alike(s.b, plain_b)) << "round " << round << " ribbons";
      ASSERT_TRUE(alike(node_state, plain_nodes)) << "round " << round << " nodes";
    }
    // The element does not free its nodes, so the loop does so at the end of each run.
    for (int32_t i = 0; i < nodes; ++i) delete element.nodes.data[i];
  }
  fma_paths_allowed.store(fused_before);
}

}  // namespace
}  // namespace vantor

// The props' meshes and effects, placement matrices and attachment, the
// delay and blink clocks with the setters, the collision tests by mode and
// shape, and the cross's influences in a small item grid.
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "core/shared/object_flags.h"
#include "entities/world/world_object.h"
#include "game/props/constants.h"
#include "game/world/world_walks.h"
#include "prop_fixture.h"
#include "render/sim/item_grid.h"
#include "shapes/kinds/shaped_kind6.h"

namespace vantor {
namespace {

namespace pc = prop_constants;
using testing::expect_vec;
using testing::PropTest;
using testing::template_of;

// Builds emitters and crosses and checks them against numbers worked out by hand: the mesh arrays
// and effect description that build makes, the matrices that place a prop, then its clocks,
// collision tests and influences. The helpers emitter and cross make the props with new, and those
// a test does not delete go when PropTest's destructor clears the prop list. Collision uses the
// matrix that prop_step writes, so a prop that is moved must be stepped before it is tested.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kNoWords[3] = {0, 0, 0};

// The template is static so that the pointer given to the constructor stays valid after the
// return, but each call overwrites it for the emitters made before. The last constructor argument
// is the inner size along x: ratio 0.25 with x 4 gives 1.
EmitterProp* emitter(float x, float y, float z, uint8_t variant = 0, float ratio = 0.0f, float scale = 1.0f) {
  static PropTemplate t;
  t = template_of(0, "e", x, y, z);
  return new EmitterProp(&t, scale, kNoWords, variant, x, y, z, ratio * x);
}

// Here w is the half width of the three bars and l their half length. The static template is
// shared between calls, as in emitter.
CrossProp* cross(float w, float l) {
  static PropTemplate t;
  t = template_of(1, "c", w, l, 0);
  return new CrossProp(&t);
}

void expect_indices_inside(const ScriptProp& p) {
  for (const PropTriangle& t : p.triangles)
    for (uint32_t i : t.index) EXPECT_LT(i, p.vertices.size());
  for (const PropEdge& e : p.edges)
    for (uint32_t i : e.index) EXPECT_LT(i, p.vertices.size());
}

TEST_F(PropTest, TheMeshesHaveTheirCountsAndEveryIndexNamesAVertex) {
  const struct {
    const char* name;
    ScriptProp* prop;
    // The cylinder has two rims of 24 vertices and two centres, 50 in all, with 24 triangles in
    // each fan and 48 on the sides. The cross has three bars of 8 vertices, 12 edges and 12
    // triangles each, and a width of 0 drops none of them.
    size_t vertices, edges, triangles;
  } cases[] = {
      {"box", emitter(1, 2, 3), 8, 0, 12},
      {"cylinder", emitter(1, 2, 3, 1), 50, 0, 96},
      {"cross", cross(0.5f, 2.0f), 24, 36, 36},
      {"flat cross", cross(0.0f, 2.0f), 24, 36, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prop->build();
    EXPECT_EQ(c.prop->vertices.size(), c.vertices);
    EXPECT_EQ(c.prop->edges.size(), c.edges);
    EXPECT_EQ(c.prop->triangles.size(), c.triangles);
    expect_indices_inside(*c.prop);
    for (const Vec4& v : c.prop->vertices) EXPECT_EQ(v.w, 1.0f);
  }
}

TEST_F(PropTest, TheBoxsCornersAndPlanes) {
  EmitterProp* box = emitter(1, 2, 3);
  emitter_box_mesh(box);
  // The bits of a corner's index choose its signs: bit 0 for x, bit 1 for y, bit 2 for z. Index 6
  // has y and z set, which gives (-1, 2, 3).
  expect_vec(box->vertices[6], {-1, 2, 3, 1});
  expect_vec(box->vertices[1], {1, -2, -3, 1});
  const PropTriangle& first = box->triangles[0];
  EXPECT_EQ(first.normal[2], 1.0f);
  // No face of this box passes through the origin, so the 0 here must not be read as the plane's
  // distance.
  EXPECT_EQ(first.offset, 0.0f);
  // A face pair shares its plane.
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box->triangles[2 * f].normal[i], box->triangles[2 * f + 1].normal[i]);
  // X = 0 leaves the four faces whose area depends on it unnormalised (zero).
  EmitterProp* thin = emitter(0, 2, 3);
  emitter_box_mesh(thin);
  // The sum is 0 only when all three components are 0. Dividing by a length of 0 would give NaN,
  // which equals nothing and so fails here too.
  for (int t : {0, 2, 4, 6}) EXPECT_EQ(std::fabs(thin->triangles[size_t(t)].normal[0]) +
                                           std::fabs(thin->triangles[size_t(t)].normal[1]) +
                                           std::fabs(thin->triangles[size_t(t)].normal[2]),
                                       0.0f)
      << t;
  // Triangle 8 lies on an x face, whose area comes from y and z alone, so its normal still has
  // length 1.
  EXPECT_NEAR(std::fabs(thin->triangles[8].normal[0]), 1.0f, 1e-6f);
}

TEST_F(PropTest, TheCylindersTrianglesRunFanFanSides) {
  EmitterProp* c = emitter(1, 2, 3, 1);
  emitter_cylinder_mesh(c);
  // Vertex 0 is the bottom centre, 1 to 24 the bottom rim, 25 the top centre and 26 to 49 the top
  // rim. Triangles 0 to 23 and 24 to 47 are the fans, and 48 to 95 the sides, two to a segment.
  // Triangles 23, 47 and 95 close the ring by going back to the first rim vertex, and the top fan
  // swaps its last two indices.
  const struct {
    size_t at;
    uint32_t a, b, d;
  } cases[] = {{0, 0, 1, 2},    {23, 0, 24, 1},   {24, 25, 27, 26}, {47, 25, 26, 49},
               {48, 1, 26, 2},  {95, 49, 26, 1}};
  for (const auto& k : cases) {
    const PropTriangle& t = c->triangles[k.at];
    EXPECT_EQ(t.index[0], k.a) << k.at;
    EXPECT_EQ(t.index[1], k.b) << k.at;
    EXPECT_EQ(t.index[2], k.d) << k.at;
  }
  expect_vec(c->vertices[0], {0, 0, -3, 1});
  expect_vec(c->vertices[1], {0, 2, -3, 1});
  expect_vec(c->vertices[25], {0, 0, 3, 1});
  // The bottom fan's normals lie along z, times the sign factor.
  const float fan = -2.0f * c->vertices[2].x;
  // The value fan is the z of the cross product of the first triangle's two edges, (0, 2) and
  // vertex 2's x and y: 0 * y - 2 * x. Its sign tells which way round the rim runs.
  EXPECT_NEAR(c->triangles[0].normal[2], pc::kNormalSign * (fan > 0 ? 1.0f : -1.0f), 1e-5f);
  // Appended after what the arrays hold: indices move with them.
  EmitterProp* twice = emitter(1, 2, 3, 1);
  emitter_cylinder_mesh(twice);
  emitter_cylinder_mesh(twice);
  EXPECT_EQ(twice->vertices.size(), 100u);
  // Triangle 96 is the first of the second mesh, so its centre vertex 0 has become 50.
  EXPECT_EQ(twice->triangles[96].index[0], 50u);
  expect_indices_inside(*twice);
}

TEST_F(PropTest, TheCrossBarsVerticesEdgesAndTriangles) {
  CrossProp* c = cross(0.5f, 2.0f);
  c->build();
  // Bar 0 lies along x with vertices 0 to 7, bar 1 along y with 8 to 15 and bar 2 along z with 16
  // to 23.
  expect_vec(c->vertices[0], {-2, -0.5f, -0.5f, 1});
  expect_vec(c->vertices[9], {0.5f, -2, -0.5f, 1});
  expect_vec(c->vertices[23], {0.5f, 0.5f, 2, 1});
  EXPECT_EQ(c->edges[12].index[0], 8u);
  EXPECT_EQ(c->edges[12].index[1], 9u);
  EXPECT_EQ(c->edges[35].index[0], 22u);
  EXPECT_EQ(c->edges[35].index[1], 23u);
  // These are the last row of bar0 below, {3, 7, 5}, moved on by the 16 vertices of the first two
  // bars.
  const uint32_t last[3] = {19, 23, 21};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c->triangles[35].index[i], last[i]);
  const uint32_t bar0[12][3] = {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                {2, 3, 6}, {3, 7, 6}, {0, 2, 4}, {2, 6, 4}, {1, 3, 5}, {3, 7, 5}};
  for (int t = 0; t < 12; ++t)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->triangles[size_t(t)].index[i], bar0[t][i]) << t;
  // An edge's direction points outwards, halfway between the two faces that meet there. Edge 0
  // runs along x between the -y and -z faces, hence (0, -s, -s). All three bars share the same
  // twelve directions.
  const float s = 1.0f / std::sqrt(2.0f);
  const float dirs[12][3] = {{0, -s, -s}, {-s, 0, -s}, {-s, -s, 0}, {s, 0, -s}, {s, -s, 0}, {0, s, -s},
                             {-s, s, 0},  {s, s, 0},   {0, -s, s},  {-s, 0, s}, {s, 0, s},  {0, s, s}};
  for (int k = 0; k < 3; ++k)
    for (int e = 0; e < 12; ++e)
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(c->edges[size_t(12 * k + e)].direction[i], dirs[e][i], 1e-6f);
  for (const PropTriangle& t : c->triangles) EXPECT_EQ(t.normal[0] + t.normal[1] + t.normal[2] + t.offset, 0.0f);
}

TEST_F(PropTest, TheEmittersEffectIsSetUpAndGoesWithTheProp) {
  EmitterProp* box = emitter(1, 2, 3, 0, 0.0f, 0.5f);
  box->build();
  ASSERT_NE(box->sim_object, nullptr);
  EXPECT_EQ(sim_mesh_list.size(), 1u);
  // The flag goes with an effect that its prop's draw advances; a general walk that advanced it as
  // well would run it twice a frame.
  EXPECT_EQ(box->sim_object->owner_advances, 1);
  const SimMeshDef* def = box->sim_object->definition;
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->use_game_depth, 0);
  EXPECT_EQ(def->pauses_with_play, 1);
  ASSERT_GT(box->sim_object->element_count, 0);
  const SimElementDesc* d = box->sim_object->elements[0].desc;
  EXPECT_EQ(d->bounds_mode, 2u);
  EXPECT_EQ(d->template_points.count, 0);
  EXPECT_EQ(d->template_links.count, 0);
  // The cast cuts the fraction off. Low and high are equal, so the effect scale fixes the node
  // count and leaves no range to choose from.
  const int32_t n = int32_t(0.5f * pc::kEffectI);
  EXPECT_EQ(d->node_count_range.low, n);
  EXPECT_EQ(d->node_count_range.high, n);
  EXPECT_EQ(d->blend_factor, pc::kEffectL);

  EmitterProp* tube = emitter(4, 2, 3, 1, 0.25f);
  tube->build();
  const SimElementDesc* t = tube->sim_object->elements[0].desc;
  EXPECT_EQ(t->bounds_mode, 1u);
  // The ratio of 0.25 leaves 1 - 0.25 = 0.75 here, and the inner box is the outer size times the
  // ratio: 4 * 0.25 = 1 and 2 * 0.25 = 0.5.
  EXPECT_FLOAT_EQ(t->blend_factor, 0.75f);
  EXPECT_FLOAT_EQ(t->inner_box[0], 1.0f);
  EXPECT_FLOAT_EQ(t->inner_box[1], 0.5f);
  // The points are the two rims without their centres, vertices 0 and 25. Point 0 is therefore
  // vertex 1, and point 24 is vertex 26.
  ASSERT_EQ(t->template_points.count, 48);
  expect_vec(t->template_points.data[0], tube->vertices[1]);
  expect_vec(t->template_points.data[24], tube->vertices[26]);
  // Of the 72 links the first 48 run round the rims, bottom and top by turns. The last 24 join the
  // rims: link 48 + i goes from point i to point i + 24, so link 71 joins 23 and 47.
  ASSERT_EQ(t->template_links.count, 72);
  const std::pair<int32_t, int32_t> pairs[] = {{0, 1}, {24, 25}, {1, 2}, {25, 26}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t->template_links.data[i].a, pairs[i].first);
    EXPECT_EQ(t->template_links.data[i].b, pairs[i].second);
  }
  EXPECT_EQ(t->template_links.data[70].a, 22);
  EXPECT_EQ(t->template_links.data[70].b, 46);
  EXPECT_EQ(t->template_links.data[71].a, 23);
  EXPECT_EQ(t->template_links.data[71].b, 47);

  // Effect scale 0 asks for no nodes.
  EmitterProp* none = emitter(1, 1, 1, 0, 0.0f, 0.0f);
  none->build();
  EXPECT_EQ(none->sim_object->elements[0].desc->node_count_range.low, 0);

  delete box;
  delete tube;
  // Three props were built and two are deleted, so the effect left is the one with no nodes.
  EXPECT_EQ(sim_mesh_list.size(), 1u);
  // A prop that never built releases only its arrays.
  delete emitter(1, 1, 1);
  EXPECT_EQ(sim_mesh_list.size(), 1u);
}

void expect_mapped(const SrtBlock& b, const Vec4& from, const Vec4& to) {
  Mat44 m;
  srt_matrix(&m, &b);
  Vec4 out;
  vec4_transform_mat4(&out, &from, &m);
  expect_vec(out, to);
}

TEST(PropPlacement, TheBlocksScaleTurnAboutXThenYThenZAndMove) {
  const struct {
    const char* name;
    // For "x before y", the turn about x takes (0, 1, 0) to (0, 0, 1) and the turn about y takes
    // that to (1, 0, 0); the other order would end at (0, 0, 1). For "scaled then moved", x is 1 *
    // 2 + 1 = 3, where moving first would give 4.
    Vec4 scale, rotation, position, from, to;
  } cases[] = {
      {"moved only", {1, 1, 1, 1}, {}, {5, 6, 7, 1}, {1, 2, 3, 1}, {6, 8, 10, 1}},
      {"about z", {1, 1, 1, 1}, {0, 0, kPi / 2, 0}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"about x", {1, 1, 1, 1}, {kPi / 2, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}},
      {"x before y", {1, 1, 1, 1}, {kPi / 2, kPi / 2, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}},
      {"scaled then moved", {2, 3, 4, 1}, {}, {1, 0, 0, 1}, {1, 1, 1, 1}, {3, 3, 4, 1}},
      {"mirrored", {-1, 1, 1, 1}, {}, {0, 0, 0, 1}, {2, 1, 0, 1}, {-2, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_mapped(SrtBlock{c.scale, c.rotation, c.position}, c.from, c.to);
  }
  // The rigid form leaves the scale out.
  SrtBlock b{{-2, 3, 4, 1}, {}, {1, 0, 0, 1}};
  Mat44 m;
  srt_matrix_rigid(&m, &b);
  Vec4 out;
  const Vec4 p{1, 1, 1, 1};
  vec4_transform_mat4(&out, &p, &m);
  // The negative x scale is left out with its sign, so x is 1 + 1 = 2 and nothing is mirrored.
  expect_vec(out, {2, 1, 1, 1});
}

constexpr Vec4 kOrigin{0, 0, 0, 1};
class Parent : public WorldObject {
 public:
  Parent() : WorldObject(&kOrigin, 3, "") {}
};

TEST_F(PropTest, AnAttachedPropSitsAtItsParentOnTheFieldsSurface) {
  ScriptProp prop;
  prop.attach_offset.position = Vec4{5, 0, 0, 1};
  prop.attach_offset.rotation = Vec4{0, 0, kPi / 2, 0};
  Mat44 f;
  // In the world: the attach offset's rigid matrix.
  prop_attach_frame(&f, &prop);
  EXPECT_EQ(f.m[3][0], 5.0f);
  Parent parent;
  parent.position = Vec4{6, 0, 1, 1};
  parent.direction = Vec4{0, 1, 0, 0};
  prop.parent = &parent;
  // No field: the world placement stands.
  play_field_shape = nullptr;
  prop_attach_frame(&f, &prop);
  // A parent alone is not enough: without a field there is no surface normal to build the frame
  // from.
  EXPECT_EQ(f.m[3][0], 5.0f);
  ShapedKind6 field(6.0f, 8.0f, 0.3f, 4.0f, 6.0f, 0, 1.0f);
  play_field_shape = &field;
  prop_attach_frame(&f, &prop);
  // Exactly the parent's position; turned within the frame of the parent's
  // direction (row 0) and the surface normal there (row 2).
  EXPECT_EQ(f.m[3][0], 6.0f);
  EXPECT_EQ(f.m[3][1], 0.0f);
  EXPECT_EQ(f.m[3][2], 1.0f);
  EXPECT_EQ(f.m[3][3], 1.0f);
  // With a w of 0 this is a direction, so the frame's translation does not enter the result.
  const Vec4 x{1, 0, 0, 0};
  Vec4 turned;
  vec4_transform_mat4(&turned, &x, &f);
  Vec4 normal;
  int32_t hint = -1;
  field.surface_normal_at(&normal, &parent.position, &hint);
  // This is the normal crossed with the parent's direction (0, 1, 0), the frame's middle row. The
  // attach rotation of a quarter turn about z takes the prop's x axis to y, and y lands on that
  // row.
  Vec4 side{normal.y * 0 - normal.z * 1, normal.z * 0 - normal.x * 0, normal.x * 1 - normal.y * 0, 0};
  vec4_normalize(&side);
  expect_vec(turned, side);
  play_field_shape = nullptr;
  // The play's step lets go of a parent that leaves the world.
  props_step(0.0f);
  EXPECT_EQ(prop.parent, &parent);
  // The flag marks the parent as leaving. The step must drop the pointer now, since the prop would
  // otherwise go on reading an object that is no longer there.
  parent.flags |= kObjectQueued;
  props_step(0.0f);
  EXPECT_EQ(prop.parent, nullptr);
}

TEST_F(PropTest, TheDelayAndBlinkClocks) {
  ScriptProp p;
  // A delayed light: blinking and solid until the change happens.
  prop_set_lit(&p, 1, 2.0f);
  EXPECT_EQ(p.mode, 1);
  EXPECT_EQ(p.lit, 0);
  const float left[] = {1.5f, 1.0f, 0.5f};
  for (float l : left) {
    prop_step(&p, 0.5f);
    // Steps of 0.5 are exact in a float, so the timer can be compared for equality and reaches
    // exactly 0 on the fourth step.
    EXPECT_EQ(p.delay_timer, l);
    EXPECT_EQ(p.lit, 0);
  }
  prop_step(&p, 0.5f);
  EXPECT_EQ(p.delay_timer, 0.0f);
  EXPECT_EQ(p.lit, 1);
  EXPECT_EQ(p.mode, 0);
  // At once: only the lit flag.
  prop_set_mode(&p, 2);
  prop_set_lit(&p, 0, 0.0f);
  EXPECT_EQ(p.lit, 0);
  EXPECT_EQ(p.mode, 2);

  const struct {
    const char* name;
    float before, dt;
    uint8_t on;
    // A negative value marks the case in which only the timer's upper limit is checked. Elsewhere
    // an odd number of toggles turns the initial 1 into 0 and an even number brings it back.
    float after;
  } blinks[] = {
      {"below the half period", 0.0f, pc::kBlinkHalfPeriod / 2, 1, pc::kBlinkHalfPeriod / 2},
      {"one toggle", 0.0f, pc::kBlinkHalfPeriod, 0, 0.0f},
      {"three toggles", 0.0f, 3 * pc::kBlinkHalfPeriod, 0, 0.0f},
      {"four toggles", 0.0f, 4 * pc::kBlinkHalfPeriod, 1, 0.0f},
      {"a huge step ends at once", 0.0f, 1.0e30f, 1, -1.0f},
  };
  for (const auto& b : blinks) {
    SCOPED_TRACE(b.name);
    ScriptProp q;
    q.blink_timer = b.before;
    prop_step(&q, b.dt);
    if (b.after >= 0.0f) {
      EXPECT_EQ(q.blink_on, b.on);
      EXPECT_EQ(q.blink_timer, b.after);
    }
    // Taking the half period off 1e30 changes nothing in a float, so a loop of plain subtractions
    // would never get below the limit. The step has to end for such input as well.
    EXPECT_LT(q.blink_timer, pc::kBlinkHalfPeriod);
  }
  // Mode 1 restarts the blink, once.
  ScriptProp r;
  r.blink_on = 0;
  r.blink_timer = 0.1f;
  prop_set_mode(&r, 1);
  EXPECT_EQ(r.blink_on, 1);
  EXPECT_EQ(r.blink_timer, 0.0f);
  // The prop is in mode 1 already, so setting it again must not touch the clock. A caller that
  // repeats the call every frame would otherwise hold the prop in its lit phase.
  r.blink_on = 0;
  prop_set_mode(&r, 1);
  EXPECT_EQ(r.blink_on, 0);
}

TEST_F(PropTest, TheStepKeepsTheCollisionMatrixRigid) {
  ScriptProp p;
  p.shape_transform.scale = Vec4{3, 3, 3, 1};
  p.shape_transform.position = Vec4{1, 2, 0, 1};
  p.attach_offset.position = Vec4{10, 0, 0, 1};
  prop_step(&p, 0.0f);
  EXPECT_EQ(p.collision_matrix.m[0][0], 1.0f);
  // Both positions add up, 1 + 10 = 11, while the scale of 3 stays out of the matrix.
  EXPECT_EQ(p.collision_matrix.m[3][0], 11.0f);
  EXPECT_EQ(p.collision_matrix.m[3][1], 2.0f);
}

// A prop whose shape answers every test: the gates decide alone.
class Answering : public ScriptProp {
 public:
  bool collide_sphere(Vec4*, Vec4*, float) override { return ++calls, true; }
  bool intersect_segment(const Vec4*, const Vec4*, float*) override { return ++calls, true; }
  int calls = 0;
};

TEST_F(PropTest, TheGatesHonourTheModeAndNotTheOverride) {
  const struct {
    int32_t mode;
    float delay;
    int32_t override_state;
    // Mode 0 is solid, mode 1 only while its delay timer is not 0, and the other modes tried here
    // never are. A NaN timer counts as running, which a plain "greater than 0" would get wrong.
    // Override 2 hides a prop in its draw but leaves it solid.
    bool solid;
  } cases[] = {{0, 0.0f, 0, true},  {1, 0.0f, 0, false}, {1, 0.5f, 0, true}, {1, NAN, 0, true},
               {2, 0.5f, 0, false}, {7, 0.5f, 0, false}, {-1, 0.5f, 0, false}, {0, 0.0f, 2, true}};
  for (const auto& c : cases) {
    Answering p;
    p.mode = c.mode;
    p.delay_timer = c.delay;
    p.override_state = c.override_state;
    Vec4 centre, normal, end;
    float u = 0.0f;
    EXPECT_EQ(prop_collide_sphere(&p, &centre, &normal, 1.0f), c.solid) << c.mode;
    EXPECT_EQ(prop_intersect_segment(&p, &centre, &end, &u), c.solid) << c.mode;
    // A closed gate must answer before the shape is asked, so the shape's count stays at 0.
    EXPECT_EQ(p.calls, c.solid ? 2 : 0);
  }
}

TEST_F(PropTest, SpheresArePushedOutOfTheBoxAndTheBars) {
  const float neg = pc::kPushNormalNegative;
  const struct {
    const char* name;
    bool cross;
    // The box has half size 1 * 2 = 2. A sphere of radius 1 at 2.5 is pushed out to 2 + 1 = 3,
    // while one already at 3 only touches and does not count. At the centre all faces are equally
    // near, and the tie goes to -z.
    Vec4 centre;
    float radius;
    bool touched;
    // In the cross the x bar first pushes the sphere from 0 to -1 - 0.5 = -1.5. There it only
    // touches the y bar but is still inside the z bar, which ends at -2 and pushes it on to -2.5.
    Vec4 centre_after, normal;
  } cases[] = {
      {"box, pushed along x", false, {2.5f, 0, 0, 1}, 1.0f, true, {3, 0, 0, 1}, {1, 0, 0, 0}},
      {"box, just apart", false, {3, 0, 0, 1}, 1.0f, false, {3, 0, 0, 1}, {0, 0, 0, 0}},
      {"box, at the centre goes down z", false, {0, 0, 0, 1}, 1.0f, true, {0, 0, -3, 1}, {0, 0, neg, 0}},
      {"cross, two bars push in turn", true, {0, 0, 0, 1}, 0.5f, true, {0, 0, -2.5f, 1},
       {0, 0, neg / std::fabs(neg), 0}},
      {"cross, apart", true, {5, 5, 5, 1}, 0.5f, false, {5, 5, 5, 1}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptProp* p = nullptr;
    if (c.cross) {
      p = cross(1.0f, 2.0f);
    } else {
      p = emitter(1, 1, 1);
      p->shape_transform.scale = Vec4{2, 2, 2, 1};
    }
    // The 9s show that a miss clears the normal to zero and does not leave the caller's value.
    Vec4 centre = c.centre, normal{9, 9, 9, 9};
    EXPECT_EQ(prop_collide_sphere(p, &centre, &normal, c.radius), c.touched);
    expect_vec(centre, c.centre_after);
    expect_vec(normal, c.normal);
    delete p;
  }
  // The caller's fourth component is its own, pushed or not.
  EmitterProp* box = emitter(1, 1, 1);
  for (const Vec4& at : {Vec4{0.5f, 0, 0, 0}, Vec4{5, 0, 0, 0}}) {
    Vec4 centre = at, normal;
    (void)prop_collide_sphere(box, &centre, &normal, 1.0f);
    EXPECT_EQ(centre.w, 0.0f);
  }
  // The collision frame places the box.
  EmitterProp* moved = emitter(1, 1, 1);
  moved->shape_transform.position = Vec4{10, 0, 0, 1};
  moved->shape_transform.rotation = Vec4{0, 0, kPi / 2, 0};
  prop_step(moved, 0.0f);
  // The sphere goes from 1.5 up to 1 + 1 = 2 along world y. The box is turned a quarter about z,
  // so the push happens along its own x axis and must be turned back into the world.
  Vec4 centre{10, 1.5f, 0, 1}, normal;
  EXPECT_TRUE(prop_collide_sphere(moved, &centre, &normal, 1.0f));
  expect_vec(centre, {10, 2, 0, 1});
  expect_vec(normal, {0, 1, 0, 0});
}

TEST_F(PropTest, SegmentsMeetTheBoxAndTheNearestBar) {
  EmitterProp* box = emitter(1, 1, 1);
  const Vec4 from{-5, 0, 0, 1}, to{5, 0, 0, 1}, above_from{-5, 5, 0, 1}, above_to{5, 5, 0, 1};
  float u = -1.0f;
  EXPECT_TRUE(prop_intersect_segment(box, &from, &to, &u));
  // The segment is 10 long and meets the box at x = -1, after 4 units: 4 / 10 = 0.4.
  EXPECT_NEAR(u, 0.4f, 1e-5f);
  EXPECT_FALSE(prop_intersect_segment(box, &above_from, &above_to, &u));
  // Along z at x = 1.5 the segment crosses the x bar only; at the origin
  // the bar along z is met first.
  CrossProp* c = cross(0.5f, 2.0f);
  const Vec4 z_from{1.5f, 0, -5, 1}, z_to{1.5f, 0, 5, 1}, o_from{0, 0, -5, 1}, o_to{0, 0, 5, 1};
  EXPECT_TRUE(prop_intersect_segment(c, &z_from, &z_to, &u));
  EXPECT_NEAR(u, 0.45f, 1e-5f);
  EXPECT_TRUE(prop_intersect_segment(c, &o_from, &o_to, &u));
  // The z bar begins at -2, so the hit is at 3 / 10 = 0.3. The x and y bars would be met at -0.5,
  // at 0.45, so the smallest value over the bars has to win.
  EXPECT_NEAR(u, 0.3f, 1e-5f);
  EXPECT_FALSE(prop_intersect_segment(c, &above_from, &above_to, &u));
  // A miss does not leave the caller's u alone: the 0.3 of the last hit has been overwritten.
  EXPECT_EQ(u, pc::kSegmentParamInit);
}

TEST_F(PropTest, ACrossPostsInfluencesAlongItsLongerBar) {
  ItemGrid grid;
  item_grid_construct(&grid);
  grid.keep_items = true;
  const Vec4 low{-20, -20, -20, 1}, high{20, 20, 20, 1};
  item_grid_init(&grid, &low, &high);
  const struct {
    const char* name;
    float w, l, scale_x, scale_y;
    // The count is the longer half length times the two factors, cut to a whole number. A short
    // bar comes out at 0, and a negative scale must not post anything either.
    int32_t count;
    // The row begins at the bar's negative end: the centre (1, 1, 3) less 2 along y gives (1, -1,
    // 3), and along x (-1, 1, 3).
    Vec4 first;
  } cases[] = {
      {"along y", 0.5f, 2.0f, 1, 1, int32_t(2.0f * pc::kInfluenceCountFactorA * pc::kInfluenceCountFactorB),
       {1, -1, 3, 1}},
      {"a tie runs along x", 2.0f, 2.0f, 1, 1, int32_t(2.0f * pc::kInfluenceCountFactorA * pc::kInfluenceCountFactorB),
       {-1, 1, 3, 1}},
      {"too short for one", 0.1f, 0.2f, 1, 1, 0, {}},
      {"a negative scale posts none", 0.5f, 2.0f, -1, -1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting a new frame empties the grid; without it the items of the case before would be
    // counted again.
    item_grid_begin_frame(&grid);
    CrossProp* p = cross(c.w, c.l);
    p->shape_transform.scale = Vec4{c.scale_x, c.scale_y, 1, 1};
    p->shape_transform.position = Vec4{1, 1, 3, 1};
    p->emit_influences(&grid);
    // A set counts a point once, however many cells list its item.
    std::set<std::pair<float, float>> points;
    for (int32_t cell = 0; cell < grid.cell_headers.count; ++cell) {
      // The low 24 bits of a cell's header hold its item count, so the upper bits must be masked
      // off before the loop.
      const uint32_t n = grid.cell_headers.data[cell] & 0xFFFFFF;
      for (uint32_t i = 0; i < n; ++i) {
        const GridItem& item = item_grid_cell_item(&grid, cell, i);
        EXPECT_EQ(item.kind, pc::kInfluenceTypeCode);
        EXPECT_EQ(item.position.z, 3.0f);
        points.insert({item.position.x, item.position.y});
      }
    }
    EXPECT_EQ(int32_t(points.size()), c.count);
    if (c.count > 0) {
      EXPECT_TRUE(points.count({c.first.x, c.first.y})) << c.first.x << " " << c.first.y;
    }
    delete p;
  }
  // An emitter posts none.
  item_grid_begin_frame(&grid);
  EmitterProp* e = emitter(1, 1, 1);
  e->emit_influences(&grid);
  EXPECT_EQ(grid.item_count, 0u);
  delete e;
  item_grid_release(&grid);
}

}  // namespace
}  // namespace vantor

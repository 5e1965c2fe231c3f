// The entity factory's gate and first-spawn sound, and every spawn pattern
// on a flat field with a seeded generator: positions, headings, order,
// thinning and the draws each takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/spawn_constants.h"
#include "game/spawn/spawn_patterns.h"
#include "game/spawn/spawn_targets.h"
#include "game/spawn/spawn_targets_absent.h"
#include "platform/maths/random.h"
#include "render/constants.h"
#include "render/play/play_area.h"
#include "script/script_game_vars.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "sound/frontend/sound_layer.h"
#include "sound/sound_layer.h"

namespace vantor {
namespace {

namespace sc = spawn_constants;
constexpr float kPi = std::numbers::pi_v<float>;

struct Made {
  int32_t kind;
  Vec4 p;
  float heading;
  // Kept so that hidden() can read the entity's flags once the whole pattern has run.
  Entity* object;
};
std::vector<Made> g_made;
// Set while an entity is being made: its own surface queries are not the pattern's.
bool g_making = false;

// The maker's signature carries no kind, so the kind is fixed as a template argument and each
// registered kind gets its own function.
template <int K>
Entity* make(const Vec4* p, const EntityMakeArgs& args) {
  g_making = true;
  auto* o = new Entity(p, K, nullptr);
  g_making = false;
  g_made.push_back({K, *p, args.heading, o});
  return o;
}

std::vector<std::pair<Vec4, Vec4>> g_type54;
Entity* make_54(const Vec4* p, const Vec4* direction) {
  g_type54.emplace_back(*p, *direction);
  return nullptr;
}

// A flat field centred on the origin whose edges lie at x = -100 and 100 and y = -60 and 60, with
// the normal along +z everywhere. Tests change bounds directly to reach the edge cases.
class Field : public ShapedKindDefault {
 public:
  Field() : ShapedKindDefault(100.0f, 60.0f, 4.0f) { bounds = Vec4{100.0f, 60.0f, 10.0f, 0.0f}; }
  Vec4* surface_normal_at(Vec4* out, const Vec4* point, int32_t* hint) override {
    // Each hint logged stands for one surface query by the pattern itself, so the length of the
    // list tells how often a pattern asked.
    if (!g_making) hints.push_back(*hint);
    *out = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    return out;
  }
  Vec4* default_point(Vec4* out, int32_t) override { return &(*out = Vec4{}); }
  Vec4* random_point(Vec4* out) override {
    *out = points.empty() ? Vec4{} : points[std::min(draws, points.size() - 1)];
    ++draws;
    return out;
  }
  std::vector<int32_t> hints;
  std::vector<Vec4> points;
  size_t draws = 0;
};

// The list and the lowest target are set separately: lowest is an index into the list, and -1
// means there is no such target. The pointers handed out point into the vector, so they go stale
// when a test assigns a new list.
class Targets : public AbsentSpawnTargets {
 public:
  size_t target_count() override { return list.size(); }
  SpawnTarget* target_at(size_t i) override { return &list[i]; }
  SpawnTarget* target_find_lowest(int32_t) override { return lowest < 0 ? nullptr : &list[size_t(lowest)]; }
  std::vector<SpawnTarget> list;
  int lowest = -1;
};

class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals point at members of this fixture. TearDown must withdraw them before the fixture
    // is destroyed, and it clears the world's objects first, while the field is still in place.
    play_field_shape = &field;
    spawn_targets_set(&targets);
    entity_kind_table_clear();
    // Only kinds 3 and 5 have makers. Other numbers, such as 7 and 9, serve as kinds that make
    // nothing.
    entity_kind_register(3, 6, make<3>);
    entity_kind_register(5, 3, make<5>);
    entity_type_54_maker = make_54;
    first_spawn_flags_clear();
    script_game_vars.round_over = 0;
    // A fixed seed gives every test the same draws. Expected values are then worked out by
    // replaying a copy of the generator.
    mt19937_seed(&game_random(), 1234);
    g_made.clear();
    g_type54.clear();
    // Triggers are marked only while a layer is published; this one never
    // starts a worker.
    sound_game_side_reset();
    sound_layer_published = &sound_layer;
  }
  void TearDown() override {
    world_object_list_clear();
    play_field_shape = nullptr;
    spawn_targets_set(nullptr);
    entity_kind_table_clear();
    entity_type_54_maker = nullptr;
    script_game_vars.round_over = 0;
    sound_game_side_reset();
  }
  // Whether the first-spawn sound was marked since the last look.
  static bool first_spawn_sound_marked() {
    // Looking also clears the mark, so each call answers only for the spawns since the previous
    // one.
    const bool marked = sound_trigger_tables.triggered[sc::kFirstSpawnSound] != 0;
    sound_trigger_tables.triggered[sc::kFirstSpawnSound] = 0;
    return marked;
  }
  // Indices of the made entities that carry the hidden flag.
  std::vector<size_t> hidden() const {
    std::vector<size_t> v;
    for (size_t i = 0; i < g_made.size(); ++i)
      if (g_made[i].object->flags & kEntityHiddenFlag) v.push_back(i);
    return v;
  }
  // The generator as it will be after n more draws.
  static RandomMt19937 after(const RandomMt19937& g, int n) {
    // Works on a copy, so the game generator does not move. Take it before the call under test,
    // then compare the two with same().
    RandomMt19937 c = g;
    for (int i = 0; i < n; ++i) mt19937_next(&c);
    return c;
  }
  static bool same(const RandomMt19937& a, const RandomMt19937& b) {
    // Comparing the whole state, and not just the next number, proves that a pattern took exactly
    // the expected number of draws.
    return a.index == b.index && std::memcmp(a.words, b.words, sizeof a.words) == 0;
  }

  Field field;
  Targets targets;
  SoundLayer sound_layer;
};

// w defaults to 0, which suits plain points. Entities made through the factory carry w = 1, so
// checks on those pass it explicitly.
void expect_vec(const Vec4& v, float x, float y, float z, float w = 0.0f, float tol = 1e-4f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
  EXPECT_NEAR(v.w, w, tol);
}

// The indices a dense pattern hides: every second entity starting from the second, so 5 gives 1
// and 3. Hidden entities are still made and still counted in g_made.
std::vector<size_t> odd_up_to(size_t n) {
  std::vector<size_t> v;
  for (size_t i = 1; i < n; i += 2) v.push_back(i);
  return v;
}

TEST_F(SpawnTest, TheFactoryGatesOnTheRoundAndSoundsEachIdOnce) {
  const Vec4 p{1, 2, 3, 9};
  // The round gate comes before the first-spawn bookkeeping. A refused call must not use up the
  // kind's one sound, and the later call for kind 5 shows that it is still there.
  script_game_vars.round_over = 1;
  EXPECT_EQ(create_entity(5, &p, 0.0f), nullptr);
  EXPECT_FALSE(first_spawn_sound_marked());
  EXPECT_EQ(first_spawn_seen[5], 0);
  script_game_vars.round_over = 0;
  ASSERT_NE(create_entity(5, &p, 0.5f), nullptr);
  ASSERT_EQ(g_made.size(), 1u);
  expect_vec(g_made[0].p, 1, 2, 3, 1);  // the factory's own copy, w = 1
  EXPECT_EQ(g_made[0].heading, 0.5f);
  EXPECT_TRUE(first_spawn_sound_marked());
  create_entity(5, &p, 0.0f);
  EXPECT_FALSE(first_spawn_sound_marked());  // once per kind
  // The sound depends on the id and not on whether an entity results. 0 and 51 are the two ends of
  // the accepted range, while 52 and -1 below lie just outside it.
  for (int32_t id : {0, 51, 28, 7}) {  // sound, no entity
    EXPECT_EQ(create_entity(id, &p, 0.0f), nullptr) << id;
    EXPECT_TRUE(first_spawn_sound_marked()) << id;
  }
  for (int32_t id : {52, -1}) {  // neither
    EXPECT_EQ(create_entity(id, &p, 0.0f), nullptr) << id;
    EXPECT_FALSE(first_spawn_sound_marked()) << id;
  }
  first_spawn_flags_clear();
  create_entity(5, &p, 0.0f);
  EXPECT_TRUE(first_spawn_sound_marked());
}

TEST_F(SpawnTest, PerpendicularOfComparesTheTwoDifferences) {
  // The input's w of 5 must not reach the result, which is expected to have w = 0.
  expect_vec(perpendicular_of({1, 0, 0, 5}), 0, 0, 1);
  expect_vec(perpendicular_of({0, 1, 0, 5}), 0, 0, -1);
  expect_vec(perpendicular_of({0, 0, 1, 5}), -1, 0, 0);  // a tie takes the second form
  // Every ordered comparison with a not-a-number value is false, so this input takes the same
  // branch as a tie.
  const Vec4 n = perpendicular_of({NAN, 0, 0, 0});  // not a number: the second form
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_TRUE(std::isnan(n.z));
}

TEST_F(SpawnTest, TheEntityRingStartsOnTheMinusXSideAndThinsWhenDense) {
  const Vec4 c{10, 20, 0, 0};
  // With centre (10, 20) and radius 8, the first entity sits at x = 10 - 8 = 2 and the third, half
  // a turn on, at x = 18. Headings advance by a quarter of a full turn per entity.
  spawn_entity_ring(5, &c, 4, 8.0f);
  ASSERT_EQ(g_made.size(), 4u);
  expect_vec(g_made[0].p, 2, 20, 0, 1);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(g_made[i].heading, sc::kFullTurnAngle * (float(i) / 4.0f));
    EXPECT_NEAR(std::hypot(g_made[i].p.x - 10, g_made[i].p.y - 20), 8.0f, 1e-4f);
  }
  EXPECT_NEAR(g_made[2].p.x, 18.0f, 1e-4f);
  EXPECT_EQ(field.hints, std::vector<int32_t>{-1});  // asked once, before the first
  EXPECT_TRUE(hidden().empty());

  const struct {
    int32_t count;
    float radius;
    std::vector<size_t> hidden;
  } density[] = {{10, sc::kRingDenseRadius, odd_up_to(10)},
                 {9, sc::kRingDenseRadius, {}},
                 {10, std::nextafter(sc::kRingDenseRadius, 1e9f), {}},
                 {12, NAN, odd_up_to(12)}};
  for (const auto& d : density) {
    g_made.clear();
    spawn_entity_ring(5, &c, d.count, d.radius);
    EXPECT_EQ(hidden(), d.hidden) << d.count << " " << d.radius;
  }
  g_made.clear();
  spawn_entity_ring(5, &c, 0, 1.0f);
  // The ring must cope with a factory that returns null for each place.
  spawn_entity_ring(9, &c, 3, 1.0f);  // a kind that makes nothing
  EXPECT_TRUE(g_made.empty());
}

TEST_F(SpawnTest, LinesSitMidStepAndThinByCountOrSpacing) {
  const Vec4 a{0, 0, 0, 0}, b{10, 0, 0, 0};
  // The line is cut into equal steps with one entity in the middle of each, so a single entity
  // between 0 and 10 lands at 5 and none sits on an end point.
  spawn_entity_line(5, &a, &b, 1);
  expect_vec(g_made[0].p, 5, 0, 0, 1);
  g_made.clear();
  // The plain line thins by count alone. Twenty entities only 0.5 apart all stay visible, and the
  // twenty-first starts the thinning.
  spawn_entity_line(5, &a, &b, 20);
  EXPECT_TRUE(hidden().empty());
  g_made.clear();
  spawn_entity_line(5, &a, &b, 21);
  EXPECT_EQ(hidden(), odd_up_to(21));
  g_made.clear();
  // The version with a heading thins by spacing instead, so just three entities are enough when
  // they all fall on one point.
  spawn_entity_line_with_heading(5, &a, &a, 3, 1.25f);  // a zero step is dense
  ASSERT_EQ(g_made.size(), 3u);
  for (const Made& m : g_made) {
    expect_vec(m.p, 0, 0, 0, 1);
    EXPECT_EQ(m.heading, 1.25f);
  }
  EXPECT_EQ(hidden(), std::vector<size_t>{1});
  g_made.clear();
  spawn_entity_line_with_heading(5, &a, &b, 4, 0.0f);  // steps of 2.5: not dense
  EXPECT_TRUE(hidden().empty());
  spawn_entity_line(5, &a, &b, 0);
  spawn_entity_line(5, &a, &b, -3);
  // The four entities are those of the line before; counts of zero and below add none.
  EXPECT_EQ(g_made.size(), 4u);
}

TEST_F(SpawnTest, TheEntityEdgeLineRunsAlongOneSide) {
  spawn_entity_edge_line(5, 0);
  // The line starts 4 in from the corner at x = -100 and moves in steps of 8, so -96 to 96 takes
  // 192 / 8 + 1 = 25 entities.
  ASSERT_EQ(g_made.size(), 25u);  // -96, -88, ... 96
  expect_vec(g_made[0].p, sc::kEdgeLineStart - 100, -60, 0, 1);
  expect_vec(g_made[24].p, 96, -60, 0, 1);
  EXPECT_EQ(g_made[3].heading, sc::kEdgeHeadingPosY);
  // 196 is the distance from the first entity at -96 to the edge at 100. A twentieth of it, 9.8,
  // exceeds the spacing of 8, so the line counts as dense.
  EXPECT_EQ(hidden(), odd_up_to(25));  // 0.05 x 196 > 8
  g_made.clear();
  spawn_entity_edge_line(5, 3);
  expect_vec(g_made[0].p, 100, sc::kEdgeLineStart - 60, 0, 1);
  EXPECT_EQ(g_made[0].heading, 0.0f);
  g_made.clear();
  // Called only to clear the mark left by the kind 5 spawns. The calls below use kind 3, which has
  // not been spawned yet in this test, so even one entity would set the mark again.
  first_spawn_sound_marked();
  spawn_entity_edge_line(3, 4);
  spawn_entity_edge_line(3, -1);
  EXPECT_TRUE(g_made.empty());
  EXPECT_FALSE(first_spawn_sound_marked());
  // With an edge at 2, the line would start at -2 + 4 = 2, which is already the far end, so there
  // is no room for even one entity.
  field.bounds = Vec4{2, 2, 0, 0};  // the start margin reaches the far end
  spawn_entity_edge_line(5, 0);
  spawn_entity_edge_line(5, 2);
  EXPECT_TRUE(g_made.empty());
  // At this size adding 8 to a float gives the same float back. A loop that waits for the position
  // to pass the far edge would never end, so the line must stop after one entity.
  field.bounds = Vec4{1e30f, 1e30f, 0, 0};  // the spacing no longer moves the line
  spawn_entity_edge_line(5, 1);
  EXPECT_EQ(g_made.size(), 1u);
}

TEST_F(SpawnTest, TheClusterMakesItsOwnKindUnlessTheRoundIsOver) {
  const Vec4 c{1, 2, 3, 0}, d{0, 1, 0, 0};
  script_game_vars.round_over = 1;
  spawn_type_54_cluster(&c, &d, 3, 2.0f);
  EXPECT_TRUE(g_type54.empty());
  script_game_vars.round_over = 0;
  // Copied before the call and then replayed in the same order. This pins one random vector per
  // entity, added to the centre.
  RandomMt19937 expect = game_random();
  spawn_type_54_cluster(&c, &d, 3, 2.0f);
  ASSERT_EQ(g_type54.size(), 3u);
  for (const auto& [p, dir] : g_type54) {
    Vec4 offset;
    random_vector(&offset, &expect, 2.0f);
    expect_vec(p, 1 + offset.x, 2 + offset.y, 3 + offset.z, 0);
    expect_vec(dir, 0, 1, 0);
  }
  // The cluster calls the type 54 maker directly and bypasses the kind table, which is why it must
  // test the round flag for itself. Its positions also keep w = 0 where the factory would set 1.
  EXPECT_TRUE(g_made.empty());
  EXPECT_FALSE(first_spawn_sound_marked());  // no first-spawn sound
}

TEST_F(SpawnTest, TheSideHeadingIsAQuarterTurnWrappedIntoHalfATurn) {
  const float by_side[] = {0.0f, kPi / 2.0f, kPi, -kPi / 2.0f};  // half a turn keeps its value
  for (int i = 0; i < 16; ++i) {
    RandomMt19937 peek = game_random();
    // The low two bits of one draw choose the side. Side 3 would be three quarters of a turn and
    // wraps to minus a quarter, while side 2 stays at plus half a turn.
    const uint32_t s = mt19937_next(&peek) & 3u;
    EXPECT_NEAR(side_heading(), by_side[s], 1e-6f) << s;
    EXPECT_TRUE(same(game_random(), peek));
  }
}

TEST_F(SpawnTest, PlacementCandidatesClampToTheSpawnRectangle) {
  SpawnPlacement out;
  const Vec4 far_right{1e6f, 0, 0, 0};
  // Side 3 fixes y at the rectangle's upper edge and takes x from the point, clamped to the
  // allowed span. Side 0 below fixes x instead and keeps y = 12.5, which is already inside.
  placement_candidate(&out, 3, &far_right);
  expect_vec(out.position, float(sc::kEdgeClampMaxX), sc::kEdgeMaxY, 0);
  EXPECT_EQ(out.heading, sc::kEdgeHeadingPosY);
  const Vec4 inside{0, 12.5f, 0, 0};
  placement_candidate(&out, 0, &inside);
  expect_vec(out.position, sc::kEdgeMinX, 12.5f, 0);
  const Vec4 low{0, -1e6f, 0, 0};
  placement_candidate(&out, 1, &low);
  expect_vec(out.position, sc::kEdgeMaxX, float(sc::kEdgeClampMinY), 0);
  const Vec4 nan_point{NAN, NAN, 0, 0};
  placement_candidate(&out, 2, &nan_point);
  EXPECT_TRUE(std::isnan(out.position.x));  // passes both tests unchanged
  // An index outside 0 to 3 falls back to a point of the field, the origin here, and takes exactly
  // one draw.
  const RandomMt19937 expect = after(game_random(), 1);
  placement_candidate(&out, 7, &inside);
  expect_vec(out.position, 0, 0, 0);
  EXPECT_TRUE(same(game_random(), expect));
}

TEST_F(SpawnTest, TheAnchorNearTheTargetKeepsTheLowerIndexOnATie) {
  Vec4 a1, a2, chosen;
  play_area_anchor_position(&a1, 1);
  play_area_anchor_position(&a2, 2);
  // Anchors 1 and 2 share an x and have opposite y values, so a target at that x with y = 0 is
  // equally far from both. The result must be anchor 1.
  targets.list = {SpawnTarget{Vec4{a1.x, 0, 0, 0}, Vec4{}}};
  targets.lowest = 0;
  const RandomMt19937 untouched = game_random();
  choose_anchor_near_target(&chosen);
  expect_vec(chosen, a1.x, a1.y, 0);
  EXPECT_TRUE(same(game_random(), untouched));  // no draw with a target
  targets.lowest = -1;
  for (int i = 0; i < 8; ++i) {
    // Without a target, the low two bits of one draw pick the anchor. The copy has to be taken
    // anew in each pass, before the call moves the generator.
    RandomMt19937 peek = game_random();
    Vec4 expect;
    play_area_anchor_position(&expect, int32_t(mt19937_next(&peek) & 3u));
    choose_anchor_near_target(&chosen);
    expect_vec(chosen, expect.x, expect.y, 0);
  }
  spawn_at_chosen_anchor(5);
  EXPECT_EQ(g_made.size(), 1u);
}

TEST_F(SpawnTest, FixedPlaneRingsVisitTheirAnglesInOrder) {
  const float R = sc::kPatternRingRadius;
  spawn_ring_flat(5, 1);
  expect_vec(g_made[0].p, R, 0, 0, 1);
  EXPECT_EQ(g_made[0].heading, 0.0f);
  g_made.clear();
  spawn_ring_flat(5, 4);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(g_made[i].heading, sc::kFullTurnAngle * float(i) / 4.0f);
  expect_vec(g_made[1].p, 0, R, 0, 1);
  // Twenty entities all stay visible and twenty-one are thinned. The depth goes into z unchanged.
  g_made.clear();
  spawn_ring_at_depth(5, 20, -7.0f);
  EXPECT_TRUE(hidden().empty());
  EXPECT_EQ(g_made[0].p.z, -7.0f);
  g_made.clear();
  spawn_ring_at_depth(5, 21, -7.0f);
  EXPECT_EQ(g_made.size(), 21u);
  EXPECT_EQ(hidden(), odd_up_to(21));
  g_made.clear();
  spawn_ring_at_depth_facing(5, 3, 2.0f, 0.75f);
  for (const Made& m : g_made) EXPECT_EQ(m.heading, 0.75f);
  g_made.clear();
  spawn_ring_upright(5, false, 4);
  spawn_ring_upright(5, true, 4);
  // Both directions visit the same positions in the same order and differ only in the sign of the
  // heading. That is why entity i + 4 is compared with entity i.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g_made[i].heading, sc::kUprightRingHeading);
    EXPECT_EQ(g_made[i + 4].heading, -sc::kUprightRingHeading);
    expect_vec(g_made[i + 4].p, g_made[i].p.x, g_made[i].p.y, g_made[i].p.z, 1);
  }
  expect_vec(g_made[0].p, 0, 0, sc::kUprightRingDepthRadius, 1);
  g_made.clear();
  // At angle 0 the ring shrinks to the point of the sphere on the z axis, so all three entities
  // share one position. Their headings must still be spread over the full turn.
  spawn_ring_on_sphere(5, 0.0f, 3);
  for (size_t i = 0; i < 3; ++i) {
    expect_vec(g_made[i].p, 0, 0, R, 1);
    EXPECT_FLOAT_EQ(g_made[i].heading, sc::kFullTurnAngle * float(i) / 3.0f);
  }
  g_made.clear();
  spawn_ring_tilted(5, kPi / 2.0f, 1);  // turned about y: x goes into z
  // The magnitude is taken because the test does not fix which way the ring tilts.
  EXPECT_NEAR(std::fabs(g_made[0].p.z), R, 1e-3f);
  EXPECT_NEAR(g_made[0].p.x, 0.0f, 1e-3f);
  g_made.clear();
  field.hints.clear();
  // With true the call goes through the entity ring, which asks for the surface normal before it
  // looks at the count. With false it builds the upright ring, so the first entity sits at that
  // ring's depth radius.
  spawn_ring_on_axis(5, true, 0);
  EXPECT_EQ(field.hints.size(), 1u);  // the entity ring still asks once
  spawn_ring_on_axis(5, false, 2);
  ASSERT_EQ(g_made.size(), 2u);
  EXPECT_NEAR(g_made[0].p.z, sc::kUprightRingDepthRadius, 1e-4f);
  g_made.clear();
  // A negative count must make nothing in every ring variant.
  spawn_ring_flat(5, -2);
  spawn_ring_upright(5, true, -2);
  spawn_ring_tilted(5, 1.0f, -2);
  spawn_ring_on_sphere(5, 1.0f, -2);
  spawn_ring_at_depth(5, -2, 1.0f);
  spawn_ring_at_depth_facing(5, -2, 1.0f, 1.0f);
  EXPECT_TRUE(g_made.empty());
}

TEST_F(SpawnTest, ClearPlacementsMeasureFromTheLastLiveTargetAhead) {
  field.points = {Vec4{1, 0, 0, 0}, Vec4{50, 0, 0, 0}, Vec4{90, 0, 0, 0}};
  // A required distance of 0 accepts the first point, so only one draw is taken.
  Vec4 p = find_point_clear_of_targets(0.0f);
  EXPECT_EQ(field.draws, 1u);
  expect_vec(p, 1, 0, 0);
  field.draws = 0;
  // No point can be a million units away. The search gives up after 32 tries and keeps the last
  // point, so a caller always gets a position, though not always a clear one.
  p = find_point_clear_of_targets(1e6f);
  EXPECT_EQ(field.draws, 32u);
  expect_vec(p, 90, 0, 0);
  // Two live targets and a queued one: only the later live one counts, led by its motion.
  targets.list = {SpawnTarget{Vec4{80, 0, 0, 0}, Vec4{}}, SpawnTarget{Vec4{0, 0, 0, 0}, Vec4{4, 0, 0, 0}},
                  SpawnTarget{Vec4{-500, 0, 0, 0}, Vec4{}, kTargetQueuedFlag}};
  field.draws = 0;
  // The live target at 0 with motion 4 is led by half its motion, which gives the reference x = 2.
  // The point at 1 is only 1 away, under the required 3, and the point at 50 is 48 away.
  p = find_point_clear_of_targets(3.0f);  // reference (2, 0): 1 is too near, 50 is clear
  expect_vec(p, 50, 0, 0);
  field.draws = 0;
  // Measured from the same reference, the points at 1, 50 and 90 are 1, 48 and 88 away, so only
  // the middle one falls between 40 and 60.
  p = find_point_in_target_band(40.0f, 60.0f);
  expect_vec(p, 50, 0, 0);
  field.draws = 0;
  p = find_point_in_target_band(60.0f, 40.0f);  // an empty band takes the 32nd
  EXPECT_EQ(field.draws, 32u);

  // The heading is the only thing here that uses the generator, since the field's points are
  // scripted. One draw on a copy therefore predicts the side.
  RandomMt19937 peek = game_random();
  const uint32_t s = mt19937_next(&peek) & 3u;
  field.draws = 0;
  spawn_clear_standard(5);
  ASSERT_EQ(g_made.size(), 1u);
  const float by_side[] = {0.0f, kPi / 2.0f, kPi, -kPi / 2.0f};
  EXPECT_NEAR(g_made[0].heading, by_side[s], 1e-6f);
  EXPECT_EQ(spawn_clear_countdown(9), nullptr);  // makes nothing, still draws and searches
  Entity* made = spawn_in_target_band(5, 0.0f, 1e6f);
  EXPECT_EQ(made, g_made.back().object);
}

TEST_F(SpawnTest, EdgeLinesFillHalfAnEdgeAndTheAnchorsGoInOrder) {
  const struct {
    int32_t side;
    bool mirrored;
    float first_x, first_y, heading;
  } cases[] = {
      {0, false, sc::kEdgeLineStart - 100, -60, sc::kEdgeHeadingPosY},
      {0, true, sc::kEdgeLineStart - 100, 60, sc::kEdgeHeadingNegY},
      {1, false, sc::kEdgeLineStart, 60, sc::kEdgeHeadingNegY},
      {1, true, sc::kEdgeLineStart, -60, sc::kEdgeHeadingPosY},
      {2, false, -100, sc::kEdgeLineStart - 60, sc::kHeadingStep},
      {2, true, 100, sc::kEdgeLineStart - 60, 0.0f},
      {3, false, 100, sc::kEdgeLineStart, 0.0f},
      {3, true, -100, sc::kEdgeLineStart, sc::kHeadingStep},
  };
  for (const auto& c : cases) {
    g_made.clear();
    spawn_edge_line(5, c.side, c.mirrored);
    ASSERT_FALSE(g_made.empty());
    expect_vec(g_made[0].p, c.first_x, c.first_y, 0, 1);
    EXPECT_EQ(g_made[0].heading, c.heading);
    const Made& last = g_made.back();
    if (c.side == 0) {
      // Side 0 must stop before the middle, where side 1 takes over, so the two halves never
      // overlap.
      EXPECT_LT(last.p.x, 0.0f);
    } else if (c.side == 1) {
      EXPECT_LT(last.p.x, 100.0f);
    }
  }
  g_made.clear();
  spawn_edge_line(5, 4, false);
  spawn_edge_line(5, -1, true);
  // The half line on side 1 now starts exactly at the edge, which leaves no room. The bound is put
  // back afterwards because the anchors are measured from it.
  field.bounds.x = sc::kEdgeLineStart;
  spawn_edge_line(5, 1, false);
  EXPECT_TRUE(g_made.empty());
  field.bounds.x = 100;

  spawn_at_all_anchors(5);
  ASSERT_EQ(g_made.size(), 4u);
  const float m = render_constants::kPlayAreaAnchorMargin;
  // The anchors go round the corners from (-x, -y) through (+x, -y) and (+x, +y) to (-x, +y), each
  // moved inwards by the margin.
  expect_vec(g_made[0].p, m - 100, m - 60, 0, 1);
  expect_vec(g_made[1].p, 100 - m, m - 60, 0, 1);
  expect_vec(g_made[2].p, 100 - m, 60 - m, 0, 1);
  expect_vec(g_made[3].p, m - 100, 60 - m, 0, 1);
  for (const Made& made : g_made) EXPECT_EQ(made.heading, 0.0f);
  // An index that is not an anchor still makes an entity, at the origin.
  spawn_at_anchor(5, -1);
  expect_vec(g_made.back().p, 0, 0, 0, 1);
}

TEST_F(SpawnTest, TheNearestPlacementAndTheScatterKeepTheirDraws) {
  targets.list = {SpawnTarget{Vec4{0, 0, 0, 0}, Vec4{}}};
  targets.lowest = 0;
  SpawnPlacement p = choose_placement_near_target();  // candidates 2 and 3 tie at 50: 2 wins
  expect_vec(p.position, 0, sc::kEdgeMinY, 0);
  EXPECT_EQ(p.heading, sc::kEdgeHeadingNegY);
  targets.lowest = -1;
  const RandomMt19937 one = after(game_random(), 1);
  // Without a target the placement falls back to a point of the field and costs one draw.
  p = choose_placement_near_target();
  expect_vec(p.position, 0, 0, 0);
  EXPECT_TRUE(same(game_random(), one));

  const Vec4 centre{5, 5, 0, 0};
  // With a spread of 0 around a point inside the field, the first try is accepted. Each entity
  // then costs 3 + 1 = 4 draws, and two cost 8.
  RandomMt19937 expect = after(game_random(), 2 * 4);  // three per try, one per heading
  spawn_scatter(5, &centre, 0.0f, 2);
  EXPECT_TRUE(same(game_random(), expect));
  for (const Made& m : g_made) expect_vec(m.p, 5, 5, 0, 1);
  g_made.clear();
  const Vec4 outside{1000, 0, 0, 0};
  // The centre at x = 1000 is far beyond the edge at 100, so every try lands outside. After four
  // tries, 4 x 3 + 1 = 13 draws in all, the entity is made at the last point anyway.
  expect = after(game_random(), 13);  // four tries of three, then the heading
  spawn_scatter(5, &outside, 1.0f, 1);
  EXPECT_TRUE(same(game_random(), expect));
  EXPECT_GT(g_made[0].p.x, 990.0f);
  spawn_scatter(5, &centre, 1.0f, 0);
  EXPECT_EQ(g_made.size(), 1u);
}

TEST_F(SpawnTest, SurfaceRingsAndRowsLieAcrossTheFieldsDirection) {
  spawn_ring_around_target(5, 3, 2.0f);  // no target: nothing asked
  EXPECT_TRUE(field.hints.empty());
  targets.list = {SpawnTarget{Vec4{10, 0, 0, 1}, Vec4{}, 0, 7}};
  targets.lowest = 0;
  // The surface is asked even when the count is 0. The hint comes from the target and not from the
  // -1 that the plain ring passes.
  spawn_ring_around_target(5, 0, 2.0f);
  EXPECT_EQ(field.hints, std::vector<int32_t>{7});  // the target's own hint word
  EXPECT_TRUE(g_made.empty());
  spawn_ring_around_target(5, 2, 2.0f);
  // The target stands at x = 10 and the radius is 2, so the two entities land at 8 and 12.
  // Headings start at kHeadingStep here, where the plain ring starts at 0.
  expect_vec(g_made[0].p, 8, 0, 0, 1);
  EXPECT_FLOAT_EQ(g_made[0].heading, sc::kHeadingStep);
  EXPECT_FLOAT_EQ(g_made[1].heading, sc::kFullTurnAngle / 2.0f + sc::kHeadingStep);
  expect_vec(g_made[1].p, 12, 0, 0, 1);
  g_made.clear();

  const Vec4 c{0, 0, 0, 0};
  spawn_ring_around_point(5, 1, &c, 3.0f, 0.0f);
  expect_vec(g_made[0].p, -3, 0, 0, 1);
  EXPECT_FLOAT_EQ(g_made[0].heading, sc::kHeadingStep);
  g_made.clear();
  spawn_rows_around_point(5, 2, &c, 1.0f, 1.0f, 2.0f);
  ASSERT_EQ(g_made.size(), 4u);
  // w is the in-plane vector turned a quarter: the rows run along y.
  const float wy = g_made[1].p.y;
  EXPECT_NEAR(std::fabs(wy), 1.0f, 1e-5f);
  EXPECT_NEAR(g_made[0].p.y, -wy, 1e-5f);
  EXPECT_NEAR(g_made[2].p.y, -3 * wy, 1e-5f);
  EXPECT_NEAR(g_made[3].p.y, 3 * wy, 1e-5f);
  // The two of a pair are turned by the same angle in opposite directions from the base heading of
  // 1.
  EXPECT_FLOAT_EQ(g_made[0].heading, 1.0f - sc::kEdgeHeadingNegY);
  EXPECT_FLOAT_EQ(g_made[1].heading, 1.0f + sc::kEdgeHeadingNegY);
}

// This test does not use the fixture, so it publishes its own local field and has to withdraw it
// itself before the field goes out of scope.
TEST(PlayArea, AnchorsSitInsideTheCornersAndOtherIndicesGiveTheOrigin) {
  Field field;
  play_field_shape = &field;
  const float m = render_constants::kPlayAreaAnchorMargin;
  const struct {
    int32_t index;
    float x, y;
  } cases[] = {{0, m - 100, m - 60}, {1, 100 - m, m - 60}, {2, 100 - m, 60 - m}, {3, m - 100, 60 - m},
               {4, 0, 0},           {-1, 0, 0},          {INT32_MIN, 0, 0}};
  for (const auto& c : cases) {
    // Starting from nines shows that all four components are written, including z and w, even for
    // an index that is not an anchor.
    Vec4 p{9, 9, 9, 9};
    EXPECT_EQ(play_area_anchor_position(&p, c.index), &p);
    expect_vec(p, c.x, c.y, 0, 0);
  }
  // With no field in place both functions must still write zeros and not reach through the null
  // pointer.
  play_field_shape = nullptr;
  Vec4 p{9, 9, 9, 9};
  play_area_anchor_position(&p, 1);
  expect_vec(p, 0, 0, 0, 0);
  play_field_pick_position(&p);
  expect_vec(p, 0, 0, 0, 0);
}

}  // namespace
}  // namespace vantor

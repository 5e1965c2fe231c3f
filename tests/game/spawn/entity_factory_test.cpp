// The factory's rows: fake kinds registered for the single entity, the
// scatter group, the offset pair, the tangent pairs and the edge placement,
// and the rows with further arguments; the registration list and an id
// without a kind. Positions are checked on a flat field facing +z.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "entities/kind_modules/charges.h"
#include "entities/kind_modules/constants.h"
#include "game/services/world_services_game.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/spawn_constants.h"
#include "platform/maths/random.h"
#include "script/script_game_vars.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace sc = spawn_constants;

// A pair kind's own fields.
class PairKind : public Entity {
 public:
  PairKind(const Vec4* p, int32_t type) : Entity(p, type, nullptr) {}
  PairKind* partner = nullptr;
  uint8_t leader = 0;
};

// One maker call as the maker saw it. The position and the vector are copied by value because the
// pointers may refer to the factory's locals, which are gone when the test looks; for the same
// reason args.vector is compared with null but not followed afterwards.
struct Made {
  Vec4 p;
  EntityMakeArgs args;
  Entity* entity;
  Vec4 vector;  // what args.vector pointed at during the make
};
// Filled in call order, so in the pair and group tests index 0 is the first entity made and index
// 1 the second. Tests that loop over cases clear it for each case.
std::vector<Made> g_made;

// The type number is a template argument because a maker is registered as a plain function and
// cannot carry state: make<12> and make<17> are two separate functions.
template <int Type>
Entity* make(const Vec4* p, const EntityMakeArgs& args) {
  auto* e = new PairKind(p, Type);
  // The nines stand for "no vector given", so a zero vector passed by the factory can be told from
  // none at all.
  g_made.push_back({*p, args, e, args.vector ? *args.vector : Vec4{9, 9, 9, 9}});
  return e;
}

// Sets partners both ways but marks just the first argument as leader, which lets a test see the
// order in which the factory passes the two.
void link(Entity* first, Entity* second) {
  auto* a = static_cast<PairKind*>(first);
  auto* b = static_cast<PairKind*>(second);
  a->partner = b;
  a->leader = 1;
  b->partner = a;
}

class Field : public ShapedKindDefault {
 public:
  // These bounds put the edges at x = -100 and 100 and y = -60 and 60, the figures the edge
  // placement cases are worked out from.
  Field() : ShapedKindDefault(100.0f, 60.0f, 4.0f) { bounds = Vec4{100.0f, 60.0f, 10.0f, 0.0f}; }
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    // Stores the hint as the caller passed it and leaves it unchanged, so a test can check the
    // starting value.
    hints.push_back(*hint);
    *out = Vec4{0, 0, 1, 0};
    return out;
  }
  std::vector<int32_t> hints;
};

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    play_field_shape = &field;
    entity_kind_table_clear();
    first_spawn_flags_clear();
    script_game_vars.round_over = 0;
    // A fixed seed makes the scatter offsets the same on every run.
    mt19937_seed(&game_random(), 99);
    g_made.clear();
  }
  void TearDown() override {
    // The world list is emptied while the field is still published, so entities do not go after
    // the shape they were made on.
    world_object_list_clear();
    entity_kind_table_clear();
    play_field_shape = nullptr;
  }
  Field field;
};

float distance(const Vec4& a, const Vec4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(FactoryTest, SingleRowsAndTheirFurtherArguments) {
  struct Case {
    int32_t id;
    float heading;
    uint8_t variant;
    float speed;
    int32_t integers[2];
    float value;
    bool vector;
    uint32_t flags;
  };
  // Each row lists what the maker should receive; the heading is also the input. Id 14 is the row
  // with a start speed and the spawning flag, 35 the one with a vector, and 48 the one with a
  // nonzero integer.
  const Case cases[] = {
      {1, 0.5f, 0, 0, {0, 0}, 0, false, 0},
      {12, 0.5f, 0, 0, {0, 0}, 0, false, 0},
      {13, 0.5f, 1, 0, {0, 0}, 0, false, 0},
      {14, 0.5f, 0, sc::kType4StartSpeed, {0, 0}, 0, false, kSpawning},
      {34, 0.5f, 0, 0, {0, 0}, 1.0f, false, 0},
      {35, 0.5f, 0, 0, {0, 0}, 0, true, 0},
      {36, 0.5f, 1, 0, {0, 0}, 0, false, 0},
      {48, 0.5f, 0, 0, {2, 0}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    g_made.clear();
    entity_kind_register(c.id, 40, make<40>);
    // The w of 7 is there to be replaced: the maker must see 1, which shows that the factory
    // passes on its own adjusted copy.
    const Vec4 at{1, 2, 3, 7};
    Entity* e = create_entity(c.id, &at, c.heading);
    ASSERT_EQ(g_made.size(), 1u);
    EXPECT_EQ(e, g_made[0].entity);
    EXPECT_EQ(g_made[0].p.w, 1.0f);  // the factory's copy
    const EntityMakeArgs& a = g_made[0].args;
    EXPECT_EQ(a.heading, c.heading);
    EXPECT_EQ(a.variant, c.variant);
    EXPECT_EQ(a.speed, c.speed);
    EXPECT_EQ(a.integers[0], c.integers[0]);
    EXPECT_EQ(a.integers[1], c.integers[1]);
    EXPECT_EQ(a.value, c.value);
    ASSERT_EQ(a.vector != nullptr, c.vector);
    if (c.vector) {
      const Vec4& v = g_made[0].vector;
      EXPECT_TRUE(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f);
    }
    EXPECT_EQ(e->flags & kSpawning, c.flags);
  }
  // An id whose row is empty makes nothing, after the sound step.
  EXPECT_EQ(create_entity(2, &g_made[0].p, 0.0f), nullptr);
  EXPECT_EQ(first_spawn_seen[2], 1);
  // Registering outside 1..50 is ignored.
  entity_kind_register(0, 1, make<1>);
  entity_kind_register(51, 1, make<1>);
  EXPECT_EQ(entity_kind_table[0].maker, nullptr);
  entity_kinds_register();  // the list's own row replaces the test's
  // The loop above registered id 1 with type 40, so reading 18 here proves the row was
  // overwritten.
  EXPECT_EQ(entity_kind_table[1].type_number, 18);
}

// The companion's spawner asks the world for type 53 by its type number:
// the registration list answers with a charge; a type no kind has makes none.
TEST_F(FactoryTest, MakingByTypeNumberFindsTheRegisteredKind) {
  entity_kinds_register();
  const Vec4 at{1, 2, 3, 1};
  Entity* e = game_world_services().create_entity_of_type(kind_module_constants::kChargeType, &at);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(dynamic_cast<Kind36*>(e), nullptr);
  EXPECT_EQ(e->type_number, kind_module_constants::kChargeType);
  EXPECT_EQ(game_world_services().create_entity_of_type(9999, &at), nullptr);
}

TEST_F(FactoryTest, TheScatterGroupMakesTwoAndReturnsTheHiddenSecond) {
  entity_kind_register(7, 12, make<12>);
  // A copy, not a reference: it replays from the same state the draws create_entity is about to
  // make. An extra draw in the factory before or between the two offsets would shift the sequence
  // and fail the comparison.
  RandomMt19937 expect = game_random();
  const Vec4 at{10, 20, 0, 0};
  Entity* e = create_entity(7, &at, 0.0f);
  ASSERT_EQ(g_made.size(), 2u);
  EXPECT_EQ(e, g_made[1].entity);
  EXPECT_FALSE(g_made[0].entity->flags & kEntityHiddenFlag);
  EXPECT_TRUE(g_made[1].entity->flags & kEntityHiddenFlag);
  for (int i = 0; i < 2; ++i) {
    Vec4 offset;
    random_vector(&offset, &expect, sc::kGroupScatterRadius);
    EXPECT_FLOAT_EQ(g_made[i].p.x, 10.0f + offset.x);
    EXPECT_FLOAT_EQ(g_made[i].p.y, 20.0f + offset.y);
    EXPECT_EQ(g_made[i].p.w, 1.0f);
  }
}

TEST_F(FactoryTest, TheOffsetPairLinksItsMembersAndHidesTheSecond) {
  entity_kind_register(9, 17, make<17>, link);
  const Vec4 at{-5, 5, 0, 1};
  auto* first = static_cast<PairKind*>(create_entity(9, &at, 0.0f));
  ASSERT_EQ(g_made.size(), 2u);
  auto* second = static_cast<PairKind*>(g_made[1].entity);
  EXPECT_EQ(first, g_made[0].entity);
  EXPECT_EQ(g_made[0].p.x, -5.0f);
  EXPECT_EQ(first->partner, second);
  EXPECT_EQ(second->partner, first);
  EXPECT_EQ(first->leader, 1);
  EXPECT_EQ(second->leader, 0);
  // The mask limits the check to these two flags, so others an entity may carry do not matter: the
  // first has spawning alone, the second both.
  EXPECT_EQ(first->flags & (kSpawning | kEntityHiddenFlag), kSpawning);
  EXPECT_EQ(second->flags & (kSpawning | kEntityHiddenFlag), kSpawning | kEntityHiddenFlag);
  // If each component of the offset is at most r in size, its length is at most the root of 3r²,
  // which is r times the root of 3.
  EXPECT_LE(distance(g_made[1].p, at), sc::kPairScatterRadius * std::sqrt(3.0f));
}

TEST_F(FactoryTest, TangentPairsLieOnBothSidesOfThePointInTheSurfacePlane) {
  for (int32_t id : {16, 43}) {
    SCOPED_TRACE(id);
    g_made.clear();
    field.hints.clear();
    entity_kind_register(id, id == 16 ? 24 : 61, make<24>, link);
    const Vec4 at{30, -10, 4, 0};
    auto* first = static_cast<PairKind*>(create_entity(id, &at, 0.0f));
    ASSERT_EQ(g_made.size(), 2u);
    ASSERT_FALSE(field.hints.empty());
    // The first surface query must start with a hint of -1. The hints are cleared for each id, so
    // entry 0 belongs to this make.
    EXPECT_EQ(field.hints[0], -1);
    const float s = sc::kPairSpacingBase * sc::kPairSpacingScale;
    EXPECT_NEAR(distance(g_made[0].p, at), s, 1e-3f);
    EXPECT_NEAR(distance(g_made[1].p, at), s, 1e-3f);
    EXPECT_FLOAT_EQ(g_made[0].p.z, 4.0f);  // in the plane z = P.z
    // Equal and opposite steps from x = 30 cancel in the sum: 30 + d and 30 - d give 60 whatever
    // the tangent's direction.
    EXPECT_NEAR(g_made[0].p.x + g_made[1].p.x, 60.0f, 1e-3f);
    EXPECT_EQ(first->partner, g_made[1].entity);
    EXPECT_EQ(first->leader, 1);
    EXPECT_FALSE(first->flags & kEntityHiddenFlag);
  }
}

TEST_F(FactoryTest, TheEdgePlacementMovesOntoTheNearerEdgeWithItsHeading) {
  entity_kind_register(19, 30, make<30>);
  struct Case {
    float x, y;
    float ex, ey, heading;
  };
  // The nearer edge is chosen by position relative to the bounds. For (50, 54), 50 / 100 is 0.5
  // and 54 / 60 is 0.9, so y moves to 60 and x stays. For (80, 10), 0.8 beats about 0.17, so x
  // moves to 100.
  const Case cases[] = {
      {50, 54, 50, 60, sc::kEdgeHeadingPosY},   // |ry| > |rx|, ry >= 0
      {-100, 0, -100, 0, 0.0f},                  // the -x edge
      {80, 10, 100, 10, sc::kEdgeHeadingPosX},
      {10, -40, 10, -60, sc::kEdgeHeadingNegY},
      {0, 0, 0, 60, sc::kEdgeHeadingPosY},       // a tie is not negative: +y
  };
  for (const Case& c : cases) {
    g_made.clear();
    const Vec4 at{c.x, c.y, 2, 0};
    create_entity(19, &at, 1.25f);
    ASSERT_EQ(g_made.size(), 1u);
    EXPECT_EQ(g_made[0].p.x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(g_made[0].p.y, c.ey) << c.x << "," << c.y;
    EXPECT_EQ(g_made[0].p.z, 2.0f);
    EXPECT_EQ(g_made[0].args.heading, c.heading);  // never the caller's
  }
}

}  // namespace
}  // namespace vantor

// The shots: construction by variant, the grid and the lists, the per-step
// flight, the collision outcomes and bounce sounds, the contact sweeps, the
// resting shot's blast and the three messages' payloads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "core/objects/hashes.h"
#include "core/shared/member_method_families.h"
#include "core/shared/shared_object.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/random.h"
#include "entities/entity/entity.h"
#include "entities/entity/grid_member_cells.h"
#include "entities/entity/grid_members.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/large_world_object.h"
#include "entities/large_world_object_constants.h"
#include "entities/shot_sweep_lanes.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"
#include "entities/style_block.h"
#include "sound/frontend/sound_triggers.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace sc = shot_constants;

// Sound numbers in the order they were triggered. The list is global because the observer is a
// plain function and carries no pointer to the fixture; SetUp empties it for each test.
std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }

// World services whose step length, contact rule and style block a test can set through the
// fields, and which record hit counts, removal calls and two-colour bursts. Everything not
// overridden here behaves as in FakeWorldServices.
class ShotServices : public test::FakeWorldServices {
 public:
  float step_length() override { return step; }
  int32_t contact_rule() override { return rule; }
  void projectile_hit_count_add() override { ++hit_count; }
  const StyleBlock* style_block() override { return style; }
  // Counts calls, not objects, so queueing one object twice shows up as two. The call is then
  // passed on, so that the base class still does its own part of the removal.
  void entity_queue_removal(WorldObject* object) override {
    ++removal_calls;
    FakeWorldServices::entity_queue_removal(object);
  }
  void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* a, const Vec4* b,
                               float scale) override {
    // The position and both colours are copied out of their pointers, so the record stays good
    // after the caller's values are gone.
    two_colour_bursts.push_back({*position, count, *a, *b, scale});
  }
  struct TwoColourBurst {
    Vec4 position;
    int32_t count;
    Vec4 a, b;
    float scale;
  };
  // A quarter is exact in binary, so ages add up without rounding and the tests can place a shot
  // exactly on a limit.
  float step = 0.25f;
  int32_t rule = 0;
  const StyleBlock* style = nullptr;
  int hit_count = 0;
  int removal_calls = 0;
  std::vector<TwoColourBurst> two_colour_bursts;
};

class AlternateSet : public AbsentParticipantServices {
 public:
  uint8_t alternate_set_flag() override { return 1; }
};

// An entity that records how a shot told it.
class Target : public Entity {
 public:
  // The touch class is set here so that the grid sweep's class filter lets plain shots reach the
  // target. Tests that want it passed over change the flags afterwards.
  Target(const Vec4& at, int32_t type, float r) : Entity(&at, type, "target") {
    radius = r;
    flags |= kObjectTouchA;
  }
  // The record is copied, since the pointer is good for the length of the call at least but need
  // not outlive it.
  void hit(const HitRecord* record) override { hits.push_back(*record); }
  void contact_rule1_hit(WorldObject* owner) override { rule1.push_back(owner); }
  void contact_rule2_hit(WorldObject* shot) override { rule2.push_back(shot); }
  std::vector<HitRecord> hits;
  std::vector<WorldObject*> rule1, rule2;
};

class ShotTest : public test::WorldTest {
 protected:
  // The base class sets up first, then its services are replaced by shot_services working on the
  // same field. The grids are prepared before any shot or target is made, as both are entered in
  // cells.
  void SetUp() override {
    test::WorldTest::SetUp();
    shot_services.field = &field;
    world_services_set(&shot_services);
    play_prepare_grids();
    g_sounds.clear();
    sound_trigger_observer_set(&record_sound);
    // A last bounce sound far in the past means the first bounce of a test is never held back by
    // the gap, and the cleared toggle makes it play the first of the two sounds.
    bounce_sound_time = -1.0e9;
    bounce_sound_toggle = 0;
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    participant_services_set(nullptr);
    // The base fixture's services go back in before its TearDown runs, because shot_services is a
    // member of this fixture and must not stay installed once the fixture is gone.
    world_services_set(&services);
    test::WorldTest::TearDown();
  }
  // Outlives the test body, since the services keep pointing at it.
  StyleBlock style_block = {};
  // Builds a shot in raw storage through the init function. The vectors are taken by value so that
  // their addresses can be handed on, even when a test passes temporaries.
  LargeWorldObject* shot(Vec4 at, Vec4 launch, int32_t variant, float speed = 10.0f, Vec4 base = {},
                         int32_t colour = 0) {
    void* storage = ::operator new(sizeof(LargeWorldObject));
    return large_world_object_init(storage, &at, &base, &launch, variant, colour, speed);
  }
  // A shot placed by hand: from `from` to `to` this step.
  LargeWorldObject* moved(Vec4 from, Vec4 to, int32_t variant = 0) {
    LargeWorldObject* s = shot(from, Vec4{1, 0, 0, 0}, variant);
    // Construction moves all but variant 5 along their launch, so both ends of the step are
    // written over here. The radius of 1 gives round contact distances, 2 with a target of radius
    // 1. The cell is not brought up to date.
    s->last_position = from;
    s->position = to;
    s->radius = 1.0f;
    return s;
  }

  ShotServices shot_services;
};

// Compares node addresses rather than owners, because a shot has one link for the list of all
// shots and another for its grid cell. The walk ends at the node without an owner.
bool in_list(const OwningObjectList& list, const ObjectListNode* node) {
  for (const ObjectListNode* n = list.next; n->owner; n = n->next)
    if (n == node) return true;
  return false;
}

TEST_F(ShotTest, TheConstructorFollowsTheVariantTable) {
  struct Case {
    int32_t variant;
    int32_t mode;
    float style_1;
    float colour[4];
    const char* const* names;  // {data name, definition name}
  };
  // Variant 5 is the one with mode 1 and the one the checks below treat as hostile. Among the mode
  // 0 variants, variant 1 alone has names of its own; the others share one pair and differ in
  // colour or style value.
  const Case cases[] = {
      {0, 0, 1.0f, {1.0f, sc::kColourB, sc::kColourA, 1.0f}, sc::kNamesV0},
      {1, 0, 1.0f, {1.0f, sc::kColourB, sc::kColourA, 1.0f}, sc::kNamesV1},
      {2, 0, sc::kFactorP, {sc::kColourA, sc::kColourC, sc::kColourD, 1.0f}, sc::kNamesV0},
      {3, 0, sc::kFactorQ, {1.0f, sc::kColourB, sc::kColourA, 1.0f}, sc::kNamesV0},
      {4, 0, sc::kColourE, {1.0f, sc::kColourE, sc::kColourA, 1.0f}, sc::kNamesV0},
      {5, 1, 1.0f, {sc::kColourF, sc::kColourG, sc::kColourH, sc::kColourF}, sc::kNamesM1},
      {7, 0 + 4, 1.0f, {sc::kColourC, sc::kColourD, sc::kColourA, 1.0f}, sc::kNamesM4},
      {8, 2, 1.0f, {sc::kColourI, 0.0f, 0.0f, 1.0f}, sc::kNamesM2},
      {9, 0, 1.0f, {1.0f, sc::kColourB, sc::kColourA, 1.0f}, sc::kNamesV0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    const Vec4 at{100.0f, 40.0f, 0.0f, 1.0f};
    // The launch has length 2 on purpose, to tell two rules apart. Most variants use it as it is,
    // so y becomes 2 x 10 = 20 and the base adds x = 3. Variant 5 normalises it first, so y is 1 x
    // 10 = 10 and x stays 0.
    LargeWorldObject* s = shot(at, Vec4{0.0f, 2.0f, 0.0f, 0.0f}, c.variant, 10.0f, Vec4{3.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(s->type_number, 5);
    EXPECT_EQ(s->mode, c.mode);
    EXPECT_FLOAT_EQ(s->style_value_1, c.style_1);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s->colour[i], c.colour[i]);
    // The definition's name stays, with the data name's hash.
    EXPECT_STREQ(s->definition_name, c.names[1]);
    // Name and hash come from different strings: the hash belongs to the data name, the first of
    // the pair, while the stored text is the second.
    EXPECT_EQ(s->definition_name_hash, string_hash31(c.names[0]));
    EXPECT_EQ(s->flags & (kObjectFreeMotion | kObjectAfterMove), kObjectFreeMotion | kObjectAfterMove);
    EXPECT_TRUE(in_list(large_object_list(), &s->object_link));
    if (c.variant == 5) {
      // The base velocity is ignored and there is no launch offset.
      EXPECT_NE(s->flags & sc::kShotHostile, 0u);
      EXPECT_FLOAT_EQ(s->velocity.x, 0.0f);
      EXPECT_FLOAT_EQ(s->velocity.y, 10.0f);
      EXPECT_FLOAT_EQ(s->position.x, at.x);
      EXPECT_FLOAT_EQ(s->radius, 1.0f);
    } else {
      EXPECT_EQ(s->flags & sc::kShotHostile, 0u);
      EXPECT_FLOAT_EQ(s->velocity.x, 3.0f);
      EXPECT_FLOAT_EQ(s->velocity.y, 20.0f);
      // The length of the motion {3, 20}. The start is shifted by kRadiusR2 along this motion, not
      // along the launch, which is why x moves too although the launch has no x.
      const float len = std::sqrt(9.0f + 400.0f);
      EXPECT_FLOAT_EQ(s->position.x, at.x + sc::kRadiusR2 * 3.0f / len);
      EXPECT_FLOAT_EQ(s->position.y, at.y + sc::kRadiusR2 * 20.0f / len);
      EXPECT_FLOAT_EQ(s->radius, sc::kRadiusR0);
    }
    // The last position must already contain the launch offset, or the first sweep would start
    // from the point before the shift.
    EXPECT_FLOAT_EQ(s->last_position.x, s->position.x);
    // The cell is worked out from the shifted position, and the shot has to be linked into that
    // very cell's list.
    EXPECT_EQ(s->cell_index, entity_grid_cell_of(&s->position));
    EXPECT_TRUE(in_list(large_object_grid[s->cell_index].head, &s->cell_link));
  }
}

// Bit for bit, any NaN matching any NaN.
bool same_float(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // Comparing bytes tells -0 from 0, which == would take as equal.
  return std::memcmp(&a, &b, sizeof a) == 0;
}
Vec4 plus(const Vec4& a, const Vec4& b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 times(const Vec4& a, float k) { return Vec4{a.x * k, a.y * k, a.z * k, a.w * k}; }
bool same_vec4(const Vec4& a, const Vec4& b) {
  return same_float(a.x, b.x) && same_float(a.y, b.y) && same_float(a.z, b.z) && same_float(a.w, b.w);
}

TEST_F(ShotTest, TheLaunchMatchesThePlainSequenceOnSeededShots) {
  RandomMt19937 rng;
  // A fixed seed makes the run repeatable, so the k in a failure's trace leads back to the same
  // shot.
  mt19937_seed(&rng, 29);
  // Five draws in sixteen give a special value and the rest a random one. The square of 1e-20 is
  // 1e-40, below the smallest normal float, so the normalisation also meets lengths that all but
  // vanish.
  auto any = [&](float scale) {
    switch (mt19937_next(&rng) % 16) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return 1.0e-20f;
      case 3: return std::numeric_limits<float>::quiet_NaN();
      case 4: return std::numeric_limits<float>::infinity();
      default: return random_float_scaled(&rng, scale);
    }
  };
  const int32_t variants[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    const int32_t variant = variants[mt19937_next(&rng) % std::size(variants)];
    // x and y stay finite because the grid cell is worked out from them; z may be NaN or infinite.
    const Vec4 at{random_float_scaled(&rng, 500.0f), random_float_scaled(&rng, 500.0f), any(10.0f), 1.0f};
    const Vec4 launch{any(3.0f), any(3.0f), any(3.0f), any(0.5f)};
    const Vec4 base{any(20.0f), any(20.0f), any(1.0f), 0.0f};
    const float speed = any(40.0f);
    LargeWorldObject* s = shot(at, launch, variant, speed, base);
    // The plain sequence: the launch's direction first, then for all but a
    // hostile shot the motion's, and the launch offset along it.
    Vec4 direction = launch;
    vec4_normalize(&direction);
    Vec4 velocity;
    // A hostile shot takes the unit launch times the speed and leaves the base out.
    if (variant == 5) {
      velocity = times(direction, speed);
    } else {
      // The launch goes in unnormalised, so its length scales the speed. The order of the
      // operations matters here, since the results are compared bit for bit.
      velocity = plus(base, times(launch, speed));
      direction = velocity;
      vec4_normalize(&direction);
    }
    Vec4 position{at.x, at.y, at.z, 1.0f};
    // All four components take part, so a launch with a w part also shifts the w of the position.
    if (variant != 5) position = plus(position, times(direction, sc::kRadiusR2));
    EXPECT_TRUE(same_vec4(s->velocity, velocity));
    EXPECT_TRUE(same_vec4(s->direction, direction));
    EXPECT_TRUE(same_vec4(s->position, position));
    EXPECT_TRUE(same_vec4(s->last_position, position));
    // The mode decides first; the variant is looked at only when the mode is none of 1, 2 and 4.
    const char* const* names = s->mode == 1   ? sc::kNamesM1
                               : s->mode == 2 ? sc::kNamesM2
                               : s->mode == 4 ? sc::kNamesM4
                               : variant == 1 ? sc::kNamesV1
                                              : sc::kNamesV0;
    // This compares pointers, not text: the shot must hold the table's own string.
    EXPECT_EQ(s->definition_name, names[1]);
    EXPECT_EQ(s->definition_name_hash, string_hash31(names[0]));
  }
}

TEST_F(ShotTest, TheColourSchemeComesFromTableBAndAnEmptyTableIsSkipped) {
  AlternateSet alternate;
  participant_services_set(&alternate);
  PlayerStyle records[2] = {};
  records[0].colour_a[0] = 0.1f;
  records[1].colour_a[0] = 0.2f;
  shot_services.style = &style_block;
  const Vec4 at{0, 0, 0, 1};
  struct Case {
    uint32_t count;
    int32_t colour_number;
    float red;  // of the fourth colour set; 1.0 = unchanged
  };
  // Colour numbers count from one, so 2 picks the second record with 0.2. Number 3, one past the
  // two records, ends at the first with 0.1. Number 0 and an empty table both leave the red at
  // 1.0.
  const Case cases[] = {{2, 2, 0.2f}, {2, 1, 0.1f}, {2, 3, 0.1f}, {2, 0, 1.0f}, {0, 1, 1.0f}};
  for (const Case& c : cases) {
    // The table is set before the shot is made, because the constructor is what reads the colour
    // scheme.
    style_block.table_b = DataArray{records, c.count};
    LargeWorldObject* s = shot(at, Vec4{1, 0, 0, 0}, 0, 1.0f, Vec4{}, c.colour_number);
    EXPECT_FLOAT_EQ(s->colour_d[0], c.red) << c.count << " " << c.colour_number;
  }
}

TEST_F(ShotTest, APlainShotLivesExactlyOneSecondAndADyingOneBursts) {
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  // One step of 0.25 takes the age to exactly 1.0, which the shot survives; the step after that
  // queues it. Running out of time makes no burst, unlike a triggered end.
  s->age = 0.75f;
  s->update();
  EXPECT_FLOAT_EQ(s->age, 1.0f);
  EXPECT_EQ(s->flags & kObjectQueued, 0u);
  s->update();
  EXPECT_NE(s->flags & kObjectQueued, 0u);
  EXPECT_TRUE(shot_services.two_colour_bursts.empty());

  LargeWorldObject* d = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  // The trigger plays its sound at once but leaves the burst and the removal to the next update.
  d->trigger();
  EXPECT_EQ(g_sounds, std::vector<int32_t>{sc::kTriggerSound});
  d->update();
  EXPECT_NE(d->flags & kObjectQueued, 0u);
  ASSERT_EQ(shot_services.two_colour_bursts.size(), 1u);
  EXPECT_EQ(shot_services.two_colour_bursts[0].count, 8);
  // Both burst colours start from one brightness, the shot's red times kBurstMul plus kBurstAdd,
  // and differ in the scale applied to it.
  const float c = d->colour[0] * sc::kBurstMul + sc::kBurstAdd;
  EXPECT_FLOAT_EQ(shot_services.two_colour_bursts[0].a.x, sc::kBurstScaleA * c);
  EXPECT_FLOAT_EQ(shot_services.two_colour_bursts[0].b.x, sc::kBurstScaleB * c);

  // A second trigger before the step queues it without a second sound.
  LargeWorldObject* t = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  g_sounds.clear();
  t->trigger();
  t->trigger();
  EXPECT_EQ(g_sounds.size(), 1u);
  EXPECT_NE(t->flags & kObjectQueued, 0u);
}

TEST_F(ShotTest, TheFadeEndsAndClearsBothFlags) {
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 9);
  // The step is chosen so that rate times step is 0.03. The level drops by twice that, from 0.05
  // to -0.01, and it is left below zero rather than clamped when the fade ends.
  shot_services.step = 0.03f / sc::kFadeRate;
  s->fading = 1;
  s->fade_level = 0.05f;
  s->update();
  EXPECT_NEAR(s->fade_level, -0.01f, 1e-6);
  EXPECT_EQ(s->fading, 0);
  EXPECT_EQ(s->visible, 0);
}

TEST_F(ShotTest, VariantFiveKeepsItsSpeedCapped) {
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 5, 100.0f);
  // The velocity is pushed far above the limit by hand; one update has to bring it back to 100,
  // the speed the shot was launched with, along the same direction.
  s->velocity = Vec4{float(sc::kMaxSpeed) * 2.0f, 0, 0, 0};
  s->update();
  EXPECT_FLOAT_EQ(s->velocity.x, 100.0f);
}

TEST_F(ShotTest, AHomingShotTurnsToTheEntityAheadOnly) {
  LargeWorldObject* s = shot(Vec4{100, 100, 0, 1}, Vec4{1, 0, 0, 0}, 7, 100.0f);
  const Vec4 v0 = s->velocity;
  // The target stands 20 units behind a shot flying toward +x, so it must not bend the flight at
  // all.
  auto* behind = new Target(Vec4{s->position.x - 20.0f, s->position.y, 0, 1}, 3, 1.0f);
  s->update();
  EXPECT_FLOAT_EQ(s->velocity.x, v0.x);
  EXPECT_FLOAT_EQ(s->velocity.y, v0.y);
  // Placed from the shot's present position, ahead and to the side at 45 degrees, so the turn must
  // give the velocity a positive y. The length is checked as well, since turning sets the speed to
  // kHomingSpeed.
  auto* ahead = new Target(Vec4{s->position.x + 20.0f, s->position.y + 20.0f, 0, 1}, 3, 1.0f);
  s->update();
  EXPECT_GT(s->velocity.y, 0.0f);
  EXPECT_NEAR(std::sqrt(s->velocity.x * s->velocity.x + s->velocity.y * s->velocity.y), sc::kHomingSpeed, 1e-2);
  (void)behind;
  (void)ahead;
}

TEST_F(ShotTest, VariantNineSlowsOnlyAfterTheRestDelayAndThenSettles) {
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 9, 1.0f);
  s->velocity = Vec4{1.0f, 0, 0, 0};
  s->update();
  EXPECT_FLOAT_EQ(s->velocity.x, 1.0f);
  EXPECT_EQ(s->stopped, 0);
  // Sets the age right at the delay. The same slow velocity that was kept a step earlier now makes
  // the shot settle.
  s->age = sc::kRestDelay;
  // Taken before the step that settles the shot, to show that this step no longer moves it.
  const Vec4 where = s->position;
  s->update();
  EXPECT_EQ(s->stopped, 1);
  EXPECT_FLOAT_EQ(s->velocity.x, 0.0f);
  EXPECT_FLOAT_EQ(s->position.x, where.x);
  EXPECT_FLOAT_EQ(s->colour[0], sc::kSettleGrey);
  EXPECT_EQ(s->fading, 1);
  EXPECT_STREQ(s->definition_name, sc::kSettleDefinitionName);
  EXPECT_EQ(s->definition_name_hash, string_hash31(sc::kSettleDataName));
  // A variant-9 shot has no lifetime.
  s->age = 5.0f;
  s->update();
  EXPECT_EQ(s->flags & kObjectQueued, 0u);
}

TEST_F(ShotTest, TheGridCellFollowsTheShotAcrossTheWrap) {
  // Variant 5 has no launch offset, so x stays exactly 1020. Cells are 32 units wide and 32 to a
  // row: 1020 and 1023 fall in column 31, while 1025 gives 32, which wraps to column 0.
  LargeWorldObject* s = shot(Vec4{1020, 0, 0, 1}, Vec4{1, 0, 0, 0}, 5, 1.0f);
  EXPECT_EQ(s->cell_index, 31);
  s->position.x = 1023.0f;
  s->update_after_move();
  EXPECT_EQ(s->cell_index, 31);
  s->position.x = 1025.0f;
  s->update_after_move();
  EXPECT_EQ(s->cell_index, 0);
  EXPECT_TRUE(in_list(large_object_grid[0].head, &s->cell_link));
  // Being in the new cell is not enough. A shot still linked in the old one would be found twice.
  EXPECT_FALSE(in_list(large_object_grid[31].head, &s->cell_link));
}

TEST_F(ShotTest, TheCollisionOutcomeDependsOnTheOtherType) {
  struct Case {
    const char* what;
    int32_t type;
    bool queued_other;
    float deflect;
    bool removed;
    bool bursts;
  };
  // Types 31 and 17 leave the shot alive, though a queued 31 removes it. Type 59 gives a burst
  // either way and decides by its state whether the shot survives. Type 67 removes the shot with a
  // burst and marks it as touched.
  const Case cases[] = {
      {"59 deflecting", 59, false, 1.0f, false, true},  {"59 flat", 59, false, 0.0f, true, true},
      {"31 live", 31, false, 0, false, false},          {"31 queued", 31, true, 0, true, false},
      {"17", 17, false, 0, false, false},               {"37", 37, false, 0, true, false},
      {"67 shell", 67, false, 0, true, true},           {"12", 12, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shot_services.two_colour_bursts.clear();
    LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
    Entity* other;
    // Type 59 needs a real ScriptedEntity, because the outcome depends on its spawning field,
    // which Target does not have. Set to 1 the entity deflects the shot; at 0 it removes it.
    if (c.type == 59) {
      const Vec4 at{10, 0, 0, 1};
      auto* e = new ScriptedEntity(&at, nullptr);
      e->spawning = c.deflect > 0.0f ? 1 : 0;
      other = e;
    } else {
      other = new Target(Vec4{10, 0, 0, 1}, c.type, 1.0f);
    }
    if (c.queued_other) other->flags |= kObjectQueued;
    s->collide(other);
    EXPECT_EQ((s->flags & kObjectQueued) != 0, c.removed);
    EXPECT_EQ(!shot_services.two_colour_bursts.empty(), c.bursts);
    EXPECT_EQ(s->touched, c.type == 67 ? 1 : 0);
  }
}

TEST_F(ShotTest, BouncesOffType31AlternateTheirSoundsBehindTheGap) {
  auto* post = new Target(Vec4{10, 0, 0, 1}, 31, 2.0f);
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  // The shot is put 2 units from the post's centre, inside the sum of the radii, so the contact
  // has to push it out as well as turn it.
  s->position = Vec4{8, 0, 0, 1};
  s->velocity = Vec4{5, 0, 0, 0};
  s->collide(post);
  EXPECT_EQ(s->flags & kObjectQueued, 0u);
  EXPECT_FLOAT_EQ(s->position.x, 10.0f - (sc::kPushMargin + s->radius + 2.0f));
  // The whole speed of 5 runs into the post, so kReflectFactor times 5 is taken off it. A factor
  // of 1 would stop the shot and 2 would mirror it.
  EXPECT_FLOAT_EQ(s->velocity.x, 5.0f - sc::kReflectFactor * 5.0f);
  EXPECT_FLOAT_EQ(s->time_since_bounce, 0.0f);
  EXPECT_EQ(g_sounds, std::vector<int32_t>{sc::kBounceSoundFirst});
  // Within the gap: a bounce without a sound.
  s->velocity = Vec4{5, 0, 0, 0};
  s->collide(post);
  EXPECT_EQ(g_sounds.size(), 1u);
  // After the gap, the other sound.
  bounce_sound_time -= 2.0 * sc::kBounceSoundGap;
  // The first bounce changed the velocity, so it is aimed at the post again; a shot moving away
  // would not bounce and would make no sound. Setting the last sound's time back by two gaps
  // stands in for waiting.
  s->velocity = Vec4{5, 0, 0, 0};
  s->collide(post);
  EXPECT_EQ(g_sounds, (std::vector<int32_t>{sc::kBounceSoundFirst, sc::kBounceSoundSecond}));
  // Moving away: pushed out, the motion and the bounce time kept.
  s->time_since_bounce = 0.5f;
  s->velocity = Vec4{-5, 0, 0, 0};
  s->collide(post);
  EXPECT_FLOAT_EQ(s->velocity.x, -5.0f);
  EXPECT_FLOAT_EQ(s->time_since_bounce, 0.5f);
}

TEST_F(ShotTest, ParticipantOutcomesAndTheHitCount) {
  const Vec4 at{50, 50, 0, 1};
  auto* owner = new Participant(&at, "p");
  auto* other = new Participant(&at, "p");
  // The owner is marked as controlled here and the other participant is not, which makes the
  // latter a copy of one controlled elsewhere.
  object_set_local(&owner->shared, true);
  owner->player_index = 0;
  other->player_index = 1;
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  s->owner_link = owner;
  // A copy owned elsewhere: the shot passes on.
  s->collide(other);
  EXPECT_EQ(s->flags & kObjectQueued, 0u);
  // The hit is counted although the shot was not stopped, so the count depends on the shot's owner
  // and not on the removal.
  EXPECT_EQ(shot_services.hit_count, 1);
  // Owned here with another record: removed.
  object_set_local(&other->shared, true);
  s->collide(other);
  EXPECT_NE(s->flags & kObjectQueued, 0u);
  // Its own owner's record: kept.
  LargeWorldObject* t = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  t->owner_link = owner;
  // Both participants now have player index 0. They are still two objects, so what spares the shot
  // is the equal index and not the same pointer.
  other->player_index = 0;
  t->collide(other);
  EXPECT_EQ(t->flags & kObjectQueued, 0u);
  // Without an owner nothing is counted.
  LargeWorldObject* u = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  const int before = shot_services.hit_count;
  u->collide(other);
  EXPECT_EQ(shot_services.hit_count, before);
}

TEST_F(ShotTest, TheGridSweepFindsTheFirstTouchAlongTheMovement) {
  struct Case {
    const char* what;
    Vec4 from, to, target;
    float target_radius;
    bool touched;
    float stop_x;  // where the shot is left when touched
  };
  // Both radii are 1, so contact needs a distance under 2: 1.99 touches and exactly 2 does not. A
  // touched shot is left at the point of its path nearest the target, held to the path's ends: a
  // target at 99 leaves it at 100 and one at 141 leaves it at 140.
  const Case cases[] = {
      {"through", {100, 100, 0, 1}, {140, 100, 0, 1}, {120, 100.5f, 0, 1}, 1.0f, true, 120.0f},
      {"grazing at the sum of the radii", {100, 100, 0, 1}, {140, 100, 0, 1}, {120, 102, 0, 1}, 1.0f, false, 0},
      {"just inside", {100, 100, 0, 1}, {140, 100, 0, 1}, {120, 101.99f, 0, 1}, 1.0f, true, 120.0f},
      {"behind the start", {100, 100, 0, 1}, {140, 100, 0, 1}, {99, 100, 0, 1}, 1.0f, true, 100.0f},
      {"far behind the start", {100, 100, 0, 1}, {140, 100, 0, 1}, {90, 100, 0, 1}, 1.0f, false, 0},
      {"beyond the end", {100, 100, 0, 1}, {140, 100, 0, 1}, {141, 100, 0, 1}, 1.0f, true, 140.0f},
      {"the wrap from column 31 to 0", {1020, 100, 0, 1}, {1030, 100, 0, 1}, {1029, 100, 0, 1}, 1.0f, true, 1029.0f},
      {"a shot that did not move", {100, 100, 0, 1}, {100, 100, 0, 1}, {101, 100, 0, 1}, 1.0f, true, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* target = new Target(c.target, 3, c.target_radius);
    LargeWorldObject* s = moved(c.from, c.to);
    projectile_sweep_entity_grid(s);
    EXPECT_EQ(target->hits.size(), c.touched ? 1u : 0u);
    if (c.touched) {
      EXPECT_NEAR(s->position.x, c.stop_x, 1e-3);
      EXPECT_EQ(target->hits[0].source, s);
      EXPECT_EQ(target->hits[0].kind, 1u);
      EXPECT_NE(s->flags & kObjectQueued, 0u);  // type 3 removes a plain shot
    }
    // Targets and shots stay in the world after their case, so both are queued, and the sweep
    // passes queued objects over.
    target->flags |= kObjectQueued;  // out of the next cases
    s->flags |= kObjectQueued;
  }
}

TEST_F(ShotTest, TheGridSweepsFiltersRulesAndTheVariantNineGate) {
  const Vec4 from{200, 200, 0, 1}, to{240, 200, 0, 1}, at{220, 200, 0, 1};
  auto* target = new Target(at, 3, 1.0f);
  const Vec4 elsewhere{600, 600, 0, 1};
  auto* owner = new Participant(&elsewhere, "p");

  // The owner is never touched.
  LargeWorldObject* s = moved(from, to);
  // The target lies right on the path, so being the owner is the one reason for it to be left
  // alone.
  s->owner_link = target;
  projectile_sweep_entity_grid(s);
  EXPECT_TRUE(target->hits.empty());

  // A hostile shot wants class 0x2.
  LargeWorldObject* h = moved(from, to, 5);
  projectile_sweep_entity_grid(h);
  EXPECT_TRUE(target->hits.empty());
  target->flags |= kObjectParticipant;
  LargeWorldObject* h2 = moved(from, to, 5);
  projectile_sweep_entity_grid(h2);
  EXPECT_EQ(target->hits.size(), 1u);
  // The class is taken away again so that the plain shots below meet the target as it was at
  // first.
  target->flags &= ~kObjectParticipant;

  // Rules 1 and 2, then a rule that tells nothing; collide runs each time.
  shot_services.rule = 1;
  LargeWorldObject* r1 = moved(from, to);
  r1->owner_link = owner;
  projectile_sweep_entity_grid(r1);
  // Rule 1 hands the target the shot's owner, rule 2 the shot itself. Neither goes through hit, so
  // the hit count stays at the one from the hostile shot.
  EXPECT_EQ(target->rule1, std::vector<WorldObject*>{owner});
  shot_services.rule = 2;
  LargeWorldObject* r2 = moved(from, to);
  projectile_sweep_entity_grid(r2);
  EXPECT_EQ(target->rule2, std::vector<WorldObject*>{r2});
  shot_services.rule = 3;
  LargeWorldObject* r3 = moved(from, to);
  projectile_sweep_entity_grid(r3);
  EXPECT_EQ(target->hits.size(), 1u);
  EXPECT_NE(r3->flags & kObjectQueued, 0u);
  shot_services.rule = 0;

  // A counting-down or resting variant-9 shot touches nothing.
  LargeWorldObject* n = moved(from, to, 9);
  // The two gates are tried apart: first a running countdown on a shot not at rest, then a rest
  // with the countdown at zero.
  n->countdown = 0.5f;
  projectile_sweep_entity_grid(n);
  n->countdown = 0.0f;
  n->stopped = 1;
  projectile_sweep_entity_grid(n);
  EXPECT_EQ(target->hits.size(), 1u);
  // A sweep that touches something moves the shot to the contact point, so an unchanged position
  // confirms that nothing was touched.
  EXPECT_FLOAT_EQ(n->position.x, to.x);
}

// The grid sweep as first written, one member at a time: the member the
// shot touches first and where the shot is left, or null.
WorldObject* plain_first_touch(const LargeWorldObject* p, Vec4* stop) {
  auto sub = [](const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
  auto add = [](const Vec4& a, const Vec4& b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
  auto mul = [](const Vec4& a, float k) { return Vec4{a.x * k, a.y * k, a.z * k, a.w * k}; };
  auto dot = [](const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; };
  // Gives a column or row: shifting by 5 divides by the cell width of 32, and the mask wraps the
  // result into 0 to 31. 1030 gives 32 and so column 0; -1 gives 31.
  auto index = [](float f) { return (grid_truncate(f) >> 5) & 31; };
  const Vec4 start = p->last_position;
  Vec4 unit = sub(p->position, p->last_position);
  // The call normalises in place and returns the former length, which is needed below to hold the
  // projection to the path.
  const float length = vec4_normalize(&unit);
  const Vec4 centre = add(p->last_position, mul(sub(p->position, p->last_position), sc::kMidpoint));
  const float e = sc::kSearchMargin + length * sc::kMidpoint + p->radius;
  const uint32_t wanted = (p->flags & sc::kShotHostile) ? sc::kContactClassHostile : sc::kContactClass;
  const int32_t c0 = index(centre.x - e), c1 = index(centre.x + e), r0 = index(centre.y - e), r1 = index(centre.y + e);
  // The search square may run over the edge of the grid, for example from column 31 to 0. Both
  // loops therefore step with a wrap and stop on equality after the last cell was searched; a test
  // with <= would end at once there.
  for (int32_t r = r0;; r = (r + 1) & 31) {
    for (int32_t c = c0;; c = (c + 1) & 31) {
      const GridCellMembers members = entity_grid_cell_members(r * 32 + c);
      for (const GridMember* m = members.begin; m != members.end; ++m) {
        WorldObject* o = m->owner;
        // Deleting a member can leave a hole in its cell, so an empty entry does not mean the end.
        if (!o) continue;
        if (o->flags & (kObjectQueued | kSpawning | sc::kSkippedByGrid)) continue;
        if (o == p->owner_link) continue;
        // Variant 9 skips the class test and can touch members of any class.
        if (p->variant != 9 && !(o->flags & wanted)) continue;
        const float proj = dot(sub(o->position, start), unit);
        // Holds the projection to the path. With a length of 40, a projection of 41 becomes 40, 20
        // stays 20, and -1 becomes the lower bound.
        const float s = proj >= length ? length : proj > 0.0f ? proj : sc::kSweepLowerBound;
        const Vec4 near = add(start, mul(unit, s));
        const Vec4 d = sub(near, o->position);
        const float reach = o->radius + p->radius;
        // Written as a negated comparison, so an exact graze is no touch, and neither is a
        // distance that came out as NaN.
        if (!(reach * reach > dot(d, d))) continue;
        *stop = near;
        // First means first in search order, by row, column and place in the cell, not nearest to
        // the start of the path. A faster sweep has to keep this order to name the same member.
        return o;
      }
      if (c == c1) break;
    }
    if (r == r1) break;
  }
  return nullptr;
}

// Seeded crowds over a few cells (holes in the cells, or the cells closed
// up, skipped and unwanted members, odd radii) under seeded shots of each
// kind: every shot touches the member the one-by-one sweep names, and stops
// where it says.
TEST_F(ShotTest, TheGridSweepTouchesWhatTheOneByOneSweepTouches) {
  struct Case {
    uint32_t seed;
    int targets, shots;
    float spread, reach;
  } cases[] = {{1, 40, 60, 30.0f, 10.0f}, {2, 300, 120, 60.0f, 6.0f}, {3, 9, 40, 8.0f, 4.0f},
               {4, 150, 80, 20.0f, 30.0f}, {5, 500, 100, 90.0f, 3.0f}, {6, 400, 60, 5.0f, 3.0f}};
  const bool widest = shot_sweep_lanes_eight;
  for (const bool eight : {false, true}) {
    // The eight-lane sweep can run only on a processor with AVX2, so elsewhere the narrower one is
    // tested alone.
    if (eight && !cpu_has_avx2()) continue;
    shot_sweep_lanes_eight = eight;
    // Each case twice: with its holes, then with its cells closed up.
    for (std::size_t round = 0; round < 2 * std::size(cases); ++round) {
      const Case& c = cases[round % std::size(cases)];
      // Twelve rounds run over six cases: rounds 0 to 5 keep the holes, rounds 6 to 11 close the
      // cells up.
      const bool closed = round >= std::size(cases);
      SCOPED_TRACE(c.seed);
      SCOPED_TRACE(eight);
      SCOPED_TRACE(closed);
      RandomMt19937 g;
      // The seed is set again in each round, so both widths and both cell layouts get targets with
      // the same places, flags and radii.
      mt19937_seed(&g, c.seed);
      auto in = [&](float half) { return random_float_scaled(&g, half); };
      auto pick = [&](uint32_t n) { return mt19937_next(&g) % n; };
      const Vec4 middle{500, 500, 0, 1};
      std::vector<Target*> targets;
      for (int i = 0; i < c.targets; ++i) {
        const Vec4 at{middle.x + in(c.spread), middle.y + in(c.spread), pick(4) == 0 ? in(2.0f) : 0.0f, 1.0f};
        auto* t = new Target(at, pick(3) == 0 ? 2 : 3, pick(8) == 0 ? 0.0f : 0.5f + in(2.0f));
        // One draw of twelve sets the state: 0, 1 and 2 each get a flag that makes the sweep skip
        // them, 3 loses the touch class, and 0 to 5 are participants, which hostile shots look
        // for.
        const uint32_t f = pick(12);
        if (f == 0) t->flags |= kObjectQueued;
        if (f == 1) t->flags |= kSpawning;
        if (f == 2) t->flags |= sc::kSkippedByGrid;
        if (f == 3) t->flags &= ~kObjectTouchA;
        if (f < 6) t->flags |= kObjectParticipant;
        targets.push_back(t);
      }
      // Deletes a seventh of the targets, for example 5 out of 40, to leave holes in the cells.
      // Each one also leaves the vector, so that no later loop follows a pointer to a deleted
      // target.
      for (int i = 0; i < c.targets / 7; ++i) {
        const size_t at = pick(uint32_t(targets.size()));
        world_object_delete(targets[at], 1);
        targets.erase(targets.begin() + std::ptrdiff_t(at));
      }
      if (closed) entity_grid_members_close_up();
      int touched = 0;
      for (int i = 0; i < c.shots; ++i) {
        SCOPED_TRACE(i);
        const int32_t variants[] = {0, 0, 5, 9};
        const Vec4 from{middle.x + in(c.spread), middle.y + in(c.spread), 0.0f, 1.0f};
        // About one shot in six does not move, which gives the sweep a path of length zero.
        const Vec4 to = pick(6) == 0 ? from : Vec4{from.x + in(c.reach), from.y + in(c.reach), 0.0f, 1.0f};
        LargeWorldObject* s = moved(from, to, variants[pick(4)]);
        s->radius = 0.25f + in(1.0f);
        if (pick(5) == 0) s->owner_link = targets[pick(uint32_t(targets.size()))];
        Vec4 stop{};
        // Or owned by what it would touch first, so that the sweep must pass
        // its owner over among those it touches.
        if (s->owner_link == nullptr && pick(4) == 0) s->owner_link = plain_first_touch(s, &stop);
        // The expected member has to be found before the sweep runs, because the sweep moves the
        // shot to its contact point.
        WorldObject* want = plain_first_touch(s, &stop);
        // Several shots may strike the same target, so the check compares the growth of each hit
        // count and not its total.
        std::vector<size_t> before;
        for (Target* t : targets) before.push_back(t->hits.size());
        projectile_sweep_entity_grid(s);
        for (size_t k = 0; k < targets.size(); ++k)
          ASSERT_EQ(targets[k]->hits.size() - before[k], targets[k] == want ? 1u : 0u) << k;
        if (want) {
          // The stopping point must agree in its bytes, so the fast sweep may not round
          // differently from the plain one.
          ASSERT_EQ(std::memcmp(&s->position, &stop, sizeof stop), 0);
          ++touched;
        }
        s->flags |= kObjectQueued;
      }
      // Guards against crowds so thin that no shot touches anything, in which case the comparisons
      // above would prove little.
      EXPECT_GT(touched, 0);
    }
  }
  shot_sweep_lanes_eight = widest;
}

TEST_F(ShotTest, TheListSweepHasNoOwnerException) {
  Vec4 at{320, 300, 0, 1};
  auto* e = new ScriptedEntity(&at, nullptr);
  // The contact size is given through radius_copy. Both spawning marks, the flag and the field,
  // are then cleared, so that the entity takes part and its contact removes the shot instead of
  // deflecting it.
  e->radius_copy = 2.0f;
  e->flags &= ~kSpawning;
  e->spawning = 0;
  LargeWorldObject* s = moved(Vec4{300, 300, 0, 1}, Vec4{340, 300, 0, 1});
  // The grid sweep would pass over an entity that owns the shot; this sweep must stop the shot
  // beside it at 320 all the same.
  s->owner_link = e;
  projectile_sweep_type59(s);
  EXPECT_FLOAT_EQ(s->position.x, 320.0f);
  EXPECT_NE(s->flags & kObjectQueued, 0u);
}

TEST_F(ShotTest, TheWalkStepsEveryLiveShotThroughItsSweeps) {
  auto* target = new Target(Vec4{420, 400, 0, 1}, 3, 1.0f);
  LargeWorldObject* a = moved(Vec4{400, 400, 0, 1}, Vec4{440, 400, 0, 1});
  LargeWorldObject* b = moved(Vec4{400, 400, 0, 1}, Vec4{440, 400, 0, 1});
  // Both shots cross the target on the same path. The second is queued already, so the walk has to
  // leave it out and the target gets a single hit, from the first.
  b->flags |= kObjectQueued;
  large_objects_step();
  EXPECT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].source, a);
}

TEST_F(ShotTest, TheBestNearShotWeighsItsHeading) {
  const Vec4 point{500, 500, 0, 1};
  LargeWorldObject* away = shot(Vec4{488, 500, 0, 1}, Vec4{-1, 0, 0, 0}, 0);
  LargeWorldObject* toward = shot(Vec4{512, 500, 0, 1}, Vec4{-1, 0, 0, 0}, 0);
  // Placed by hand because the launch offset shifted both. They now stand exactly 10 units from
  // the point on either side and both fly toward -x, so heading alone tells them apart.
  away->position = Vec4{490, 500, 0, 1};
  toward->position = Vec4{510, 500, 0, 1};
  for (LargeWorldObject* s : {away, toward}) {
    // Enters the shots in the cells that match their new positions.
    s->update_after_move();
  }
  EXPECT_EQ(projectile_find_incoming(&point, 20.0f), toward);
  toward->flags |= kObjectQueued;
  // The shot flying away is still found once the better one is queued, so the heading ranks the
  // shots and does not exclude any of these.
  EXPECT_EQ(projectile_find_incoming(&point, 20.0f), away);
  EXPECT_EQ(projectile_find_incoming(&point, 5.0f), nullptr);
  // The hostile shot stands about 2 units from the point, nearer than the other two, and must
  // still not be chosen.
  LargeWorldObject* hostile = shot(Vec4{500, 502, 0, 1}, Vec4{1, 0, 0, 0}, 5);
  away->flags |= kObjectQueued;
  EXPECT_EQ(projectile_find_incoming(&point, 20.0f), nullptr);
  (void)hostile;
  // The excluded shot is never chosen, even alone.
  away->flags &= ~kObjectQueued;
  EXPECT_EQ(projectile_find_incoming_except(&point, away, 20.0f), nullptr);
  toward->flags &= ~kObjectQueued;
  EXPECT_EQ(projectile_find_incoming_except(&point, toward, 20.0f), away);
  // A shot exactly at the radius qualifies.
  EXPECT_EQ(projectile_find_incoming_except(&point, away, 10.0f), toward);
}

TEST_F(ShotTest, TheVariantTestAndTheItemCountdown) {
  LargeWorldObject* item = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 9);
  LargeWorldObject* plain = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  EXPECT_EQ(projectile_variant_is(item, 9), 1);
  EXPECT_EQ(projectile_variant_is(plain, 9), 0);
  const Vec4 at{0, 0, 0, 1};
  // The type number 9 equals the variant asked for, on purpose. The test has to turn the object
  // away by its type, since a plain WorldObject has no variant to read.
  WorldObject other(&at, 9, nullptr);
  EXPECT_EQ(projectile_variant_is(&other, 9), 0);  // not a shot
  EXPECT_EQ(item->countdown_running(), 0);
  item->countdown_start();
  EXPECT_EQ(item->countdown_running(), 1);
  item->countdown = 0.0f;
  EXPECT_EQ(item->countdown_running(), 0);
  // A countdown that stepped past zero must count as ended, just like one that stopped exactly on
  // it.
  item->countdown = -1.0f;
  EXPECT_EQ(item->countdown_running(), 0);
}

TEST_F(ShotTest, TheFourOperationsOfTheSpawn) {
  LargeWorldObject* s = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 0);
  const float c[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  // Three of the four colour sets take the new colour; the second keeps its value, so it is noted
  // here for the check after the call.
  const float before = s->colour_b[0];
  large_object_set_colour(s, c);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(s->colour[i], c[i]);
    EXPECT_FLOAT_EQ(s->colour_c[i], c[i]);
    EXPECT_FLOAT_EQ(s->colour_d[i], c[i]);
  }
  EXPECT_FLOAT_EQ(s->colour_b[0], before);
  // A shot without a shared object counts as controlled here. Once it has one, the shared object's
  // local mark decides.
  EXPECT_EQ(large_object_controlled_here(s), 1);
  EXPECT_EQ(large_object_is_stopped(s), 0);
  s->stopped = 1;
  EXPECT_EQ(large_object_is_stopped(s), 1);
  SharedObject shared;
  s->shared = &shared;
  EXPECT_EQ(large_object_controlled_here(s), 0);
  object_set_local(&shared, true);
  EXPECT_EQ(large_object_controlled_here(s), 1);
  // The shared object lives on this function's stack and the shot lives longer, so the link is cut
  // before the test ends.
  s->shared = nullptr;
  // Variant 1 takes no effect block; others release on a disabled block.
  AttachmentParams off;
  LargeWorldObject* v1 = shot(Vec4{0, 0, 0, 1}, Vec4{1, 0, 0, 0}, 1);
  large_object_set_effect(v1, off);
  EXPECT_EQ(v1->attachment, nullptr);
  large_object_set_effect(s, off);
  EXPECT_EQ(s->attachment, nullptr);
}

// Two local participants touching one resting shot in a step: one clear
// message, not one per participant.
TEST_F(ShotTest, TwoParticipantsTouchingARestingShotClearItOnce) {
  const Vec4 at{700, 700, 0, 1};
  auto* first = new Participant(&at, "p");
  auto* second = new Participant(&at, "p");
  object_set_local(&first->shared, true);
  object_set_local(&second->shared, true);
  first->radius = second->radius = 1.0f;
  LargeWorldObject* s = shot(at, Vec4{1, 0, 0, 0}, 9);
  // Takes the launch offset back, so the shot lies exactly where both participants stand and
  // touches each of them.
  s->position = at;
  large_object_share(s, first, 1);
  ASSERT_NE(s->shared, nullptr);
  EXPECT_NE(s->flags & sc::kShotShared, 0u);
  // The shot is marked as controlled here and at rest before the step, the state in which touching
  // it sets off the clear message.
  object_set_local(s->shared, true);
  s->stopped = 1;
  const int before = shot_services.removal_calls;
  large_object_proximity_step(s);
  EXPECT_NE(s->flags & kObjectQueued, 0u);
  // The flag alone would look the same after two removals. The count of calls shows that the step
  // stops after the first participant.
  EXPECT_EQ(shot_services.removal_calls, before + 1);
}

TEST_F(ShotTest, AnUnsharedShotNeitherSteersNorBlasts) {
  const Vec4 at{800, 800, 0, 1};
  auto* p = new Participant(&at, "p");
  object_set_local(&p->shared, true);
  LargeWorldObject* s = shot(at, Vec4{1, 0, 0, 0}, 9);
  s->position = at;
  s->velocity = Vec4{3, 0, 0, 0};
  // Shot and local participant share one position, so distance cannot be what holds the step back.
  // The shot was never shared, and that alone must keep its motion and leave it unqueued.
  large_object_proximity_step(s);
  EXPECT_EQ(s->flags & kObjectQueued, 0u);
  EXPECT_FLOAT_EQ(s->velocity.x, 3.0f);
}

// The payloads after the transport's header, every word little-endian.
TEST(ShotPayloads, TheThreeFamiliesWriteTheirBytes) {
  uint8_t buffer[128];
  {
    MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
    Vec4WordFamily::write(&w, Vec4AndWord{Vec4{1.0f, 2.0f, 3.0f, 1.0f}, 1000});
    // Four floats and one word make 20 bytes. 1.0 is 0x3F800000 and is written from its low byte
    // up as 00 00 80 3F; 1000 is 0x3E8 and becomes E8 03 00 00.
    const uint8_t expect[] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00,
                              0x40, 0x40, 0x00, 0x00, 0x80, 0x3F, 0xE8, 0x03, 0x00, 0x00};
    ASSERT_EQ(w.written(), sizeof(expect));
    EXPECT_EQ(std::memcmp(buffer, expect, sizeof(expect)), 0);
    MessageStream r = MessageStream::reader(buffer, w.written());
    Vec4AndWord back;
    ASSERT_TRUE(Vec4WordFamily::read(&r, &back));
    EXPECT_FLOAT_EQ(back.vector.y, 2.0f);
    EXPECT_EQ(back.word, 1000u);
    // One byte short of the full 20: the read has to report failure instead of returning a partly
    // filled value.
    MessageStream shortr = MessageStream::reader(buffer, 19);
    EXPECT_FALSE(Vec4WordFamily::read(&shortr, &back));
  }
  {
    MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
    Words2Family::write(&w, TwoWords{7, 258});
    // 258 is 0x102, so its low byte 02 comes first and 01 second.
    const uint8_t expect[] = {0x07, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00};
    ASSERT_EQ(w.written(), sizeof(expect));
    EXPECT_EQ(std::memcmp(buffer, expect, sizeof(expect)), 0);
    MessageStream shortr = MessageStream::reader(buffer, 7);
    TwoWords back;
    EXPECT_FALSE(Words2Family::read(&shortr, &back));
  }
  {
    WordIdListWord a;
    a.first = 0x01020304;
    a.list.count = 2;
    a.list.ids[0] = 0xAABBCCDD;
    // The last of the twenty slots is filled although the count says 2, to show that the whole
    // list travels whatever the count.
    a.list.ids[19] = 5;
    a.last = 9;
    MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
    WordIdListWordFamily::write(&w, a);
    // The size is fixed: 4 for the first word, 4 for the count, 20 x 4 for the ids and 4 for the
    // last word. Slot 19 therefore starts at byte 8 + 76 = 84 and the last word at 88.
    ASSERT_EQ(w.written(), 92u);
    const uint8_t head[] = {0x04, 0x03, 0x02, 0x01, 0x02, 0x00, 0x00, 0x00, 0xDD, 0xCC, 0xBB, 0xAA};
    EXPECT_EQ(std::memcmp(buffer, head, sizeof(head)), 0);
    EXPECT_EQ(buffer[84], 5);
    EXPECT_EQ(buffer[88], 9);
    MessageStream r = MessageStream::reader(buffer, 92);
    WordIdListWord back;
    ASSERT_TRUE(WordIdListWordFamily::read(&r, &back));
    EXPECT_EQ(back.list.count, 2u);
    EXPECT_EQ(back.list.ids[19], 5u);
    EXPECT_EQ(back.last, 9u);
    MessageStream shortr = MessageStream::reader(buffer, 91);
    EXPECT_FALSE(WordIdListWordFamily::read(&shortr, &back));
  }
}

TEST(ShotMessages, TheKeysAreDistinctComplementsOfTheKeyTexts) {
  const uint32_t* keys = large_object_message_keys();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(keys[i], ~crc32_string(sc::kMessageKeyTexts[i]));
    // The inner loop stops before i, so each of the three pairs is compared once and no key with
    // itself.
    for (int j = 0; j < i; ++j) EXPECT_NE(keys[i], keys[j]);
  }
}

}  // namespace
}  // namespace vantor

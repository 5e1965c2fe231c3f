// Shatter fragments from a seeded game_random: spawning (the generator
// words each spawn takes, a full pool taking none), the per-frame update
// (ageing, expiry with the last fragment moved in, motion, spin and fade into
// the draw records), the draw into the parts' instance sets, and the death
// shatter of a shape list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/bases/object_definition.h"
#include "core/objects/hashes.h"
#include "platform/maths/random.h"
#include "support/random_draws.h"
#include "render/api/frame_step.h"
#include "render/instancing/instance_sets.h"
#include "render/loader/resource_constants.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/play/shatter.h"

namespace vantor {
namespace {

namespace rc = resource_constants;

class Suspending : public AbsentRenderPlaySource {
 public:
  uint8_t play_is_suspended(uint8_t) override { return suspended; }
  uint8_t suspended = 0;
};

class Shapes final : public ShatterSource {
 public:
  int32_t type_number() const override { return 99; }
  uint32_t shape_count() const override { return uint32_t(shapes.size()); }
  ShatterShape shape(uint32_t i) const override { return shapes[i]; }
  Vec4 colour_c() const override { return {0.25f, 0.5f, 0.75f, 1.0f}; }
  Vec4 colour_d() const override { return {0.1f, 0.2f, 0.3f, 0.4f}; }
  std::vector<ShatterShape> shapes;
};

class ShatterTest : public ::testing::Test {
 protected:
  ShatterTest() {
    saved_pool_ = shatter_pool;
    shatter_pool = shatter_pool_create(8);
    shatter_draw_list.clear();
    render_play_source_set(&source);
    saved_step_ = step_length;
    step_length = 0.5f;
    mt19937_seed(&game_random(), 17);
    triangle.name = "triangle";
    triangle.triangle_count = 1;
    square.name = "square";
    square.line_count = 4;
    square.part_value = 3.0f;
    square.name_hash = string_hash31("test square");
    mat44_identity(&at);
    at.m[3][0] = 10.0f;
  }
  ~ShatterTest() override {
    delete[] shatter_pool->fragments;
    delete shatter_pool;
    shatter_pool = saved_pool_;
    shatter_draw_list.clear();
    render_play_source_set(nullptr);
    step_length = saved_step_;
    instance_sets_clear();
  }
  ShatterShape shape_of(const DefinitionPart* part) {
    ShatterShape s;
    s.geometry = part;
    return s;
  }
  void spawn(const DefinitionPart* part, float spin, float life, Vec4 v = {8.0f, 0.0f, 0.0f, 0.0f}) {
    const ShatterShape s = shape_of(part);
    const float scale[3] = {1.0f, 2.0f, 3.0f};
    shatter_spawn_shape(&s, &at, &v, scale, &first, &second, spin, life);
  }

  Suspending source;
  ShatterPool* saved_pool_ = nullptr;
  float saved_step_ = 0.0f;
  DefinitionPart triangle, square;
  Mat44 at;
  Vec4 first{1.0f, 0.5f, 0.25f, 1.0f}, second{0.5f, 0.5f, 0.5f, 0.5f};
};

TEST_F(ShatterTest, ASpawnTakesItsDrawsAndAFullPoolOrAnEmptyShapeTakesNone) {
  struct Case {
    const char* what;
    uint32_t in_use;
    bool geometry;
    float spin, life;
    uint32_t draws;
  };
  const float d = rc::kShatterDefaultMarker;
  const Case cases[] = {
      {"defaults", 0, true, d, d, 6},           {"own life", 0, true, d, 2.0f, 5},
      {"own spin and life", 0, true, 0.0f, 2.0f, 5}, {"full pool", 8, true, d, d, 0},
      {"no geometry", 0, false, d, d, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shatter_pool->count = c.in_use;
    EXPECT_EQ(test::game_random_draws([&] { spawn(c.geometry ? &triangle : nullptr, c.spin, c.life); }), c.draws);
    if (c.draws == 0) {
      EXPECT_EQ(shatter_pool->count, c.in_use);
      continue;
    }
    ASSERT_EQ(shatter_pool->count, 1u);
    const ShatterFragment& f = shatter_pool->fragments[0];
    EXPECT_EQ(f.geometry, &triangle);
    EXPECT_EQ(f.world.m[3][0], 10.0f);
    // Between all and 1 - the largest loss of the velocity.
    EXPECT_LE(f.velocity.x, 8.0f);
    EXPECT_GE(f.velocity.x, 8.0f * (1.0f - rc::kShatterSpeedLossDefault));
    EXPECT_EQ(f.life, f.total_life);
    if (c.life > d) {
      EXPECT_EQ(f.life, c.life);
    } else {
      EXPECT_GE(f.life, rc::kShatterLifeBaseDefault);
    }
    if (c.spin > d) {
      EXPECT_EQ(f.spin_rate, 0.0f);
    }
    EXPECT_NEAR(f.spin_axis.x * f.spin_axis.x + f.spin_axis.y * f.spin_axis.y + f.spin_axis.z * f.spin_axis.z, 1.0f,
                1e-5f);
    EXPECT_EQ(f.scale[2], 3.0f);
    EXPECT_EQ(f.first_colour.y, 0.5f);
    shatter_pool->count = 0;
  }
  // Without a pool nothing happens at all.
  ShatterPool* pool = shatter_pool;
  shatter_pool = nullptr;
  EXPECT_EQ(test::game_random_draws([&] { spawn(&triangle, d, d); }), 0u);
  shatter_update_frame();
  shatter_draw_pass();
  EXPECT_TRUE(shatter_draw_list.empty());
  shatter_pool = pool;
}

TEST_F(ShatterTest, TheUpdateAgesMovesSpinsFadesAndQueuesOneRecordEach) {
  spawn(&triangle, 1.0f, 2.0f);
  spawn(&square, 1.0f, 0.5f);  // expires in the first update; the last one takes its slot
  spawn(&triangle, 1.0f, 3.0f);
  const Vec4 v = shatter_pool->fragments[0].velocity;
  const float spin = shatter_pool->fragments[0].spin_rate;
  shatter_update_frame();
  ASSERT_EQ(shatter_pool->count, 2u);
  // The moved fragment is neither aged nor queued in this update.
  EXPECT_EQ(shatter_pool->fragments[1].life, 3.0f);
  ASSERT_EQ(shatter_draw_list.size(), 1u);
  const ShatterFragment& f = shatter_pool->fragments[0];
  EXPECT_EQ(f.life, 1.5f);
  EXPECT_FLOAT_EQ(f.world.m[3][0], 10.0f + v.x * 0.5f);
  EXPECT_FLOAT_EQ(f.angle, spin * 0.5f);
  const RenderParamBlock& b = shatter_draw_list[0].block;
  EXPECT_EQ(shatter_draw_list[0].geometry, &triangle);
  EXPECT_FLOAT_EQ(b.colour2.x, 0.75f * second.x);
  EXPECT_FLOAT_EQ(b.colour3.x, 0.75f * first.x * rc::kShatterBrightnessDefault);
  EXPECT_EQ(b.colour.x, 1.0f);
  EXPECT_EQ(b.scale[1], 2.0f);
  EXPECT_EQ(b.params[5], 1u);  // the triangle's count
  EXPECT_EQ(b.style_b, 0.0f);
  EXPECT_EQ(b.extra[1], rc::kShatterDrawWidth);
  // Both are aged in the next update and queued after the first record.
  shatter_update_frame();
  EXPECT_EQ(shatter_draw_list.size(), 3u);
  EXPECT_EQ(shatter_pool->fragments[1].life, 2.5f);
  // A life reaching exactly 0 expires without a record.
  shatter_update_frame();
  shatter_draw_list.clear();
  shatter_update_frame();
  EXPECT_EQ(shatter_pool->count, 1u);
  EXPECT_TRUE(shatter_draw_list.empty());
  EXPECT_EQ(shatter_pool->fragments[0].life, 2.0f);  // moved in, not aged
}

TEST_F(ShatterTest, WhilePlayIsSuspendedFragmentsStandAtFullColourButAreStillQueued) {
  spawn(&triangle, 1.0f, 1.0f);
  spawn(&triangle, 1.0f, 3.0f);
  source.suspended = 1;
  for (int i = 0; i < 3; ++i) shatter_update_frame();
  EXPECT_EQ(shatter_pool->count, 2u);
  EXPECT_EQ(shatter_pool->fragments[0].life, 1.0f);
  EXPECT_EQ(shatter_pool->fragments[0].world.m[3][0], 10.0f);
  ASSERT_EQ(shatter_draw_list.size(), 6u);
  EXPECT_FLOAT_EQ(shatter_draw_list[0].block.colour2.x, float(rc::kShatterFadeHigh) * second.x);
}

TEST_F(ShatterTest, TheDrawHandsEveryRecordToItsPartsSetAndEmptiesTheList) {
  InstanceSet* set = instance_set_get_or_create(&square.name_hash);
  spawn(&square, 1.0f, 4.0f);
  spawn(&triangle, 1.0f, 4.0f);  // no set for it: nothing drawn
  shatter_update_frame();
  // A clear removes the fragments; what was queued is still drawn.
  shatter_pool_clear();
  shatter_update_frame();
  EXPECT_EQ(shatter_draw_list.size(), 2u);
  const uint32_t before = set->submitted;
  shatter_draw_pass();
  EXPECT_EQ(set->submitted, before + 1);
  EXPECT_TRUE(shatter_draw_list.empty());
  shatter_draw_pass();
  EXPECT_EQ(set->submitted, before + 1);
  // The next spawn fills slot 0 again.
  spawn(&triangle, 1.0f, 4.0f);
  EXPECT_EQ(shatter_pool->count, 1u);
}

TEST_F(ShatterTest, TheDeathShatterThrowsEveryShapeOffInItsColours) {
  Shapes shapes;
  shapes.shapes = {shape_of(&triangle), shape_of(nullptr), shape_of(&square)};
  shapes.shapes[2].has_own_colour = 1;
  shapes.shapes[2].own_colour = Vec4{0.9f, 0.8f, 0.7f, 0.6f};
  const Vec4 motion{10.0f, 0.0f, 0.0f, 0.0f};
  const float scale[3] = {2.0f, 2.0f, 2.0f};
  // A random vector for every shape, the spawns' own draws for those with
  // geometry (the defaults: six each).
  EXPECT_EQ(test::game_random_draws([&] { entity_shatter(&at, &shapes, &motion, scale); }), 3u * 3u + 2u * 6u);
  ASSERT_EQ(shatter_pool->count, 2u);
  EXPECT_EQ(shatter_pool->fragments[0].geometry, &triangle);
  EXPECT_EQ(shatter_pool->fragments[0].first_colour.x, 0.25f);  // the entity's third colour
  EXPECT_EQ(shatter_pool->fragments[1].first_colour.x, 0.9f);   // the shape's own
  EXPECT_EQ(shatter_pool->fragments[1].second_colour.w, 0.4f);  // the entity's fourth
  // Half the motion plus a scatter of at most its speed.
  for (uint32_t i = 0; i < 2; ++i) {
    const Vec4& v = shatter_pool->fragments[i].velocity;
    EXPECT_LE(std::fabs(v.x - 5.0f), rc::kShatterScatterSpeed + 0.001f);
  }
  // With the pool full the random vectors are still drawn.
  shatter_pool->count = shatter_pool->capacity;
  EXPECT_EQ(test::game_random_draws([&] { entity_shatter(&at, &shapes, &motion, scale); }), 3u * 3u);
}

TEST_F(ShatterTest, ThePlainSpawnStandsStillAtTheOriginForItsLifetime) {
  const ShatterShape s = shape_of(&square);
  const Vec4 v{0.0f, 1.0f, 0.0f, 0.0f};
  shatter_spawn_plain(&s, &v, nullptr, &second);
  ASSERT_EQ(shatter_pool->count, 1u);
  const ShatterFragment& f = shatter_pool->fragments[0];
  EXPECT_EQ(f.world.m[3][0], 0.0f);
  EXPECT_EQ(f.spin_rate, 0.0f);
  EXPECT_EQ(f.life, rc::kShatterPlainLife);
  EXPECT_EQ(f.first_colour.w, 0.0f);
  EXPECT_EQ(f.scale[0], 1.0f);
}

TEST(ShatterPool, AFullPoolUpdatesAndQueuesEveryFragment) {
  ShatterPool* saved = shatter_pool;
  shatter_pool = shatter_pool_create(rc::kShatterPoolSize);
  ASSERT_NE(shatter_pool, nullptr);
  DefinitionPart part;
  const ShatterShape s{&part, 0, {}};
  Mat44 m;
  mat44_identity(&m);
  const Vec4 v{1.0f, 0.0f, 0.0f, 0.0f}, c{1.0f, 1.0f, 1.0f, 1.0f};
  const float scale[3] = {1.0f, 1.0f, 1.0f};
  for (uint32_t i = 0; i <= rc::kShatterPoolSize; ++i) shatter_spawn_shape(&s, &m, &v, scale, &c, &c, 1.0f, 5.0f);
  EXPECT_EQ(shatter_pool->count, rc::kShatterPoolSize);
  shatter_update_frame();
  EXPECT_EQ(shatter_draw_list.size(), size_t(rc::kShatterPoolSize));
  shatter_draw_list.clear();
  delete[] shatter_pool->fragments;
  delete shatter_pool;
  shatter_pool = saved;
}

}  // namespace
}  // namespace vantor

// Kinds 12 and 13, the rolling pair: both kinds one class apart from the
// variant, the straight run and the turn the field's edge starts (sound 79),
// the eased turn's end, the wrapped roll, and the trail that is only left
// while running straight and never without its record.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/kinds/constants.h"
#include "entities/kinds/linked/rolling_pair.h"
#include "entities/world/kind_params.h"
#include "entities/kinds/kinds_fixture.h"
#include "render/batches/effect_requests.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

class TrailServices : public test::KindServices {
 public:
  DataHandle trail_params() override { return trail; }
  DataHandle trail;
};

class RollerTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    world_services_set(&trail_services);
    trail_services.field = &field;
    kind12_trail_reset();
    particle_system = reinterpret_cast<ParticleSystem*>(&stand_in_);
    effect_request_queue.clear();
  }
  void TearDown() override {
    particle_system = nullptr;
    effect_request_queue.clear();
    kind12_trail_reset();
    KindTest::TearDown();
  }
  static EntityKind12* roller(uint8_t variant, Vec4 at = {0, 0, 0, 1}, float angle = 0.0f) {
    return entity_kind12_setup(::operator new(sizeof(EntityKind12)), &at, variant, angle);
  }
  TrailServices trail_services;
  int stand_in_ = 0;
};

TEST_F(RollerTest, BothKindsAreOneClassApartFromTheVariant) {
  EntityKind12* a = roller(0);
  EntityKind12* b = roller(1);
  EXPECT_EQ(a->type_number, kc::kRollerType);
  EXPECT_EQ(b->type_number, kc::kRollerType);
  EXPECT_EQ(a->variant, 0);
  EXPECT_EQ(b->variant, 1);
  EXPECT_EQ(a->outline_point_count, 8);
  // Along the surface (normal +z): (-1, 0, 0) before the spawn angle.
  EXPECT_FLOAT_EQ(a->direction.x, -1.0f);
  Mat44 m;
  a->position.w = 0.5f;
  a->compute_matrix(&m);
  EXPECT_EQ(m.m[3][3], 1.0f);
}

TEST_F(RollerTest, TheEdgeAheadStartsAnEasedTurnAndTheRunGoesOnAfterIt) {
  // Facing -x, five units from the field's edge.
  EntityKind12* r = roller(0, Vec4{-995, 0, 0, 1});
  r->update();
  EXPECT_EQ(r->turning, 1);
  EXPECT_EQ(count_sound(kc::kRollerTurnSound), 1);
  EXPECT_TRUE(r->turn_timer == kc::kRollerTurnA || r->turn_timer == kc::kRollerTurnB);
  const Vec4 v = r->velocity;
  for (int i = 0; i < 200 && r->turning; ++i) r->update();
  EXPECT_EQ(r->turning, 0);
  EXPECT_EQ(r->turn_timer, 0.0f);
  EXPECT_NEAR(std::fabs(r->direction.y), 1.0f, 1e-3f);  // a quarter turn
  EXPECT_LT(std::fabs(r->velocity.x), std::fabs(v.x));   // no thrust while turning
  EXPECT_EQ(count_sound(kc::kRollerTurnSound), 1);
  EntityKind12* far = roller(0);
  far->update();
  EXPECT_EQ(far->turning, 0);
  EXPECT_LT(far->velocity.x, 0.0f);
  EXPECT_LE(std::fabs(far->roll), float(kc::kWrapTurn) / 2.0f);
}

TEST_F(RollerTest, TheTrailIsLeftOnlyWhileRunningAndNeverWithoutItsRecord) {
  TrailParams params{{1, 0, 0, 1}, {0, 0, 1, 1}, 1.0f, 3, 0.0f, 5.0f, 5.0f};
  struct Case {
    bool record;
    uint8_t turning;
    int count;
    int particles;
  } cases[] = {{true, 0, 3, 3}, {true, 1, 3, 0}, {true, 0, 0, 0}, {true, 0, -2, 0}, {false, 0, 3, 0}};
  for (const Case& c : cases) {
    kind12_trail_reset();
    params.count = c.count;
    trail_services.trail = c.record ? arena->add(&params) : DataHandle{};
    EntityKind12* r = roller(0);
    r->turning = c.turning;
    effect_request_queue.clear();
    r->update_after_move();
    EXPECT_EQ(int(effect_request_queue.size()), c.particles) << c.count << " " << int(c.turning);
    if (c.particles == 3) {
      // From the rear end on, one heading apart, at the one speed.
      EXPECT_FLOAT_EQ(effect_request_queue[0].position.x, kc::kRollerRadius);
      EXPECT_FLOAT_EQ(effect_request_queue[2].position.x, kc::kRollerRadius - 2.0f);
      EXPECT_FLOAT_EQ(effect_request_queue[1].velocity.x, -5.0f);
    }
    world_object_delete(r, 1);
  }
}

}  // namespace
}  // namespace vantor

/*
 * Moves a seeker whose velocity gathers three things each step: a pull toward the linked target, a
 * stored random drift and damping. Hits feed the same velocity and never lead to a kill here. The
 * age and the drift timer both advance by the kind's time step. The outline is built once, under a
 * flag, and shared by later objects.
 */
#include "entities/kinds/seekers/spiked_seeker.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace sc = seeker_constants;

float kind21_outline[64][3] = {};
uint8_t kind21_outline_built = 0;

namespace {

// Corners whose index divides evenly by the spacing take the corner radius, the rest the rim
// radius. With every fourth corner out, corners 0, 4 and 8 stand out, and the last end, corner 32,
// matches corner 0 in radius.
void corner(float* out, int32_t k) {
  const float r = k % sc::kSpikedCornerEvery == 0 ? sc::kSpikedCornerRadius : sc::kSpikedRimRadius;
  const float a = sc::kSpikedAngleStep * float(k) * sc::kSpikedAngleUnit;
  out[0] = std::cos(a) * r;
  out[1] = std::sin(a) * r;
  out[2] = 0.0f;
}

}  // namespace

EntityKind21::EntityKind21(const Vec4* at) : Entity(at, sc::kSpikedType, sc::kSpikedDataName) {
  flags |= sc::kSeekerFlags;
  radius = sc::kSpikedRadius;
  scale_x = scale_y = scale_z = sc::kSpikedScale;
  colour_set(colour, sc::kSpikedColour);
  if (!kind21_outline_built) {
    for (int32_t i = 0; i < sc::kSpikedSegments; ++i) {
      corner(kind21_outline[2 * i], i);
      corner(kind21_outline[2 * i + 1], i + 1);
    }
    kind21_outline_built = 1;
  }
  outline_points = kind21_outline;
  outline_point_count = 2 * sc::kSpikedSegments;
  entity_apply_kind_params(this);
}

EntityKind21* entity_kind21_setup(void* storage, const Vec4* position) { return new (storage) EntityKind21(position); }

void EntityKind21::update() {
  const float step = kind_step();
  age += step;
  // Without a target the age still grows, but pull, drift and damping all stop and the velocity
  // stays as it is.
  if (const WorldObject* t = entity_find_linked_target(this)) {
    Vec4 d = v4_sub(t->position, position);
    if (vec4_normalize(&d) > sc::kSpikedNear)
      velocity = v4_add(velocity, v4_mul(d, std::fma(age, sc::kSpikedPullRamp, sc::kSpikedBasePull)));
    drift_timer -= step;
    // The timer starts at zero, so the first step with a target draws a drift at once. The new
    // period replaces the remainder, so any overshoot is dropped.
    if (!(drift_timer > 0.0f)) {
      RandomMt19937& g = game_random();
      random_vector(&drift, &g, sc::kSpikedBasePull);
      drift_timer = sc::kSpikedDriftPeriod * (1.0f + float(mt19937_next(&g)) * sc::kUnit);
    }
    velocity = v4_mul(v4_add(velocity, drift), sc::kSpikedDamping);
  }
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind21::hit(const HitRecord* record) {
  if (!record->source) return;
  velocity = v4_add(velocity, v4_mul(kind_hit_push(this, record->source, sc::kPushShare), sc::kSpikedHitTransfer));
}

void EntityKind21::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

}  // namespace vantor

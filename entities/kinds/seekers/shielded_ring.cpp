/*
 * Builds a ring that steers by adding to its velocity, and sorts hits into those that reach the
 * kill and those that only shove it. The first constructor fills an outline table shared by the
 * kind, and later objects just point at it. With a target, a step turns the facing, then adds a
 * pull and a thrust; damping and the grid query follow in either case. The hit test measures its
 * cone from the facing those steps leave.
 */
#include "entities/kinds/seekers/shielded_ring.h"

#include <cmath>
#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace sc = seeker_constants;

float kind25_outline[64][3] = {};
uint8_t kind25_outline_built = 0;

namespace {

// Writes x and y only; z keeps the zero the table starts with. The angle is linear in j, so equal
// indices give equal points.
void ring_point(float* out, int32_t j) {
  const float a = std::fma(float(j) * sc::kRingCircleA, sc::kRingCircleB, sc::kRingCircleC) * sc::kRingAngleUnit;
  out[0] = sc::kRingOutlineRadius * std::cos(a);
  out[1] = sc::kRingOutlineRadius * std::sin(a);
}

}  // namespace

EntityKind25::EntityKind25(const Vec4* at) : Entity(at, sc::kRingType, sc::kRingDataName) {
  flags |= sc::kSeekerFlags;
  radius = sc::kRingRadius;
  scale_x = scale_y = scale_z = sc::kRingScale;
  RandomMt19937& g = game_random();
  const float u = float(mt19937_next(&g)) * sc::kSigned - 1.0f;
  direction = kind_turned(this, direction, u * sc::kRingHeadingSpread);
  turn_angle = 0.0f;
  colour_set(colour, sc::kRingColour);
  if (!kind25_outline_built) {
    for (int32_t s = 0; s < sc::kRingFixedSegments; ++s)
      for (int32_t k = 0; k < 3; ++k) {
        kind25_outline[2 * s][k] = sc::kRingFixedOutline[s][k];
        kind25_outline[2 * s + 1][k] = sc::kRingFixedOutline[s][3 + k];
      }
    // Neighbouring segments share an end: point 1 closes segment 0 and opens segment 1. The
    // table's 64 rows limit fixed and circle segments together to 32.
    for (int32_t i = 0; i < sc::kRingCircleSegments; ++i) {
      ring_point(kind25_outline[2 * (sc::kRingFixedSegments + i)], i);
      ring_point(kind25_outline[2 * (sc::kRingFixedSegments + i) + 1], i + 1);
    }
    kind25_outline_built = 1;
  }
  spin_direction = (mt19937_next(&g) & 1u) ? 1.0f : sc::kRingAltSpin;
  outline_points = kind25_outline;
  outline_point_count = 2 * sc::kRingSegments;
  entity_activate_kind(this);
}

EntityKind25* entity_kind25_setup(void* storage, const Vec4* position) { return new (storage) EntityKind25(position); }

void EntityKind25::update() {
  colour_set(colour, sc::kRingColour);
  if (const WorldObject* t = target_find_nearest(this, true)) {
    const Vec4 n = kind_field_normal(this, &position);
    direction = kind_turned(this, direction, turn_angle);
    Vec4 d = v4_sub(t->position, position);
    // The normalise call returns the former length, so the test is on distance while d is already
    // a unit vector. Inside the near distance only the thrust acts.
    if (vec4_normalize(&d) > sc::kRingNear) velocity = v4_add(velocity, v4_mul(d, sc::kRingPull));
    Mat44 r;
    rotation_from_axis_angle(&r, &n, spin_direction * sc::kRingSpin);
    // The thrust is the facing turned by a constant angle to one side; the facing itself is not
    // changed by it.
    Vec4 thrust;
    vec4_transform_mat4(&thrust, &direction, &r);
    velocity = v4_add(velocity, v4_mul(thrust, sc::kRingThrust));
  }
  // This stands outside the target test, so a ring without a target is still damped.
  velocity = v4_mul(velocity, sc::kRingDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind25::hit(const HitRecord* record) {
  const WorldObject* other = record->source;
  // A hit without a source has no side to come from: it reaches the kill.
  // (Area hits never come this way: the waves hand theirs to the kill.)
  if (!other) {
    object_virtual_68_call(this, record);
    return;
  }
  const Vec4 d = v4_sub(other->position, position);
  const float angle = vec_angle_between(&direction, &d);
  if (angle < sc::kRingShieldCone && v4_dot(v4_sub(other->velocity, position), direction) < 0.0f) {
    object_virtual_68_call(this, record);
    return;
  }
  velocity = v4_add(velocity, v4_mul(kind_hit_push(this, other, sc::kPushShare), sc::kRingHitTransfer));
}

void EntityKind25::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

}  // namespace vantor

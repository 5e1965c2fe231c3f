/*
 * Steers an entity toward a predicted meeting point and keeps three values that pushes change and
 * update winds back: spin, flash and charge. A hit either kills or goes through push, which adds
 * spin and velocity, lights the flash and takes charge. Update then turns the heading by the spin,
 * refills the charge and derives the colour from charge and flash. Wall contact reads the charge
 * to choose between a kill and a bounce.
 */
#include "entities/kinds/interceptor.h"

#include <cmath>
#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace kc = kind_constants;

uint32_t kind10_count = 0;
float kind10_outline[48][3] = {};
float kind10_turn = 3.14159265f;

namespace {

// A star of twelve points: 24 segments between the inner and outer radius.
void build_outline() {
  // Each tip takes four points, two lines: outer to inner at the half step, then inner to the next
  // outer. Neighbouring tips share an angle, so the star closes.
  const int n = kc::kInterceptorOutlinePoints / 4;
  for (int i = 0; i < n; ++i) {
    const float a = unit_angle_constant * float(i) / float(n);
    const float b = unit_angle_constant * (float(i) + 0.5f) / float(n);
    const float c = unit_angle_constant * float(i + 1) / float(n);
    const float outer = kc::kInterceptorRadius, inner = 0.5f * kc::kInterceptorRadius;
    const float points[4][2] = {{std::cos(a) * outer, std::sin(a) * outer}, {std::cos(b) * inner, std::sin(b) * inner},
                                {std::cos(b) * inner, std::sin(b) * inner}, {std::cos(c) * outer, std::sin(c) * outer}};
    for (int k = 0; k < 4; ++k) {
      kind10_outline[4 * i + k][0] = points[k][0];
      kind10_outline[4 * i + k][1] = points[k][1];
    }
  }
}
// The outline is the title's initialised data: filled before main.
[[maybe_unused]] const bool outline_built = (build_outline(), true);

// Q4 at or above the maximum, the value above 0, else Z.
float charge_clamp(float c) {
  if (c - kc::kInterceptorCharge >= 0.0f) return float(kc::kInterceptorChargeCap);
  if (c > 0.0f) return c;
  return float(kc::kInterceptorChargeFloor);
}

float ramp(float x) {
  if (x - 1.0f >= 0.0f) return float(kc::kInterceptorColourCeiling);
  if (x > 0.0f) return x;
  return float(kc::kInterceptorChargeFloor);
}

}  // namespace

EntityKind10::EntityKind10(const Vec4* at) : Entity(at, kc::kInterceptorType, kc::kInterceptorDataName) {
  flags |= kc::kInterceptorFlags;
  flash = 0.0f;
  radius = kc::kInterceptorRadius;
  const float angle = (float(mt19937_next(&game_random())) * kc::kSignedDraw - 1.0f) * kind10_turn;
  direction = kind_turned(this, direction, angle);
  const float start[4] = {0.0f, kc::kInterceptorGreen, 1.0f, 1.0f};
  colour_set(colour, start);
  outline_point_count = kc::kInterceptorOutlinePoints;
  outline_points = kind10_outline;
  spin = 0.0f;
  charge = kc::kInterceptorCharge;
  entity_mark_active(this);
  // Paired with the decrement in the destructor, so the count follows construction and
  // destruction.
  kind10_count += 1;
  entity_apply_kind_params(this);
}

EntityKind10* entity_kind10_setup(void* storage, const Vec4* position) { return new (storage) EntityKind10(position); }

EntityKind10::~EntityKind10() { kind10_count -= 1; }

void EntityKind10::update() {
  if (const WorldObject* t = target_find_nearest(this, true)) {
    Vec4 p;
    intercept_point(&p, &position, &velocity, &t->position, &t->velocity, kc::kInterceptorSpeed, 1.0f);
    Vec4 d = v4_sub(p, position);
    const float len = vec4_normalize(&d);
    // Within the near distance no pull is added and the entity coasts on its damped motion.
    if (len > kc::kInterceptorNear) velocity = v4_add(velocity, v4_mul(d, kc::kInterceptorAccel));
  }
  velocity = v4_mul(velocity, kc::kInterceptorDamping);
  direction = kind_turned(this, direction, spin);
  spin *= kc::kInterceptorSpinFade;
  // Refilled before the colour is worked out, so the colour shows this step's charge. Red grows as
  // the charge falls below its threshold, blue as it rises above its own.
  charge = charge_clamp(charge + kc::kInterceptorRefill);
  colour[0] = flash + ramp((kc::kInterceptorRed - charge) * kc::kInterceptorRamp);
  colour[1] = kc::kInterceptorGreen + flash;
  colour[2] = flash + ramp((charge - kc::kInterceptorBlue) * kc::kInterceptorRamp);
  colour[3] = 1.0f;
  // Faded after use, so the first update after a push shows the flash at its full 1.
  flash *= kc::kInterceptorFlashFade;
  entity_grid_query_job_solid(this, radius, kc::kInterceptorRed);
}

void EntityKind10::hit(const HitRecord* r) {
  if (r->kind != kc::kInterceptorPushKind) {
    kill(r);
    return;
  }
  // The link outlasts this hit: a later hit without such an owner leaves it in place, and
  // on_contact names it as the owner of a wall kill.
  if (r->owner && r->owner->type_number == 1) owner_link = r->owner;
  if (r->source) push(r->source);
}

void EntityKind10::push(WorldObject* o) {
  const Vec4 n = kind_field_normal(this, &position);
  Vec4 t = v4_cross(v4_sub(position, o->position), n);
  vec4_normalize(&t);
  Vec4 u;
  vec4_normalize_to(&u, &o->velocity);
  // k is the cosine between the pusher's motion and the sideways line: 0 for a push straight
  // through the centre, which adds no spin, and near 1 or -1 for a glancing one, whose sign sets
  // the spin's direction.
  const float k = v4_dot(t, u);
  spin += kc::kInterceptorSpinGain * k;
  Vec4 m = v4_cross(o->velocity, n);
  vec4_normalize(&m);
  const float c = kc::kInterceptorRamp * k;
  // The sign of k keeps the sideways part pointing away from the pusher. With this entity at +x of
  // it and normal +z, motion along +y or -y both give a positive x part.
  const Vec4 toward = v4_add(o->velocity, v4_mul(v4_sub(v4_mul(m, -1.0f), o->velocity), c));
  velocity = v4_add(velocity, v4_mul(toward, kc::kInterceptorPushGain));
  flash = 1.0f;
  charge = charge_clamp(charge - 1.0f);
}

void EntityKind10::on_contact(const Vec4* n) {
  if (!(v4_dot(velocity, *n) < 0.0f)) return;
  // Tested only for motion into the surface, so a drained entity moving away from a wall survives
  // the contact.
  if (charge < kc::kInterceptorWallKill) {
    const HitRecord self{this, owner_link ? owner_link : this, 1, 0};
    kill(&self);
    return;
  }
  entity_reflect_motion(this, n);
}

}  // namespace vantor

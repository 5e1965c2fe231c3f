/*
 * Steps through a cycle of spinning, aligning, holding and dashing, each state step moving state
 * on when its own condition is met. The facing comes from spin_angle alone, so the states turn the
 * object by writing that angle. The flags charging, dashing and trail are set on the way into a
 * dash and cleared together when it ends; hit reads the first, update the other two.
 */
#include "entities/kinds/linked/dasher.h"

#include <cmath>
#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

void apply(WorldObject* o, const DataHandle& h) {
  object_apply_params(o, static_cast<const KindParamRecord*>(data_handle_resolve(h)));
}

}  // namespace

EntityKind27::EntityKind27(const Vec4* at) : Entity(at, kc::kDasherType, kc::kDasherDataName) {
  flags |= kc::kDasherFlags;
  radius = kc::kDasherRadius;
  scale_x = scale_y = scale_z = kc::kDasherSize;
  colour_set(colour, kc::kDasherColour);
  spin_rate = kc::kDasherTurnRate;
  velocity = Vec4{};
  base_direction = direction;
  entity_activate_kind(this);
  // Copied after activation so that state_dash can put these parameters back once charge_params
  // have been applied over them.
  normal_params = kind_params;
  world_services().data_handle_find(&charge_params, kc::kDasherChargeName);
}

EntityKind27* entity_kind27_setup(void* storage, const Vec4* position) { return new (storage) EntityKind27(position); }

void EntityKind27::update() {
  const float dt = kind_step();
  switch (state) {
    case 0: state_spin(dt); break;
    case 1: state_align(dt); break;
    case 2: state_hold(dt); break;
    case 3: state_dash(dt); break;
    default: break;
  }
  if (trail) {
    const Vec4 n = kind_field_normal(this, &position);
    Vec4 side = v4_cross(direction, n);
    vec4_normalize(&side);
    // The exhaust starts one radius behind the centre, and each further particle starts one
    // direction step ahead of the last.
    Vec4 p = v4_sub(position, v4_mul(direction, radius));
    for (int i = 0; i < kc::kDasherExhaustCount; ++i) {
      const float a = 1.0f + kind_unit_draw();
      const float b = kind_signed_draw();
      const Vec4 v = v4_add(v4_mul(direction, -a), v4_mul(side, kc::kDasherExhaustSpread * a * b));
      const float r = kind_unit_draw();
      const float* e = kc::kDasherExhaust;
      const Vec4 look{e[0] * (1.0f + r), e[1] + r * e[2], e[3], e[4]};
      effect_request_post(&p, &v, &look);
      p = v4_add(p, direction);
    }
  }
  if (dashing) entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind27::state_spin(float dt) {
  // The angle advances by a set amount per update, the timer by dt. One subtraction is enough to
  // wrap while spin_rate stays below kDasherPeriod.
  spin_angle += spin_rate;
  timer += dt;
  if (spin_angle > kc::kDasherPeriod) spin_angle -= kc::kDasherPeriod;
  if (timer > kc::kDasherSpinTime) {
    saved_angle = spin_angle;
    state = 1;
    timer = 0.0f;
  }
}

void EntityKind27::state_align(float dt) {
  timer += dt;
  const float p = spin_angle + spin_rate;
  // saved_angle stays put and picks the quarter while p moves on: with s between a[0] and a[1],
  // the spin runs until p > a[1], then snaps to a[1] and takes the y axis at k2.
  const float s = saved_angle;
  const float* a = kc::kDasherMarks;
  const float k = kc::kDasherDashSpeed, k2 = kc::kDasherDashSpeedB;
  if (s > a[2] && p > a[3]) {
    dash_vector = Vec4{0.0f, k, 0.0f, 0.0f};
    spin_angle = 0.0f;
  } else if (a[1] < s && s <= a[2] && p > a[2]) {
    dash_vector = Vec4{k, 0.0f, 0.0f, 0.0f};
    spin_angle = a[2];
  } else if (a[0] < s && s <= a[1] && p > a[1]) {
    dash_vector = Vec4{0.0f, k2, 0.0f, 0.0f};
    spin_angle = a[1];
  } else if (0.0f < s && s <= a[0] && p > a[0]) {
    dash_vector = Vec4{k2, 0.0f, 0.0f, 0.0f};
    spin_angle = a[0];
  } else {
    spin_angle = p;
    return;
  }
  timer = 0.0f;
  state = 2;
  charging = 1;
  colour_set(colour, kc::kDasherChargeColour);
  apply(this, charge_params);
}

void EntityKind27::state_hold(float dt) {
  timer += dt;
  if (timer <= kc::kDasherHoldTime) {
    velocity = Vec4{};
    return;
  }
  state = 3;
  // The random start shortens the dash: a draw of 0.25 leaves kDasherDashTime - 0.25. The velocity
  // is set just once, so a bounce during the dash lasts.
  timer = kind_unit_draw();
  velocity = dash_vector;
  dashing = 1;
  trail = 1;
}

void EntityKind27::state_dash(float dt) {
  timer += dt;
  if (!(timer > kc::kDasherDashTime)) return;
  state = 0;
  trail = 0;
  dashing = 0;
  velocity = Vec4{};
  colour_set(colour, kc::kDasherColour);
  charging = 0;
  timer = kind_unit_draw() * kc::kDasherSpinTime;
  apply(this, normal_params);
}

// Turns base_direction by the whole angle each time, so rounding does not build up in direction.
void EntityKind27::update_heading() { direction = kind_turned(this, base_direction, spin_angle); }

void EntityKind27::on_contact(const Vec4* normal) {
  const float d = v4_dot(velocity, *normal);
  if (!(d < 0.0f)) return;
  velocity = v4_sub(velocity, v4_mul(*normal, kc::kBounceFactor * d));
  spin_angle += kc::kDasherBouncePhase;
  if (spin_angle > kc::kDasherPeriod) spin_angle -= kc::kDasherPeriod;
}

void EntityKind27::hit(const HitRecord* record) {
  // charging stays set from the snap to a mark until the dash ends, so the hold is covered as
  // well.
  if (charging) return;
  kill(record);
}

}  // namespace vantor

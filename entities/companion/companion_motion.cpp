/*
 * Steers a companion, builds its matrix and fires its shots. companion_move_select picks a routine
 * by variant, and the collecting and guarding routines fall back on companion_follow_owner when
 * they have nothing to chase. Those three steer through velocity, while companion_orbit writes the
 * position outright. companion_follow_owner notes in owner_out_of_sight whether the line to the
 * owner is blocked, and the other two read that on later steps. A contact raises
 * orbit_reverse_request for the next orbit step, and timer_step runs down the tick_timer that
 * gates companion_fire_with_owner.
 */
#include <cmath>

#include "core/bases/shaped_kind.h"
#include "entities/collectibles/collectible.h"
#include "entities/companion/companion.h"
#include "entities/companion/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace cc = companion_constants;

Vec4 companion_normal_at(Companion* c, const Vec4* point) {
  // Straight up along z is the answer when there is no play field to ask.
  Vec4 n{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&n, point, &c->surface_index);
  return n;
}

namespace {

Vec4 rotated(const Vec4& v, const Vec4& axis, float angle) {
  Mat44 r;
  rotation_from_axis_angle(&r, &axis, angle);
  Vec4 out;
  vec4_transform_mat4(&out, &v, &r);
  return out;
}

void hit_entity(Companion* c, Entity* e, uint32_t kind) {
  // The record carries the owner in both places, not the companion that made the contact.
  const HitRecord record{c->owner, c->owner, kind, 0};
  e->hit(&record);
}

void wander(Companion* c) {
  Vec4 r;
  random_vector(&r, &game_random(), cc::kWanderStrength);
  c->velocity = v4_add(c->velocity, r);
  // Restarting the timer here spaces the random kicks, since companion_follow_owner calls in only
  // once it has run below zero.
  c->wander_timer = cc::kWanderPeriod;
  c->velocity = v4_mul(c->velocity, cc::kSettleDamping);
}

}  // namespace

void companion_move_select(Companion* c, float dt) {
  if (c->ability_active && c->ability_hold) return;
  // While the contact flag is set, an inactive companion follows its owner, except variant 2,
  // which does the reverse: it collects when inactive and follows when active. Active companions
  // of other variants go on to the switch.
  if (world_services().companion_contact_flag()) {
    if (c->variant == 2) {
      if (c->active) companion_follow_owner(c, dt);
      else companion_collect(c, dt);
      return;
    }
    if (!c->active) {
      companion_follow_owner(c, dt);
      return;
    }
  }
  // The cast turns a negative variant into a large number, which lands in the default and leaves
  // the motion alone.
  switch (uint32_t(c->variant)) {
    case 0:
    case 1:
    case 3: companion_follow_owner(c, dt); break;
    case 2: companion_collect(c, dt); break;
    case 4: companion_orbit(c, dt); break;
    case 5:
      companion_guard(c, dt, c->guard_range, c->guard_scan_half_size, c->guard_contact_margin,
                      c->guard_acceleration);
      break;
    default: break;
  }
}

void companion_follow_owner(Companion* c, float dt) {
  if (!c->owner) return;
  Vec4 d = v4_sub(c->owner->position, c->position);
  // Normalising in place yields the old length too, so d is a pure direction below and the gains
  // set the size of the pull.
  const float distance = vec4_normalize(&d);
  c->wander_timer -= dt;
  if (!companion_line_blocked(c, &c->owner->position)) {
    c->owner_out_of_sight = 0;
    // Adding a gain and then damping caps the speed. With a steady direction the far band tends to
    // 4 * 0.9 / (1 - 0.9) = 36 per call, and the near band to 1.5 * 0.95 / 0.05 = 28.5. Within 12
    // there is no pull, just the occasional kick.
    if (distance > cc::kFarBand) {
      c->velocity = v4_mul(v4_add(c->velocity, v4_mul(d, cc::kFarGain)), cc::kFarDamping);
    } else if (distance > cc::kNearBand) {
      c->velocity = v4_mul(v4_add(c->velocity, v4_mul(d, cc::kNearGain)), cc::kNearDamping);
    } else if (c->wander_timer < 0.0f) {
      wander(c);
    }
  } else {
    // With the line blocked there is no pull towards the owner; the companion drifts on its
    // velocity and random kicks until the line clears.
    c->owner_out_of_sight = 1;
    if (c->wander_timer < 0.0f) wander(c);
  }
  c->spin_angle += cc::kSpinStep;
}

void companion_collect(Companion* c, float dt) {
  WorldObject* target = loose_object_nearest(c);
  if (!target || companion_line_blocked(c, &target->position)) {
    companion_follow_owner(c, dt);
    return;
  }
  const Vec4 d = v4_sub(target->position, c->position);
  const float distance = v4_length(d);
  // The flag holds what the last follow step left, as nothing in this branch refreshes it. If the
  // owner was hidden then, the target is chased at whatever distance it lies.
  if (distance < c->collect_range || c->owner_out_of_sight == 1) {
    Vec4 u;
    vec4_normalize_to(&u, &d);
    c->velocity = v4_add(c->velocity, v4_mul(u, c->collect_acceleration));
    if (c->collect_touch_distance > distance) loose_object_touch(target, c->owner);
    c->velocity = v4_mul(c->velocity, cc::kSettleDamping);
    return;
  }
  companion_follow_owner(c, dt);
}

void companion_orbit(Companion* c, float dt) {
  if (!c->owner) return;
  Vec4 u = v4_sub(c->position, c->owner->position);
  vec4_normalize(&u);
  // The latch makes a lasting contact count once: the request is cleared below on each step, and
  // if it is raised again before the next one, the speed keeps its sign. A step without a request
  // releases the latch.
  if (c->orbit_reverse_request == 0) {
    c->orbit_reverse_latch = 0;
  } else if (c->orbit_reverse_latch == 0) {
    c->orbit_speed = -c->orbit_speed;
    c->orbit_reverse_blend = 1.0f;
    c->orbit_reverse_latch = 1;
  }
  c->orbit_reverse_request = 0;
  const Vec4 n = companion_normal_at(c, &c->owner->position);
  // A reversal starts at half speed and eases back to full. With orbit_speed flipped from 2 to -2
  // and dt 0.1, the first angle is 0.1 * -2 * (1 - 1 * 0.5) = -0.1, and it reaches -0.2 once the
  // blend has run down to 0.
  const float angle = dt * c->orbit_speed * (1.0f - c->orbit_reverse_blend * cc::kWanderPeriod);
  const Vec4 turned = rotated(u, n, angle);
  c->position = v4_add(c->owner->position, v4_mul(turned, c->orbit_radius));
  const float blend = c->orbit_reverse_blend - dt * cc::kWanderPeriod;
  c->orbit_reverse_blend = blend > 0.0f ? blend : 0.0f;
  c->spin_angle -= angle;
  c->velocity = c->owner->velocity;
  companion_box_scan(c, c->position, cc::kOrbitScanMargin + c->radius, cc::kOrbitMask, [&](Entity* e) {
    const float contact = c->orbit_contact_margin + e->radius;
    const Vec4 d = v4_sub(e->position, c->position);
    // Squared lengths are compared to spare a root. Returning true afterwards keeps the scan
    // going, so one step can hit several entities.
    if (v4_dot(d, d) <= contact * contact) hit_entity(c, e, cc::kMoveHitKind);
    return true;
  });
}

void companion_guard(Companion* c, float dt, float range, float scan_half_size, float contact_margin,
                     float acceleration) {
  if (!c->owner) return;
  Vec4 d = v4_sub(c->owner->position, c->position);
  const float distance = vec4_normalize(&d);
  float best = cc::kGuardSearchBound;
  bool found = false;
  Vec4 candidate{};
  c->guard_timer -= dt;
  // Targets are sought once the cooldown has run out, and then just near the owner or while the
  // owner was last seen hidden. Otherwise found stays false and the step coasts or follows.
  if (c->guard_timer < 0.0f && (distance < range || c->owner_out_of_sight == 1)) {
    companion_box_scan(c, c->position, scan_half_size, cc::kGuardMask, [&](Entity* e) {
      if (companion_line_blocked(c, &e->position)) return true;
      const Vec4 to = v4_sub(e->position, c->position);
      const float d2 = v4_dot(to, to);
      const float contact = e->radius + contact_margin;
      // Outside contact an entity competes to be the nearest target; at or inside it, it is hit.
      // With radius 3 and margin 2 the contact is 5, so a squared distance of 36 is a candidate
      // and 25 is a hit.
      if (contact * contact < d2) {
        const float dist = std::sqrt(d2);
        if (dist < best) {
          best = dist;
          candidate = to;
          found = true;
        }
      } else {
        hit_entity(c, e, cc::kMoveHitKind);
        c->guard_timer = c->guard_cooldown;
      }
      // A hit with a positive cooldown ends the scan, and the same timer then makes this step
      // coast below, even if a candidate was found earlier.
      return !(c->guard_timer > 0.0f);
    });
  }
  if (c->guard_timer > 0.0f) {
    c->velocity = v4_mul(c->velocity, cc::kFarDamping);
  } else if (found) {
    Vec4 u;
    vec4_normalize_to(&u, &candidate);
    c->velocity = v4_mul(v4_add(c->velocity, v4_mul(u, acceleration)), cc::kSettleDamping);
  } else {
    companion_follow_owner(c, dt);
  }
  c->direction = c->velocity;
  const float length = v4_length(c->direction);
  // The threshold keeps a companion at rest from dividing by zero.
  if (length > cc::kHeadingEpsilon) c->direction = v4_mul(c->direction, 1.0f / length);
}

void companion_volley(Companion* c, float dt) {
  if (c->fire_timer > 0.0f) {
    c->fire_timer -= dt;
    return;
  }
  // Targets are taken in grid order, not by distance, with one shot for each visible one. A
  // volley_size of 3 leaves 2, 1 and then 0, which stops the scan. The cooldown starts with a
  // shot, so a scan that finds nobody is repeated on the next call.
  int32_t shots_left = c->volley_size;
  companion_box_scan(c, c->position, c->fire_range, cc::kVolleyMask, [&](Entity* e) {
    if (companion_line_blocked(c, &e->position)) return true;
    Vec4 u = v4_sub(e->position, c->position);
    vec4_normalize(&u);
    const Vec4 still{};
    companion_fire_projectile(c->owner, &c->position, &still, &u, cc::kVolleyShotVariant, 0, cc::kVolleySpeed);
    sound_trigger_at(cc::kVolleySound, &c->position);
    c->fire_timer = c->fire_cooldown;
    shots_left -= 1;
    return shots_left >= 1;
  });
}

// Rows 0 to 2 hold the heading, the side and the surface normal, and row 3 the position. The
// heading is used at the length it has, so direction should already be normalised.
Mat44* companion_world_matrix_build(Mat44* m, Companion* c) {
  const Vec4 n = companion_normal_at(c, &c->position);
  Vec4 r0 = c->direction;
  Vec4 r1 = v4_cross(r0, n);
  vec4_normalize(&r1);
  *m = Mat44{};
  auto store = [&](int row, const Vec4& v) {
    m->m[row][0] = v.x;
    m->m[row][1] = v.y;
    m->m[row][2] = v.z;
    m->m[row][3] = v.w;
  };
  store(0, r0);
  store(1, r1);
  store(2, n);
  store(3, Vec4{0.0f, 0.0f, 0.0f, 1.0f});
  switch (uint32_t(c->variant)) {
    case 0:
    case 1:
    case 2:
    case 3: {
      const Vec4 z{0.0f, 0.0f, 1.0f, 0.0f};
      Mat44 r;
      rotation_from_axis_angle(&r, &z, c->spin_angle);
      // The product is written into m, so its old contents are copied out first to serve as an
      // input.
      Mat44 frame = *m;
      matrix_multiply(m, &r, &frame);
      break;
    }
    case 4:
      // An orbiter faces its owner instead of its heading, so the first two rows are rebuilt.
      if (c->owner) {
        r0 = v4_sub(c->owner->position, c->position);
        vec4_normalize(&r0);
        r1 = v4_cross(r0, n);
        vec4_normalize(&r1);
        store(0, r0);
        store(1, r1);
        store(2, n);
      }
      break;
    default: break;
  }
  store(3, c->position);
  return m;
}

Mat44* Companion::compute_matrix(Mat44* result) { return companion_world_matrix_build(result, this); }

void companion_bounce(Companion* c, const Vec4* contact) {
  const float s = v4_dot(c->velocity, *contact);
  // Only motion against the contact normal is reflected, and the normal must have unit length.
  // Velocity (3, -4, 0) on normal (0, 1, 0) gives s = -4 and becomes (3, 4, 0).
  if (s < 0.0f) c->velocity = v4_sub(c->velocity, v4_mul(*contact, s * cc::kReflectFactor));
  c->orbit_reverse_request = 1;
}

void Companion::on_contact(const Vec4* contact) { companion_bounce(this, contact); }

void companion_return_to_owner(Companion* c) {
  // An orbiter is left out because companion_orbit places it around the owner anyway.
  if (c->variant == 4 || !c->owner) return;
  Vec4 r;
  random_vector(&r, &game_random(), cc::kReturnScatter);
  c->position = v4_add(c->owner->position, r);
  c->owner_out_of_sight = 0;
}

void Companion::timer_step(float dt) {
  // An inactive companion's timers stand still, the volley's fire_timer included, as
  // companion_volley is what counts it down.
  if (!active) return;
  tick_timer -= dt;
  if (variant == 3) companion_volley(this, dt);
}

void Companion::direction_normalize() { vec4_normalize(&direction); }

void companion_fire_with_owner(Companion* c, const Vec4* direction) {
  if (c->stunned || !c->active) return;
  // The secondary is called before this companion's own timer and variant are checked, so it can
  // fire when this one cannot. Being stunned or inactive stops both.
  if (c->secondary) companion_fire_with_owner(c->secondary, direction);
  if (!(c->tick_timer < 0.0f)) return;
  if (c->variant != 0 && c->variant != 1) return;
  const Vec4 d = c->variant == 1 ? v4_mul(*direction, -1.0f) : *direction;
  const Vec4 n = companion_normal_at(c, &c->position);
  const float a = c->volley_spread * cc::kFanUnit;
  struct Shot {
    float angle;
    int32_t option;
    bool centre;
  };
  auto fire = [&](const Shot& s) {
    // The fan turns about the surface normal, so the shots spread along the surface. A zero angle,
    // which a zero spread also gives, uses the direction as it is.
    const Vec4 v = s.angle == 0.0f ? d : rotated(d, n, s.angle);
    companion_fire_projectile(c->owner, &c->position, &c->velocity, &v, 0, s.option,
                              s.centre ? cc::kCentreScale : cc::kSideScale);
  };
  switch (c->volley_count) {
    case 1: fire({0.0f, 0, true}); break;
    case 2:
      fire({-a, 0, false});
      fire({a, 0, false});
      break;
    case 3:
      fire({-a, 0, false});
      fire({0.0f, 1, true});
      fire({a, 0, false});
      break;
    case 4:
      fire({-a, 0, false});
      fire({cc::kFanSecond * a, 0, false});
      fire({a, 0, false});
      fire({cc::kFanUnit * a, 0, false});
      break;
    case 5:
      fire({-a, 0, false});
      fire({cc::kFanSecond * a, 0, false});
      fire({0.0f, 0, true});
      fire({a, 0, false});
      fire({cc::kFanUnit * a, 0, false});
      break;
    default: break;
  }
  // The sound and the restarted interval follow whatever the count was, even one outside 1 to 5
  // that fires no shot.
  sound_trigger_at(cc::kFireSound, &c->position);
  c->tick_timer = c->volley_interval;
}

}  // namespace vantor

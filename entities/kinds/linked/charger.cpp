/*
 * Runs an object that aims, charges and recovers in turn: charge_mode picks the branch of update,
 * and charge_mode_time is the timer of whichever mode is on. on_contact and hit also change the
 * velocity, and on_contact can end a charge early. hit passes a record on to kill or deflects the
 * push, setting the steer_lock and hit_flash that update runs down. The list, the outline and the
 * deflection sound clock are shared by all instances.
 */
#include "entities/kinds/linked/charger.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/threads/timer.h"
#include "render/batches/shape_outline.h"
#include "render/math/render_math.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

// Starts far in the past, so the first deflection passes the kChargerSoundGap test in hit.
double kind6_deflect_sound_time = -1.0e9;
uint8_t kind6_outline_built = 0;

OwningObjectList& kind6_list() {
  static OwningObjectList list;
  return list;
}

void kind6_list_clear() { owning_list_clear(&kind6_list()); }

namespace {

float kind6_outline[kc::kChargerOutlinePoints][3] = {};

// The x of the point in the object's frame, flattened and normalised with w.
float frame_x(const Mat44& world, const Vec4& point) {
  Mat44 inverse;
  matrix_invert_rigid(&inverse, &world);
  Vec4 local;
  vec4_transform_mat4(&local, &point, &inverse);
  local.z = 0.0f;
  // Because w stays in the length, nearness lowers the result: a local (0.5, 0, z, 1) gives 0.5 /
  // 1.118 = 0.447, while (10, 0, z, 1) gives 0.995.
  vec4_normalize(&local);
  return local.x;
}

Vec4 turned_about(const Vec4& v, const Vec4& n, float angle) {
  Mat44 r;
  rotation_from_axis_angle(&r, &n, angle);
  Vec4 out;
  vec4_transform_mat4(&out, &v, &r);
  return out;
}

Vec4 unit_of(const Vec4& v) {
  Vec4 out;
  vec4_normalize_to(&out, &v);
  return out;
}

}  // namespace

EntityKind6::EntityKind6(const Vec4* at) : Entity(at, kc::kChargerType, kc::kChargerDataName) {
  object_list_append(&kind6_list(), &kind6_node);
  flags |= kc::kChargerFlags;
  colour_set(colour, kc::kChargerColour);
  radius = kc::kChargerRadius;
  direction = kind_turned(this, direction, kc::kChargerTurnRange * kind_signed_draw());
  // A draw of 0.5 makes the wait 1.5 times kChargerAimBase; the spread keeps chargers made
  // together from charging in step.
  aim_delay = kc::kChargerAimBase * (1.0f + kind_unit_draw());
  if (!kind6_outline_built) {
    kind6_outline_built = 1;
    for (int i = 0; i < 34; ++i)
      for (int j = 0; j < 3; ++j) kind6_outline[i][j] = kc::kChargerSourceOutline[i][j] * kc::kChargerOutlineScale;
  }
  if (!definition) {
    outline_point_count = kc::kChargerOutlinePoints;
    outline_points = kind6_outline;
  } else {
    scale_x = scale_y = scale_z = kc::kChargerShapeScale;
  }
  entity_activate_kind(this);
}

EntityKind6* entity_kind6_setup(void* storage, const Vec4* position) { return new (storage) EntityKind6(position); }

// The node lives inside the object, so it must leave kind6_list before the memory goes.
EntityKind6::~EntityKind6() { object_list_unlink(&kind6_node); }

void EntityKind6::update() {
  const float dt = kind_step();
  const WorldObject* target = entity_find_linked_target(this);
  hit_flash = std::max(hit_flash - kc::kChargerFlashDecay, 0.0f);
  steer_lock = std::max(steer_lock - dt, 0.0f);
  if (charge_mode == 2) {
    charge_mode_time += dt;
    if (charge_mode_time > 1.0f) {
      charge_mode_time = 0.0f;
      charge_mode = 0;
      aim_delay = kc::kChargerAimBase + random_float_upto(&game_random(), kc::kChargerAimBase);
    }
  } else if (charge_mode == 0 && target) {
    const Vec4 n = kind_field_normal(this, &position);
    const Vec4 to = v4_sub(target->position, position);
    const Vec4 side = v4_cross(direction, n);
    const float a = vec_angle_and_side(&to, &direction, &side);
    const float turn = std::clamp(kc::kChargerAimGain * a, kc::kChargerAimTurnMin, kc::kChargerAimTurnMax);
    direction = turned_about(direction, n, turn);
    const float c = frame_x(local_matrix, target->position);
    // Either test counts as aimed: the angle measured before this update's turn, or the x taken
    // from local_matrix. Off aim the timer runs down instead of being cleared, so a short slip
    // costs little.
    if (std::fabs(a) < kc::kChargerAimCone || c > kc::kChargerAimCosine) {
      charge_mode_time += dt;
      if (charge_mode_time > aim_delay) {
        sound_trigger_at(kc::kChargerChargeSound, &position);
        charge_mode_time = 0.0f;
        charge_mode = 1;
      }
    } else {
      charge_mode_time = std::max(charge_mode_time - dt, 0.0f);
    }
  }
  // A separate if, not an else: when aiming has just set mode 1, the charge steers and thrusts in
  // the same update. With no target, neither aiming nor charging runs and the charger coasts under
  // damping.
  if (charge_mode == 1 && target) {
    Vec4 p;
    intercept_point(&p, &position, &velocity, &target->position, &target->velocity, kc::kChargerLeadSpeed, 1.0f);
    const Vec4 n = kind_field_normal(this, &position);
    const Vec4 to = v4_sub(p, position);
    const Vec4 side = v4_cross(direction, n);
    const float a = vec_angle_and_side(&to, &direction, &side);
    if (!(steer_lock > 0.0f))
      direction = turned_about(direction, n, std::clamp(a, kc::kChargerTurnMin, kc::kChargerTurnMax));
    // Time gathers while the meeting point is more than 1.0 off the heading and runs back
    // otherwise, so a brief overshoot does not end the charge. The limit, kChargerAimGain, also
    // scales the aiming turn and the blend in hit.
    if (std::fabs(a) > 1.0f) {
      charge_mode_time += dt;
      if (charge_mode_time > kc::kChargerAimGain) {
        charge_mode_time = 0.0f;
        charge_mode = 2;
      }
    } else {
      charge_mode_time = std::max(charge_mode_time - dt, 0.0f);
    }
    velocity = v4_add(velocity, v4_mul(direction, kc::kChargerThrust));
  }
  velocity = v4_mul(velocity, kc::kChargerDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind6::on_contact(const Vec4* n) {
  const float d = v4_dot(velocity, *n);
  // Only motion against the normal counts; a charger already leaving the surface is neither
  // bounced nor sent into recovery.
  if (!(d < 0.0f)) return;
  if (charge_mode == 1 && v4_dot(direction, *n) < kc::kChargerHeadOn) {
    charge_mode = 2;
    charge_mode_time = 0.0f;
  }
  velocity = v4_sub(velocity, v4_mul(*n, kc::kBounceFactor * d));
}

// A kind-1 hit with a source is deflected in two cases: the source's frame x reaches
// kChargerFrontCosine, or its velocity does not oppose the facing turned by kChargerDeflectAngle.
// A record without a source must leave first, since the code below reads the source.
void EntityKind6::hit(const HitRecord* r) {
  const Vec4 n = kind_field_normal(this, &position);
  if (r->kind != 1 || !r->source) {
    kill(r);
    return;
  }
  const WorldObject* s = r->source;
  Mat44 world;
  compute_matrix(&world);
  const float c = frame_x(world, s->position);
  const Vec4 u = unit_of(s->velocity);
  if (c < kc::kChargerFrontCosine) {
    const Vec4 g = turned_about(direction, n, kc::kChargerDeflectAngle);
    if (v4_dot(g, u) < 0.0f) {
      kill(r);
      return;
    }
  }
  // The deflection.
  Mat44 rot;
  rotation_from_axis_angle(&rot, &n, kc::kChargerDeflectAngle);
  Vec4 away = unit_of(v4_sub(position, s->position)), turned_away;
  vec4_transform_mat4(&turned_away, &away, &rot);
  const float t = v4_dot(turned_away, u);
  const float k = t > 0.0f ? kc::kChargerSideFactor : 1.0f;
  Vec4 w;
  vec4_transform_mat4(&w, &s->velocity, &rot);
  // Blends the source's velocity toward its turned, k-scaled copy by kChargerAimGain * |t|; at t =
  // 0 the source's own velocity is used unturned.
  const Vec4 mix = v4_add(s->velocity, v4_mul(v4_sub(v4_mul(w, k), s->velocity), kc::kChargerAimGain * std::fabs(t)));
  velocity = v4_add(velocity, v4_mul(mix, kc::kChargerAimTurnMax));
  steer_lock = kc::kChargerSteerLock;
  if (const WorldObject* target = entity_find_linked_target(this)) {
    Vec4 p;
    intercept_point(&p, &position, &velocity, &target->position, &target->velocity, kc::kChargerLeadSpeed, 1.0f);
    const Vec4 to = v4_sub(p, position);
    const Vec4 side = v4_cross(direction, n);
    const float a = vec_angle_and_side(&to, &direction, &side);
    // The limit is the opposite of the one update would clamp a large angle to, and it shrinks
    // with the angle: a = 0 uses all of kChargerTurnMin, a = 1 half of it.
    const float turn = (a >= 0.0f ? kc::kChargerTurnMin : kc::kChargerTurnMax) / (std::fabs(a) + 1.0f);
    direction = turned_about(direction, n, turn);
  }
  hit_flash = 1.0f;
  const double now = clock_seconds_since_start();
  // One clock serves all chargers, so a crowd deflected at once gives one sound per gap.
  if (now - kind6_deflect_sound_time >= kc::kChargerSoundGap) {
    sound_trigger_at(kc::kChargerDeflectSound, &position);
    kind6_deflect_sound_time = now;
  }
}

void EntityKind6::kill(const HitRecord* record) {
  const Vec4 a = v4_from(kc::kChargerBurstColourA), b = v4_from(kc::kChargerBurstColourB);
  world_services().effect_burst_two_colour(&position, kc::kChargerBurstCount, &a, &b, kc::kChargerBurstScale);
  entity_kill(this, record, 0);
}

void EntityKind6::on_spawn_complete() { kind_sound_at_position(this, kc::kChargerSound); }

void EntityKind6::prepare_draw(const Mat44* transform) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  if (flags & kSpawning) {
    static const PulseDraw rings{kc::kChargerRingRate, kc::kPulsePeriod, kc::kMirror,
                                 kc::kChargerRingFloor, kc::kChargerRingSlope, kc::kChargerRingBase};
    entity_pulse_draw(transform, shape, Vec4{1.0f, 1.0f, 1.0f, 1.0f}, spawn_time, rings);
    return;
  }
  // At hit_flash 1 the first part is drawn at 1 + kChargerRingRate and the second at 2.0; at 0
  // both are drawn at plain 1.0.
  const float k = std::fma(hit_flash, kc::kChargerRingRate, 1.0f);
  const Vec4 first{k, k, k, 1.0f};
  line_part_submit(transform, shape, &first, 0);
  const float j = 1.0f + hit_flash;
  const Vec4 second{j, j, j, 1.0f};
  line_part_submit(transform, shape, &second, 1);
}

}  // namespace vantor

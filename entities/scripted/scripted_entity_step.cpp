// The scripted entity's steps: charge level, common step work, movement,
// the per-step update, the hit handler and the dying step.
#include <cmath>
#include <new>

#include "core/bases/entity_script_bridge.h"
#include "core/bases/shaped_kind.h"
#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/hit_wave/hit_wave.h"
#include "core/bases/object_definition.h"
#include "core/bases/shaped_kind.h"
#include "entities/kinds/kind_common.h"
#include "entities/scripted/constants.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/scripted/scripted_services.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "platform/threads/timer.h"
#include "render/api/effect_objects.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace sc = scripted_constants;

namespace {

float step_length() { return world_services().step_length(); }

// Falls back to straight up, (0, 0, 1, 0), when there is no play field, so callers can cross with
// the result without testing for one.
Vec4 surface_normal_at(ScriptedEntity* e) {
  Vec4 n{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&n, &e->position, &e->surface_index);
  return n;
}

void set_radius(ScriptedEntity* e, float r, float copy) {
  e->radius = r;
  e->radius_copy = copy;
}

}  // namespace

// Spawning raises the level with charge_time, capped at 1; otherwise it drains by the step length.
// Both ends are then replaced by the constants: at a step of 0.25, a charge_time of 0.9 becomes
// 1.15, the level is capped at 1 and kChargeHigh is stored. charge_time is not reset here.
void scripted_charge_step(ScriptedEntity* e) {
  const float step = step_length();
  if (e->spawning) {
    e->charge_time += step;
    e->charge_level = e->charge_time < 1.0f ? e->charge_time : 1.0f;
  } else if (e->charge_level > 0.0f) {
    e->charge_level -= step;
  }
  if (e->charge_level <= 0.0f) e->charge_level = float(sc::kChargeLow);
  else if (e->charge_level >= 1.0f) e->charge_level = float(sc::kChargeHigh);
  if (e->marker_child) e->marker_child->part_visible = e->charge_level > sc::kMarkerThreshold ? 1 : 0;
}

void ScriptedEntity::begin_spawning() {
  spawning = 1;
  set_radius(this, sc::kSpawningRadius, sc::kSpawningRadius);
}

// Undoes begin_spawning's radii, but the radius depends on in_run, so that flag must be settled
// before the call.
void ScriptedEntity::end_spawning() {
  radius = in_run ? sc::kRunRadius : sc::kLoneRadius;
  spawning = 0;
  radius_copy = sc::kCopyRadius;
}

// A hit during spawn_timer is not reported and at most makes a sound, yet it still reaches the
// kill test below. A null record counts as kind 0.
void ScriptedEntity::hit(const HitRecord* record) {
  if (!shared_state) return;
  ScriptedEntityServices& g = scripted_entity_services();
  const uint32_t value = record ? record->kind : 0;
  const double now = clock_seconds_since_start();
  if (!(spawn_timer > 0.0f)) {
    if (in_run) {
      CallMessageInt call;
      call_message_make_int(&call, shared_state, static_cast<Destructible*>(this), &scripted_flow_hit);
      (void)remote_call1_send(&call, value);
    } else {
      g.flow_send_hit(value);
    }
  }
  if (spawn_timer > 0.0f) {
    if (clock_seconds_since_start() - sc::kSoundStampA <= sc::kSoundWindow)
      sound_trigger_at(sc::kSoundHitEarly, &position);
    else if (now - sc::kSoundStampB <= sc::kSoundWindow)
      sound_trigger_at(sc::kSoundHitLate, &position);
  }
  // Under the single-record rule a hit is only reported or sounded; it neither kills nor changes
  // finishing_source.
  if (g.single_record()) return;
  if (stage_strength < 0 && stages_left <= 0 && in_run) kill(record);
  // The one credited with the hit is credited with the kill.
  if (finishing && record) finishing_source = record->owner;
}

// Runs both for an entity moved here and for one following a shared position, so the bank, spawn
// countdown and glow advance in either case.
void scripted_step_common(ScriptedEntity* e) {
  ScriptedEntityServices& g = scripted_entity_services();
  const float step = step_length();
  if (scripted_behaviour_has(e, sc::kStepHook)) scripted_call_hook(e, sc::kStepHook);
  // counter_b counts updates, not seconds: a value of 3 shows the flash colour for three updates,
  // then the stage colour returns.
  if (e->counter_b == 0) {
    v4_store(e->colour, e->stage_colour);
  } else {
    colour_set(e->colour, sc::kFlashColour);
    e->counter_b -= 1;
  }
  if (!e->in_run) {
    float unused = 0.0f;
    if (!g.time_bank_override(&unused) && e->time_bank_inflow > 0.0f) {
      // The last portion is cut to what is left, so the bank gains exactly the inflow. With 0.5
      // waiting and 0.2 per update, the portions are 0.2, 0.2 and 0.1.
      float f = step * sc::kInflowRate;
      if (f > e->time_bank_inflow) f = e->time_bank_inflow;
      e->time_bank_inflow -= f;
      e->time_bank += f;
    }
    if (e->time_bank > 0.0f) {
      if (g.linked_flag_clear()) e->time_bank -= step;
      // The test sits inside the positive branch, so the wave is made once, on the update that
      // takes the bank below zero, and not again until inflow has made the bank positive. When no
      // storage is given the wave is left out.
      if (e->time_bank < 0.0f) {
        const float rate = step > 0.0f ? sc::kBankOwnedSecond / step : 0.0f;
        if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
          owned_object_init(storage, &e->position, nullptr, sc::kOwnedBankMode, e, sc::kBankOwnedFirst, rate);
      }
    }
    g.time_bank_show(e->time_bank);
  }
  // While a run exists, an entity outside it is held in its spawning state: the timer is set again
  // on each update and the countdown below is skipped. Once run_count drops to zero, the countdown
  // starts from kHoldValue.
  if (!e->in_run && run_count > 0) {
    e->spawning = 1;
    e->radius = sc::kProvisionalRadius;
    e->spawn_timer = sc::kHoldValue;
    e->radius_copy = sc::kProvisionalRadius;
  }
  if (e->spawn_timer > 0.0f && (e->in_run || run_count <= 0)) {
    e->spawn_timer -= step;
    if (e->spawn_timer < 0.0f) {
      g.pulse_add(sc::kPulseAmount);
      sound_trigger_at(sc::kSoundSpawnIn, &e->position);
      e->end_spawning();
    }
  }
  const float fade = step * sc::kFadeRate;
  for (size_t i = 0; i < e->primary_parts.size(); ++i) {
    float& glow = e->primary_parts[i].part_float;
    // Stops at zero, so a glow smaller than one fade step does not turn negative.
    glow = glow >= fade ? glow - fade : 0.0f;
  }
}

void scripted_burst(ScriptedEntity* e, int32_t count, float speed) {
  Vec4 colour;
  world_services().wave_vectors_compute(&colour, &e->position, 0.0f, 0, 1.0f);
  scripted_entity_services().particle_burst(&e->position, count, &colour, speed);
}

// Replaces movement and the common step while finishing is set. Bursts repeat each kBurstPeriod
// until finish_countdown falls below zero, which brings the final burst, the side result and the
// kill.
void scripted_dying_step(ScriptedEntity* e) {
  ScriptedEntityServices& g = scripted_entity_services();
  const float step = step_length();
  e->finish_countdown -= step;
  e->burst_countdown -= step;
  if (!(e->burst_countdown > 0.0f)) {
    e->burst_countdown = sc::kBurstPeriod;
    scripted_burst(e, sc::kSmallBurstCount, sc::kFirstBurstSpeed);
    sound_trigger_at(sc::kSoundBurst, &e->position);
  }
  const bool final_burst = e->finish_countdown < 0.0f;
  if (final_burst) {
    scripted_burst(e, sc::kFinalBurstCount, sc::kSecondBurstSpeed);
    sound_trigger_at(sc::kSoundFinalBurst, &e->position);
    // The last section's breakable parts go with the final burst.
    if (const ObjectDefinition* d = e->definition; d && !d->sections.empty()) {
      scripted_launch_parts(e, d->sections.back().launch_names);
      Mat44 frame = e->local_matrix;
      const Vec4 third = v4_from(e->local_matrix.m[2]);
      effect_object_spawn(sc::kStageEffect, &frame, &third);
    }
    g.flow_mark_side_result();
    // The finishing hit's source may have gone while the entity was dying:
    // credit it only while it still lives.
    WorldObject* source = world_object_listed(e->finishing_source) ? e->finishing_source : nullptr;
    // The record is made even when the source is gone; it then carries null in both places.
    const HitRecord record{source, source, sc::kDyingHitKind, sc::kDyingHitFlags};
    entity_kill_default(e, &record);
  }
  e->marker_clock += step;
  if (e->marker_clock >= sc::kMarkerPeriod) {
    g.slot_item_post(5, &e->position, 0, 0);
    e->marker_clock = 0.0f;
  }
}

// The first mode set wins, in the order chase, point, path; with none set the velocity is left
// alone. current_stage must be a valid index into stages. Speed is added per update, not scaled by
// the step length, and damping limits it: adding 1 with a damping of 0.9 settles at 0.9 / (1 -
// 0.9) = 9.
void scripted_move_step(ScriptedEntity* e) {
  ScriptedStage& s = e->stages[e->current_stage];
  // Leaves the unit direction to p in d and returns the distance, which the arrival tests compare.
  auto approach = [&](const Vec4& p, Vec4* d) {
    *d = v4_sub(p, e->position);
    return vec4_normalize(d);
  };
  auto damp = [&] { e->velocity = v4_mul(e->velocity, sc::kDamping); };
  Vec4 d;
  if (s.chase_target) {
    WorldObject* target = scripted_entity_services().single_record() ? scripted_next_team_target(e)
                                                                      : entity_find_linked_target(e);
    // Leaves before the damping, so an entity without a target keeps its velocity.
    if (!target) return;
    const float l = approach(target->position, &d);
    if (l > sc::kChaseStop) {
      e->velocity = v4_add(e->velocity, v4_mul(d, s.speed));
      // Close to the target the heading is left as it was; only the velocity still follows the
      // target.
      if (l > sc::kRadiusFactor * target->radius) {
        const Vec4 n = surface_normal_at(e);
        Vec4 side = v4_cross(e->direction, n);
        vec4_normalize(&side);
        Vec4 fwd = v4_cross(n, side);
        vec4_normalize(&fwd);
        // The frame's rows are forward, side and surface normal, which carries reference_direction
        // onto the surface the entity stands on.
        Mat44 m;
        v4_store(m.m[0], fwd);
        v4_store(m.m[1], side);
        v4_store(m.m[2], n);
        const float last[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        colour_set(m.m[3], last);
        Vec4 r;
        vec4_transform_mat4(&r, &e->reference_direction, &m);
        const Vec4 c = v4_cross(r, n);
        const float a = vec4_dot(d, r);
        const float b = d.x * c.x + d.y * c.y + d.z * c.z;
        // Rebuilds d from its parts along r and c, dropping what points along the normal. With n =
        // (0, 0, 1), r = (1, 0, 0) and d = (0.6, 0, 0.8), c is (0, -1, 0), a is 0.6 and b is 0, so
        // q normalises to (1, 0, 0).
        Vec4 q = v4_add(v4_mul(r, a), v4_mul(c, b));
        q.w = a * r.w;
        vec4_normalize(&q);
        e->target_heading = vec_angle_and_side(&q, &r, &c);
      }
    } else {
      e->velocity = Vec4{};
    }
    damp();
  } else if (s.seek_point) {
    const float l = approach(s.target_point, &d);
    e->velocity = l > sc::kPointArrival ? v4_add(e->velocity, v4_mul(d, s.speed)) : Vec4{};
    damp();
  } else if (s.follow_path) {
    // The index stays within both the announced count and the points stored.
    const int32_t stored = int32_t(s.path.size());
    if (stored == 0) return;
    if (s.path_index < 0 || s.path_index >= stored) s.path_index = 0;
    const float l = approach(s.path[size_t(s.path_index)], &d);
    if (l > sc::kPathArrival) {
      e->velocity = v4_add(e->velocity, v4_mul(d, s.speed));
    } else {
      s.path_index += 1;
      // Wraps at the smaller limit: a path_count of 3 with 5 points stored visits 0, 1, 2, 0,
      // while a path_count of 8 wraps after index 4. The unsigned comparison turns a negative
      // count into a huge one, leaving the stored size as the limit.
      if (uint32_t(s.path_index) >= uint32_t(s.path_count) || s.path_index >= stored) s.path_index = 0;
    }
    damp();
  }
}

// Charge and heading advance first, whichever branch follows. Then one of three paths runs:
// following a shared position, dying, or moving locally and publishing the new position.
void scripted_entity_update(ScriptedEntity* e) {
  ScriptedEntityServices& g = scripted_entity_services();
  scripted_charge_step(e);
  e->spin_angle = e->spin_angle + e->spin_rate;
  float h = e->heading;
  const float t = e->target_heading;
  // Shifts h by a span so that smoothing takes the short way round. With a span of 6.28 and a
  // threshold below 3, h = -3.0 and t = 3.0 give h = 3.28, a turn of 0.28 instead of 6.0.
  if (h < -sc::kWrapThreshold && !(sc::kHeadingLow > h) && t > sc::kWrapThreshold) h = h + sc::kTurnSpan;
  else if (h > sc::kWrapThreshold && !(h > sc::kHeadingHigh) && t < -sc::kWrapThreshold) h = h - sc::kTurnSpan;
  e->heading = h + (t - h) * sc::kSmoothing;
  if (e->shared_state && g.online_running()) {
    if (object_primary_call8(e->shared_state) == 0 && object_value_or_override(e->shared_state) == -1)
      e->notify_pending = 1;
    if (e->notify_pending) {
      object_primary_call1(e->shared_state);
      e->notify_pending = 0;
    }
    if (!object_flag_bit11(e->shared_state)) {
      scripted_step_common(e);
      // A w of 1 marks a position that has been published, as the end of this function does. The
      // gap closes by a fixed share per update: at 0.1, a gap of 10 becomes 9, then 8.1.
      if (e->shared_position.w == 1.0f) {
        const float k = sc::kSmoothing;
        e->position.x = e->position.x + (e->shared_position.x - e->position.x) * k;
        e->position.y = e->position.y + (e->shared_position.y - e->position.y) * k;
        e->position.z = e->position.z + (e->shared_position.z - e->position.z) * k;
        e->position.w = 1.0f;
      }
      return;
    }
  }
  if (e->finishing) {
    scripted_dying_step(e);
    return;
  }
  scripted_move_step(e);
  // Must come after the move step, which may just have added speed, and before the query job is
  // given the entity.
  if (e->halted) e->velocity = Vec4{};
  entity_grid_query_job(e, e->radius * sc::kRadiusFactor, g.query_override() ? sc::kOverrideQueryFactor : 1.0f);
  scripted_step_common(e);
  if (ShapedKind* field = world_services().play_field_shape())
    field->make_tangent(&e->position, &e->field_point, &e->surface_index);
  // Happens once per entity, on the first update reaching here unless bit 0x10 is set while
  // 0x40000 is clear.
  if (!e->arrival_sounded && (e->flags & 0x40010u) != 0x10u) {
    e->arrival_sounded = 1;
    sound_trigger_at(sc::kSoundStage, &e->position);
    g.slot_item_post(3, &e->position, 1, 0);
  }
  // Copied after the common step, so timer holds this update's bank.
  e->timer = e->time_bank;
  g.effect_point_set(&e->position);
  e->shared_position = Vec4{e->position.x, e->position.y, e->position.z, 1.0f};
}

void ScriptedEntity::update() { scripted_entity_update(this); }

// Acts only when the velocity points into the surface. For v = (3, -4, 0, 0) and n = (0, 1, 0, 0)
// the dot product is -4: a factor of 2 would give (3, 4, 0, 0), a factor of 1 would give (3, 0, 0,
// 0). The normal must have unit length for this to hold.
void ScriptedEntity::on_contact(const Vec4* n) {
  const float d = vec4_dot(velocity, *n);
  if (!(d < 0.0f)) return;
  const float again = n->w * velocity.w + n->z * velocity.z + n->y * velocity.y + n->x * velocity.x;
  velocity = v4_sub(velocity, v4_mul(*n, again * kind_constants::kBounceFactor));
}

}  // namespace vantor

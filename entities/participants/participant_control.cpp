/*
 * Moves a participant from its pad input. The control step turns the stick into a move vector on
 * the surface, lets the freeze timer override it, then gives a local participant thrust, damping
 * and turning, while any other can ease towards follow_target. last_move_vector carries the
 * previous input over, so that the movement sound changes only on starting or stopping. The small
 * functions handle wall contact, the slot 2 timer and the firing sound.
 */
#include <cmath>
#include <limits>
#include <new>

#include "core/shared/shared_object.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_vectors.h"
#include "entities/world/definition_binding.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "data/records/player_record.h"
#include "platform/maths/vec4_ops.h"
#include "platform/system/user_slot.h"
#include "platform/maths/vector_math.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;

// Refreshed at the end of participant_control_step; its early returns leave the previous value,
// and without a projector it is zero.
Vec4 player_screen_position;
ScreenProjector participant_screen_projector = nullptr;

namespace {

using namespace participant_vectors;

float length3(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float length_sq3(const Vec4& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// The turn of steps 12.1 to 12.4: towards the move vector about the axis.
void turn_towards(Participant* p, const Vec4& m, const Vec4& axis) {
  const Vec4 side = vec4_rotated(p->direction, axis, pc::kAxisTurnAngle);
  const float angle = vec_angle_and_side(&p->direction, &m, &side);
  // heading_angle keeps the whole angle, but the direction turns by a fraction of it. With a
  // fraction of 0.25, 40 degrees left would become 30, then 22.5.
  p->heading_angle = angle;
  p->direction = vec4_rotated(p->direction, axis, angle * pc::kTurnFraction);
}

}  // namespace

void stick_vector_from_axes(Vec4* out, float x, float y, float dead_zone) {
  Vec4 v{x, y, 0.0f, 0.0f};
  const float length = vec4_normalize(&v);
  // A full diagonal (1, 1) has length 1.41 and is brought back to kDriveHigh. Nothing is rescaled
  // past the dead zone: with 0.2, a length of 0.19 gives zero and 0.2 stays 0.2.
  const float magnitude = length >= 1.0f ? pc::kDriveHigh : (length <= 0.0f ? pc::kDriveLow : length);
  if (magnitude < dead_zone) {
    *out = Vec4{};
    return;
  }
  *out = v4_mul(v, magnitude);
}

// The index is not checked here, so callers must compare it with kLayoutRows first.
const uint32_t* control_layout_entry_get(int32_t index) { return pc::kControlLayoutTable[index]; }

void participant_wall_contact(Participant* p, const Vec4* n) {
  const float d = v4_dot(p->velocity, *n);
  // Only the part of the velocity heading into the wall is removed, so the participant slides
  // along it: (3, -2) against normal (0, 1) has d = -2 and becomes (3, 0). The normal must have
  // length one.
  if (d < 0.0f) p->velocity = v4_sub(p->velocity, v4_mul(*n, d));
  if (p->contact_counter <= 0) sound_trigger_at(pc::kWallSound, &p->position);
  p->contact_counter = 2;
}

void participant_slot2_timer_arm(Participant* p) { p->timers.slots[2] = pc::kProtectHold; }

void participant_slot2_timer_arm_sound(Participant* p) {
  participant_slot2_timer_arm(p);
  sound_trigger(pc::kArmSound);
}

void participant_fire_sound(Participant* p) {
  if (object_is_local(&p->shared) && p->colour_number > 0) {
    const int32_t v = participant_services().sound_variant(p->play_entry_index);
    // A variant outside 0 to 3 is silent and does not fall back to the remote sound.
    if (v >= 0 && v <= 3) sound_trigger_at(pc::kFireSoundBase + v, &p->position);
    return;
  }
  sound_trigger_at(pc::kRemoteFireSound, &p->position);
}

uint8_t profile_setting_byte_get(const PlayerRecord* record) {
  return record ? record->u8(rec::auto_aim_option) : 0;
}

void participant_control_step(Participant* p, const PlayerRecord* record, const PlayerRecord*, const Vec4* axis) {
  ParticipantServices& services = participant_services();
  const uint32_t control_layout = record ? record->u32(rec::owner_tag) : 0;
  UserSlotSource* source = user_slot_source();
  const PadSlot* entry = source ? source->get_user_slot_entry(p->user_slot) : nullptr;
  if (!entry) return;
  const float step = world_services().step_length();
  float dz = pc::kDeadZone;
  uint32_t a = 0, b = 1;
  const bool alternate = services.input_mode_flag() != 0;
  if (!alternate) {
    // A saved layout beyond the table's two rows keeps the fixed controls.
    if (entry->reserved == 0 && control_layout < pc::kLayoutRows) {
      const uint32_t* row = control_layout_entry_get(int32_t(control_layout));
      a = row[0];
      b = row[1];
    }
  } else if (control_layout == 4) {
    dz = pc::kDeadZoneLayout4;
  } else if (control_layout == 5 || control_layout == 6) {
    dz = 0.0f;
  }
  const float vb = source->gamepad_control_value(*entry, int(b));
  const float va = source->gamepad_control_value(*entry, int(a));
  Vec4 s;
  stick_vector_from_axes(&s, va, vb, dz);
  // Tested before the overlay check, so input is noted even while the overlay keeps it from moving
  // anything.
  if (s.x != 0.0f || s.y != 0.0f || s.z != 0.0f) services.note_input_seen();

  Vec4 m{};
  if (!services.overlay_active()) {
    const Vec4& r = p->surface_direction;
    const Vec4 f = vec4_rotated(r, *axis, pc::kAxisTurnAngle);
    m = Vec4{-(s.x * r.x + s.y * f.x), -(s.x * r.y + s.y * f.y), -(s.x * r.z + s.y * f.z), 0.0f};
  }
  float& hold = p->timers.slots[2];
  const float held = hold - step;
  hold = held > 0.0f ? held : 0.0f;
  if (hold > pc::kProtectHold) p->protection_time = pc::kProtectHold;
  float& freeze = p->timers.slots[kFreezeTimerSlot];
  if (above_zero(freeze)) {
    p->protection_time = pc::kProtectHold;
    m = Vec4{};
    // When everyone in the list is frozen, this freeze is cut to kProtectHold steps, but only
    // while more than kFreezeCutSteps steps remain.
    bool all = true;
    const OwningObjectList& list = target_list();
    for (ObjectListNode* node = list.next; node->owner; node = node->next)
      if (!above_zero(static_cast<Participant*>(node->owner)->timers.slots[kFreezeTimerSlot])) all = false;
    if (all && freeze > step * pc::kFreezeCutSteps) freeze = step * pc::kProtectHold;
  }

  if (!object_is_local(&p->shared)) {
    // w is 1 once a position has been stored. Each step closes a fraction of the gap: at a rate of
    // 0.2, a gap of 10 becomes 8, then 6.4.
    if (p->follow_target.w == 1.0f)
      p->position = v4_add(p->position, v4_mul(v4_sub(p->follow_target, p->position), p->follow_rate));
  } else {
    if (alternate && (control_layout == 5 || control_layout == 6)) {
      // In these layouts a light push turns and brakes. The return skips damping, distance, sound
      // and screen position.
      if (length_sq3(m) < pc::kMoveThresholdSq) {
        turn_towards(p, m, *axis);
        p->velocity = v4_mul(p->velocity, pc::kTurnBrake);
        return;
      }
      p->heading_angle *= pc::kTurnDecay;
    }
    if (length_sq3(m) > pc::kMoveThresholdSq) {
      float k = above_zero(p->timers.slots[0]) ? pc::kThrustBoosted : pc::kThrust;
      if (above_zero(p->timers.slots[3])) k *= pc::kThrustFactor;
      p->velocity = v4_add(p->velocity, v4_mul(m, k));
      const float length = length3(m);
      p->drive_level = length >= 1.0f ? pc::kDriveHigh : (length <= 0.0f ? pc::kDriveLow : length);
    } else {
      p->drive_level = 0.0f;
    }
    // Damping comes after thrust, so a steady push settles at a top speed: a thrust of 1 with
    // damping 0.9 would tend to 9, as (9 + 1) * 0.9 = 9.
    p->velocity = v4_mul(p->velocity, pc::kDamping);
    const float threshold = p->params_block ? p->params_block[0] : pc::kTurnThresholdDefault;
    if (length_sq3(m) > threshold) {
      turn_towards(p, m, *axis);
      if (above_zero(p->timers.slots[10])) {
        // The trail interval runs only while the participant is turning under a push and slot 10
        // is active.
        p->timers.slots[11] -= step;
        if (p->timers.slots[11] < 0.0f) {
          // A failed allocation skips the object; the interval restarts all the same.
          if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
            owned_object_init(storage, &p->position, p, 0, p, pc::kTrailParamA, pc::kTrailParamB);
          p->timers.slots[11] = pc::kTrailInterval;
        }
      }
    } else {
      p->heading_angle *= pc::kTurnDecay;
    }
    services.travel_distance_add(v4_length(p->velocity) * step);
    p->follow_target = Vec4{p->position.x, p->position.y, p->position.z, 1.0f};
  }

  // A freeze has zeroed m by now, so it counts as stopping here.
  const bool was = v4_length(p->last_move_vector) > pc::kMovingThreshold;
  const bool now = v4_length(m) > pc::kMovingThreshold;
  if (was != now) {
    if (now) {
      if (p->sound_handle.slot < 0) sound_instance_create(&p->sound_handle, pc::kMovementSound);
      sound_instance_restart(p->sound_handle);
    } else {
      sound_command14_post(p->sound_handle, pc::kMovementStillName);
    }
  }
  p->last_move_vector = Vec4{m.x, m.y, m.z, 0.0f};
  if (participant_screen_projector)
    participant_screen_projector(&player_screen_position, &p->position);
  else
    player_screen_position = Vec4{};
}

void participant_after_control(Participant* p) { participant_protection_step(p); }

}  // namespace vantor

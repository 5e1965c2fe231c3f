/*
 * Turns a local participant's stick, or a target picked automatically, into shots. The aim step
 * reads the pad, maps the stick onto the surface, and then holds fire, fires along the stick or
 * fires at a grid target. Both firing routes meet in participant_fire, which checks its gates,
 * spends carried items and sends the shot as a member call. The countdowns at the end also run for
 * participants that are frozen or not local.
 */
#include <cstdint>

#include "core/shared/member_method_families.h"
#include "core/shared/member_methods.h"
#include "core/shared/shared_object.h"
#include "data/records/player_record.h"
#include "entities/companion/companion.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/radius_objects.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "entities/participants/participant_fire_services.h"
#include "entities/participants/participant_services.h"
#include "entities/world_services.h"
#include "platform/maths/vec4_ops.h"
#include "platform/system/user_slot.h"

namespace vantor {

namespace pc = participant_constants;
namespace ec = entity_constants;

namespace {

// The never type loses whatever its flags say, and the always type passes even with excluded flags
// set; the flags decide for the rest.
bool aim_candidate(const WorldObject* o) {
  if (o->type_number == pc::kAimNeverType) return false;
  return o->type_number == pc::kAimAlwaysType || (o->flags & pc::kAimExcludedFlags) == 0;
}

// The nearest candidate of the grid cells around the participant, strictly
// nearer than the search range; the first met wins a tie.
WorldObject* aim_target_search(const Participant* p) {
  if (!entity_grid) return nullptr;
  const float h = pc::kTargetSearchHalf;
  // The mask wraps cell numbers around the grid and needs kGridSide to be a power of two. With a
  // side of 64, cell -1 would become 63 and cell 64 would become 0.
  constexpr int32_t kMask = ec::kGridSide - 1;
  const int32_t c0 = (grid_truncate(p->position.x - h) >> ec::kGridCellShift) & kMask;
  const int32_t c1 = (grid_truncate(p->position.x + h) >> ec::kGridCellShift) & kMask;
  const int32_t r0 = (grid_truncate(p->position.y - h) >> ec::kGridCellShift) & kMask;
  const int32_t r1 = (grid_truncate(p->position.y + h) >> ec::kGridCellShift) & kMask;
  WorldObject* best = nullptr;
  float best_distance = pc::kTargetSearchRangeSq;
  // The loops test for the last cell after visiting it, because a wrapped range can start above
  // its end. On a side of 64, columns 63 to 1 visit 63, 0 and 1, where a plain less-or-equal loop
  // would visit none.
  for (int32_t row = r0;; row = (row + 1) & kMask) {
    for (int32_t column = c0;; column = (column + 1) & kMask) {
      const ObjectListNode& head = entity_grid[row * ec::kGridSide + column].head;
      for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
        WorldObject* o = node->owner;
        if (!o) return best;
        if (!aim_candidate(o)) continue;
        const float d = v4_distance_sq(o->position, p->position);
        if (d < best_distance) {
          best = o;
          best_distance = d;
        }
      }
      if (column == c1) break;
    }
    if (row == r1) break;
  }
  return best;
}

// The last subtraction may go below zero: 0.01 less a step of 0.016 leaves -0.006, which then
// stays. Readers must test for above zero, not for equality.
void run_down(float* countdown, float step) {
  if (*countdown > 0.0f) *countdown -= step;
}

}  // namespace

void participant_fire(Participant* p, const Vec4* aim) {
  ParticipantFireServices& fire = participant_fire_services();
  bool allowed = fire.fire_blocked() != 1;
  if (fire.fire_needs_zone()) allowed = object_find_in_radius(&p->position, p->radius) != 0;
  if (fire.game_mode() == pc::kLimitedShotsMode)
    allowed = allowed && fire.shot_record_present() && fire.shot_gate_count() < fire.shot_gate_limit();
  if (!allowed) return;
  const uint32_t weapon_flags = p->timer_mask;
  if (weapon_flags & pc::kWeaponSpendsItems) {
    int32_t* carried = fire.carried_count(p->player_index);
    const int32_t n = fire.play_carried_available(p->player_index);
    // Team pools can be negative: nothing to spend is not a shot.
    if (n <= 0 || !carried) return;
    // The participant's own items are used first and the shared pool pays the rest. With k = 3 and
    // own = 1, covered is 1, own drops to 0 and the pool loses 2; without a shared pool only the 1
    // is charged.
    const int32_t k = n < pc::kMostItemsPerShot ? n : pc::kMostItemsPerShot;
    const int32_t own = *carried;
    const int32_t covered = k < own ? k : own;
    *carried = own - covered;
    if (fire.play_mode_shared_pool()) {
      if (int32_t* pool = fire.pool_count(p->player_index)) *pool = *pool - k + covered;
    }
  }
  // Gates and spending come before this point, so a refused shot sends nothing. The argument
  // carries position, velocity and aim as they are now, so the receiver need not read them from
  // its own copy.
  MemberCallMessage<WordVectorsFamily> call;
  member_call_message_make<WordVectorsFamily>(&call, &p->shared, static_cast<Destructible*>(p),
                                              member_method_reference<&Participant::participant_fire_spread>());
  WordAndThreeVectors argument;
  argument.word = weapon_flags;
  argument.first = p->position;
  argument.second = p->velocity;
  argument.third = *aim;
  member_call_send<WordVectorsFamily>(&call, argument);
  if (p->timers.slots[pc::kPowerTimerSlot1] > 0.0f || p->timers.slots[pc::kPowerTimerSlot2] > 0.0f)
    fire.power_shot_mark(p->player_index);
}

void participant_aim_step(Participant* p, uint32_t, const PlayerRecord* record, const Vec4* surface_axis) {
  ParticipantServices& services = participant_services();
  ParticipantFireServices& fire = participant_fire_services();
  const float step = world_services().step_length();
  const bool owned = object_is_local(&p->shared);
  if (owned && !(p->timers.slots[kFreezeTimerSlot] > 0.0f)) {
    UserSlotSource* source = user_slot_source();
    const PadSlot* pad = source ? source->get_user_slot_entry(p->user_slot) : nullptr;
    // No pad entry ends the step here, before the countdowns and participant_after_control. Past
    // this line source is known to be non-null too, since pad could only come from it.
    if (!pad) return;
    uint32_t aim_x = pc::kDefaultAimX, aim_y = pc::kDefaultAimY;
    uint32_t control_a = pc::kDefaultControlA, control_b = pc::kDefaultControlB;
    const uint32_t layout = record ? record->u32(rec::owner_tag) : 0;
    // A saved layout beyond the table's rows keeps the defaults.
    if (!services.input_mode_flag() && pad->reserved == 0 && layout < pc::kLayoutRows) {
      const uint32_t* row = control_layout_entry_get(int32_t(layout));
      aim_x = row[2];
      aim_y = row[3];
      control_a = row[4];
      control_b = row[5];
    }
    const float y = source->gamepad_control_value(*pad, int(aim_y));
    const float x = source->gamepad_control_value(*pad, int(aim_x));
    Vec4 stick;
    stick_vector_from_axes(&stick, x, y, pc::kAimDeadZone);
    Vec4 aim{};
    if (!services.overlay_active()) {
      Mat44 rotation;
      rotation_from_axis_angle(&rotation, surface_axis, fire.view_angle());
      Vec4 s;
      vec4_transform_mat4(&s, &p->surface_direction, &rotation);
      // f and s span the aim plane: s is f turned about the surface axis by the view angle. Stick
      // (0, 1) aims along s and stick (1, 0) aims along minus f.
      const Vec4& f = p->surface_direction;
      aim = Vec4{stick.y * s.x - stick.x * f.x, stick.y * s.y - stick.x * f.y, stick.y * s.z - stick.x * f.z,
                 stick.y * s.w - stick.x * f.w};
    }
    p->player_setting_flag = profile_setting_byte_get(record);
    // While the hold timer is above its threshold neither route fires, and the step that takes it
    // below still does not.
    if (p->aim_hold_timer > pc::kAimHoldThreshold) {
      p->aim_hold_timer -= step;
    } else if (aim.x * aim.x + aim.y * aim.y + aim.z * aim.z + aim.w * aim.w > pc::kAimFireThreshold) {
      participant_fire(p, &aim);
      if (p->companion) companion_fire_with_owner(p->companion, &aim);
      p->aim_target = nullptr;
    } else if (p->player_setting_flag) {
      // A target is kept while it is in keep range and not queued, even if another comes nearer;
      // the grid is searched only when there is none.
      WorldObject* target = p->aim_target;
      if (target && ((target->flags & kObjectQueued) ||
                     v4_distance_sq(target->position, p->position) > pc::kTargetKeepRangeSq))
        target = nullptr;
      if (!target) target = aim_target_search(p);
      p->aim_target = target;
      if (target) {
        Vec4 to = v4_sub(target->position, p->position);
        vec4_normalize(&to);
        participant_fire(p, &to);
        if (p->companion) companion_fire_with_owner(p->companion, &to);
      }
    }
    const float value_a = source->gamepad_control_value(*pad, int(control_a));
    const float value_b = source->gamepad_control_value(*pad, int(control_b));
    participant_special_input(p, value_b, value_a);
    const float right_1 = source->gamepad_control_value(*pad, pc::kRightShoulder);
    const float right_2 = source->gamepad_control_value(*pad, pc::kRightShoulder);
    const float left_1 = source->gamepad_control_value(*pad, pc::kLeftShoulder);
    const float left_2 = source->gamepad_control_value(*pad, pc::kLeftShoulder);
    const float left = left_1 > left_2 ? left_1 : left_2;
    const float right = right_1 > right_2 ? right_1 : right_2;
    participant_shoulders(p, left, right);
    (void)source->gamepad_control_value(*pad, int(control_b));
    if (p->timers.slots[pc::kExtraShotWindowSlot] > 0.0f) {
      // Outside the window the clock stands still. It is reset to the full period, not increased
      // by it, so overshoot is dropped: at 0.01, a step of 0.016 fires and the next wait is a
      // whole period.
      p->extra_shot_clock -= step;
      if (p->extra_shot_clock < 0.0f) {
        participant_fire_at_neighbours(p);
        p->extra_shot_clock = pc::kExtraShotPeriod;
      }
    }
    if (services.play_mode_team_pool() && fire.play_mode_shared_pool()) {
      const float m = right > left ? right : left;
      if (m > 0.0f) fire.play_record_bank(-1);
    }
  }
  run_down(&p->timers.slots[pc::kCountdownSlot1], step);
  run_down(&p->timers.slots[pc::kCountdownSlot2], step);
  // Falls towards the threshold, not towards zero, and may end up to one step below it.
  if (p->fire_load > pc::kFireLoadThreshold) p->fire_load -= step;
  participant_after_control(p);
}

}  // namespace vantor

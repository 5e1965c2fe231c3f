/*
 * Makes proximity charges and the movers that lay them. A dropper cycles through moving, standing
 * and laying a charge of variant 1. A charge's own trigger or a hit leads to kind36_detonate,
 * which can start a HitWave to reach the objects around it. The charge itself then ends by queued
 * removal if it triggered itself, by entity_kill if it was hit.
 */
#include "entities/kind_modules/charges.h"

#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kind_modules/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/passes/falloff_slots.h"

namespace vantor {

namespace mc = kind_module_constants;

namespace {

// A neighbour counts when the squared distance is under the squared radius sum (radii 8 and 6:
// under 196) and it is either type 59, whatever its flags, or another object with kObjectTouchA
// and no skip bit. Each cell's walk ends at the node without an owner.
bool overlap_found(Kind36* c) {
  if (!entity_grid) return false;
  bool found = false;
  kind_grid_square(c->position, mc::kChargeScanHalfSize, [&](int32_t row, int32_t col) {
    if (found) return;
    const ObjectListNode& head = entity_grid[row * 32 + col].head;
    for (const ObjectListNode* n = head.next; n->owner && !found; n = n->next) {
      auto* o = static_cast<Entity*>(static_cast<WorldObject*>(n->owner));
      const float r = o->radius + c->radius;
      if (!(v4_distance_sq(o->position, c->position) < r * r)) continue;
      if (o->type_number == mc::kChargeOverlapSpecialType ||
          (!(o->flags & mc::kChargeOverlapSkipMask) && o != c && (o->flags & kObjectTouchA)))
        found = true;
    }
  });
  return found;
}

}  // namespace

Kind36::Kind36(const Vec4* at, uint8_t kind_variant) : Entity(at, mc::kChargeType, mc::kChargeDataName) {
  variant = kind_variant;
  radius = mc::kStandardRadius;
  scale_x = scale_y = scale_z = mc::kChargeScale;
  flags |= mc::kChargeFlags;
  colour_set(colour, mc::kChargeColour);
  velocity = Vec4{};
  triggered = 0;
  detonated = 0;
  turn_angle = 0.0f;
  // Comes last: it reads variant, and the parameter record is applied over the defaults set above.
  kind36_bind_variant(this);
}

Kind36* kind36_init(void* storage, const Vec4* position, uint8_t variant) {
  return new (storage) Kind36(position, variant);
}

void kind36_bind_variant(Kind36* c) {
  const bool near = c->variant != 0;
  object_bind_definition(c, near ? mc::kChargeNearDefinition : mc::kChargeOverlapDefinition);
  world_services().data_handle_find(&c->kind_params, near ? mc::kChargeNearParams : mc::kChargeOverlapParams);
  object_apply_params(c, static_cast<const KindParamRecord*>(data_handle_resolve(c->kind_params)));
}

// The flag goes up before anything else, so a charge that triggers and is then hit before its
// removal bursts once. Without a linked target the burst effect is all that happens; without a
// positive step no wave starts, since the growth rate divides by the step.
void kind36_detonate(Kind36* c) {
  if (c->detonated) return;
  c->detonated = 1;
  WorldServices& services = world_services();
  services.effect_burst_emit(&c->position, mc::kChargeBurstSize, mc::kChargeBurstCount);
  WorldObject* target = entity_find_linked_target(c);
  if (!target) return;
  slot_item_add(mc::kChargeSlotRow, &c->position);
  const float step = services.step_length();
  if (!(step > 0.0f)) return;  // no step: nothing to launch at
  void* storage = world_storage_take(sizeof(HitWave), std::nothrow);
  if (!storage) return;
  // The first constant of each pair is the wave's maximum radius, 40, and the rate is per second.
  // Variant 0 at a step of 0.02 gets 0.5 * 40 / 0.02 = 1000, or 20 units per such step; variant 1
  // gets twice that, its full radius in one step.
  if (c->variant == 0)
    owned_object_init(storage, &c->position, target, mc::kChargeOverlapMode, c, mc::kChargeLaunchSpeedA,
                      mc::kChargeLaunchGainA * mc::kChargeLaunchSpeedA / step);
  else
    owned_object_init(storage, &c->position, target, mc::kChargeNearMode, c, mc::kChargeLaunchSpeedB,
                      (mc::kChargeLaunchSpeedB / step) * mc::kChargeLaunchGainB);
}

void Kind36::update() {
  if (variant == 0) {
    if (overlap_found(this)) triggered = 1;
  } else if (const WorldObject* target = entity_find_linked_target(this)) {
    if (v4_distance_sq(target->position, position) < mc::kChargeTriggerDistanceSq) triggered = 1;
  }
  if (triggered) {
    kind36_detonate(this);
    world_services().entity_queue_removal(this);
  }
}

void Kind36::hit(const HitRecord* record) {
  kind36_detonate(this);
  entity_kill(this, record, 0);
}

void Kind36::update_heading() { direction = kind_turned(this, direction, turn_angle); }

Kind39::Kind39(const Vec4* at) : Entity(at, mc::kChargeDropperType, mc::kChargeDropperDataName) {
  flags |= mc::kChargeDropperFlags;
  radius = mc::kStandardRadius;
  scale_x = scale_y = scale_z = mc::kChargeDropperScale;
  colour_set(colour, mc::kChargeDropperColour);
  if (const WorldObject* target = entity_find_linked_target(this)) {
    const Vec4 d = v4_sub(target->position, *at);
    Vec4 u;
    vec4_normalize_to(&u, &d);
    velocity = v4_mul(u, mc::kChargeDropperLaunchSpeed);
    face_velocity();
  }
  move_timer = mc::kChargeDropperMoveTime;
  stop_timer = mc::kChargeDropperStopTime;
  entity_activate_kind(this);
}

Kind39* kind39_init(void* storage, const Vec4* position) { return new (storage) Kind39(position); }

// Both timers must drop below 0, not just reach it. With a step of 0.25 the dropper moves for
// eight updates, stands from the ninth and lays its charge in the eleventh, since the update that
// ends the move already counts against stop_timer.
void Kind39::update() {
  colour_set(colour, mc::kChargeDropperColour);
  const float step = world_services().step_length();
  move_timer -= step;
  if (!(move_timer < 0.0f)) {
    entity_grid_query_job(this, radius, 1.0f);
    return;
  }
  stop_timer -= step;
  velocity = Vec4{};
  if (!(stop_timer < 0.0f)) return;
  kind36_init(world_storage_take(sizeof(Kind36)), &position, 1);
  move_timer = mc::kChargeDropperMoveTime;
  stop_timer = mc::kChargeDropperStopTime;
  // The new course is a turn from the present heading; the target is consulted only in the
  // constructor.
  const float a = random_float_scaled(&game_random(), 1.0f) * mc::kChargeDropperTurnRange;
  direction = kind_turned(this, direction, a);
  vec4_normalize(&direction);
  velocity = v4_mul(direction, mc::kChargeDropperMoveSpeed);
}

void Kind39::on_contact(const Vec4* normal) {
  entity_reflect_motion(this, normal);
  face_velocity();
}

}  // namespace vantor

/*
 * Ages a scripted participant by one step, steers it round its target when asked, adds its
 * appearance effect once and ends it when its time is up. participant_script_step is the entry
 * point and runs steer only while the services report script steering. The same switch decides the
 * ending: without steering the participant is killed once script_age passes its lifetime, while a
 * steered one is not ended here at any age.
 */
#include "core/bases/shaped_kind.h"
#include "entities/entity/entity_draw.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "platform/maths/vector_math.h"
#include "render/passes/falloff_slots.h"

namespace vantor {

namespace pc = participant_constants;

namespace {

void add_scaled(Vec4* v, const Vec4& u, float k) {
  v->x += u.x * k;
  v->y += u.y * k;
  v->z += u.z * k;
  v->w += u.w * k;
}

void scale(Vec4* v, float k) { *v = v4_mul(*v, k); }

void steer(Participant* p, float step) {
  // The goal is a point kOrbitRadius away from the target, found by turning the
  // target-to-participant direction by kOrbitAngle about the surface normal, or about +z without a
  // play field. As the participant moves the goal moves on too, which leads it round the target
  // instead of into it.
  Vec4 d = v4_sub(p->position, p->script_target);
  vec4_normalize(&d);
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape())
    field->surface_normal_at(&axis, &p->script_target, &p->surface_index);
  Mat44 rotation;
  rotation_from_axis_angle(&rotation, &axis, pc::kOrbitAngle);
  Vec4 r;
  vec4_transform_mat4(&r, &d, &rotation);
  Vec4 u{p->script_target.x + pc::kOrbitRadius * r.x - p->position.x,
         p->script_target.y + pc::kOrbitRadius * r.y - p->position.y,
         p->script_target.z + pc::kOrbitRadius * r.z - p->position.z,
         p->script_target.w + pc::kOrbitRadius * r.w - p->position.w};
  const float dist = vec4_normalize(&u);
  if (dist > pc::kFarDistance) {
    add_scaled(&p->velocity, u, pc::kFarAccel);
    scale(&p->velocity, pc::kFarDamping);
  } else if (dist > pc::kNearDistance) {
    add_scaled(&p->velocity, u, pc::kNearAccel);
    scale(&p->velocity, pc::kNearDamping);
  } else {
    Vec4 wander;
    random_vector(&wander, &game_random(), pc::kWanderScale);
    add_scaled(&p->velocity, wander, 1.0f);
    scale(&p->velocity, pc::kWanderDamping);
  }
  if (p->script_age > pc::kSpinStart && p->script_age < pc::kSpinEnd)
    p->heading_angle += step * pc::kSpinRate;
  else
    p->heading_angle *= pc::kSpinDecay;
  vec4_normalize_to(&p->direction, &p->velocity);
}

}  // namespace

void participant_script_step(Participant* p) {
  ParticipantServices& services = participant_services();
  const float step = world_services().step_length();
  // The age must grow before steer runs, because steer compares it with the spin window.
  p->script_age += step;
  const bool steering = services.script_steering() != 0;
  if (steering) steer(p, step);
  const ParticipantParamLinks* links = services.participant_param_links();
  const auto* effects = links ? static_cast<const ParticipantEffects*>(data_handle_resolve(links->effects)) : nullptr;
  float lifetime = pc::kScriptLifetime;
  if (effects) lifetime += effects->lifetime_bonus;
  // Without steering the limit is one longer: a bonus of 2 gives kScriptLifetime + 3.
  if (!steering) lifetime += 1.0f;
  if (p->appear_effect_pending) {
    slot_item_add(pc::kAppearSlotRow, &p->position);
    p->appear_effect_pending = 0;
  }
  if (!steering) services.script_focus_follow(&p->position);
  if (!(p->script_age > lifetime) || steering) return;
  if (effects) {
    // Both effects take this copy of the position, item 2 first.
    const Vec4 at = p->position;
    if (const auto* item = static_cast<const HubItemStyle*>(data_handle_resolve(effects->effect_item_2)))
      entity_hub_item_sink(&at, item, 0, 0);
    if (const auto* item = static_cast<const HubItemStyle*>(data_handle_resolve(effects->effect_item_1)))
      entity_hub_item_sink(&at, item, 0, 0);
  }
  // Cleared ahead of kill() so that the flag is already down while the kill runs.
  p->death_sound_enabled = 0;
  const HitRecord record{nullptr, nullptr, 2, 0};
  p->kill(&record);
}

}  // namespace vantor

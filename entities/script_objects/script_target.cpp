/*
 * Runs a timed, pulsing target and tells the scripts when a group expires or a target is hit.
 * Targets sharing an id_number act as one group: script_target_counters holds the number last
 * announced, warned about and expired, so the first target to reach each point makes the sound or
 * call and the rest stay silent. Numbers must therefore rise from group to group until
 * script_target_reset_counters is called. update advances pulse_phase and life, and post_update
 * turns them into scale_z and outer_radius.
 */
#include "entities/script_objects/script_target.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity_draw.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/hub/hub_item.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace so = script_object_constants;
namespace kc = kind_constants;

ScriptTargetCounters script_target_counters;
// Counts down over the targets made while the field spares the glow; script_target_reset_counters
// leaves it alone.
int32_t script_target_glow_counter = 0;

void script_target_reset_counters() { script_target_counters = ScriptTargetCounters{}; }

namespace {

// The field asks for targets without the glow flag now and then.
bool field_spares_glow() {
  const ShapedKind* field = world_services().play_field_shape();
  return field && field->definition && field->definition->effects_depth_off != 0;
}

const HubItemStyle* marker_style() {
  const EntityParamLinks* links = world_services().entity_param_links();
  if (!links) return nullptr;
  const auto* markers = static_cast<const MarkerDefaults*>(data_handle_resolve(links->marker_defaults));
  return markers ? static_cast<const HubItemStyle*>(data_handle_resolve(markers->style)) : nullptr;
}

void colours_set(WorldObject* object, const float c[4]) {
  for (float* out : {object->colour, object->colour_b, object->colour_c, object->colour_d}) colour_set(out, c);
}

}  // namespace

ScriptTarget::ScriptTarget(const Vec4* at, const Vec4* given, int32_t id)
    : Entity(at, so::kTargetType, so::kTargetDataName) {
  flags |= so::kTargetFlags;
  float alpha = given->w;
  // An alpha of 0 only sets the hidden flag and is replaced by 1, so the stored colours do not
  // carry the zero.
  if (alpha == 0.0f) {
    flags |= so::kTargetHidden;
    alpha = 1.0f;
  }
  spawn_effect_param_b = so::kTargetAppearB;
  spawn_effect_param_c = so::kTargetAppearC;
  // On a sparing field one target in six goes without the flag: at counter 0 a target skips it and
  // loads 5, then the next five take the flag and count back down to 0.
  if (!field_spares_glow()) {
    flags |= so::kTargetGlowFlag;
  } else if (script_target_glow_counter == 0) {
    script_target_glow_counter = so::kTargetGlowEvery;
  } else {
    flags |= so::kTargetGlowFlag;
    --script_target_glow_counter;
  }
  radius = so::kTargetRadius;
  scale_x = scale_y = scale_z = so::kTargetSize;
  id_number = id;
  velocity = Vec4{};
  entity_activate_kind(this);
  // The script's colour over the kind parameters'.
  base_colour = Vec4{given->x, given->y, given->z, alpha};
  const float c[4] = {given->x, given->y, given->z, alpha};
  colours_set(this, c);
  life = so::kTargetLife;
  // The drawn start puts targets out of step with each other. It also counts toward the
  // announcement: a start of 0.5 passes the announce time of 2 after 1.5 of step time.
  pulse_phase = kind_unit_draw();
  if (world_services().script_target_marker_flag())
    if (const HubItemStyle* style = marker_style()) {
      // The hub's item keeps its own copy of the style.
      const Vec4 p = position;
      entity_hub_item_sink(&p, style, 1, 1);
    }
}

ScriptTarget* script_target_allocate() {
  return static_cast<ScriptTarget*>(world_storage_take(sizeof(ScriptTarget), std::nothrow));
}

// There is no null test here, so the caller must check what script_target_allocate returned before
// passing it in.
ScriptTarget* script_target_setup(ScriptTarget* object, const Vec4* position, const Vec4* colour, int32_t id_number) {
  return new (object) ScriptTarget(position, colour, id_number);
}

void ScriptTarget::post_update() {
  // This reads the scale_z left by the previous call, as the new one is set last. A scale of 2
  // gives a radius of 4, and a life of 0.5 halves that to 2.
  outer_radius = scale_z * so::kTargetEdgeFactor;
  if (life < 1.0f) outer_radius *= life;
  // The sine's absolute value times 2, plus 1, keeps the scale between 1 and 3.
  scale_z = std::fabs(std::sin(pulse_phase * so::kTargetPulseRate)) * so::kTargetPulseAmplitude + so::kTargetSize;
}

void ScriptTarget::update() {
  WorldServices& services = world_services();
  const float dt = kind_step();
  pulse_phase += dt;
  life -= dt;
  if (pulse_phase > so::kTargetAnnounceTime && script_target_counters.announce < id_number) {
    script_target_counters.announce = id_number;
    sound_trigger(so::kTargetAnnounceSound);
  }
  // Above the fade time the colours are left untouched. Below it they are rebuilt from
  // base_colour, not from their current values, so the blink does not darken them step by step;
  // alpha is kept as it is.
  if (life >= 0.0f && life < so::kTargetFadeTime) {
    if (script_target_counters.warning < id_number) {
      script_target_counters.warning = id_number;
      sound_trigger(so::kTargetWarningSound);
    }
    const float f = std::clamp(std::fabs(std::sin(life * so::kTargetBlinkRate)) * so::kTargetFadeLevel, 0.0f,
                               so::kTargetFadeLevel);
    const float c[4] = {base_colour.x * f, base_colour.y * f, base_colour.z * f, base_colour.w};
    colours_set(this, c);
  }
  // An expired target waits here until the script service is ready, so the expiry call is not
  // lost. Each target of the group queues its own removal, but only the first one calls the
  // script.
  if (life < 0.0f && services.script_service_ready()) {
    services.entity_queue_removal(this);
    if (script_target_counters.expiry < id_number) {
      script_target_counters.expiry = id_number;
      services.script_list_call_number(so::kTargetExpiredFunction, id_number);
      sound_trigger(so::kTargetExpirySound);
    }
  }
}

void ScriptTarget::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

// A null record or one of kind 0 skips the script call but still reaches Entity::kill. The script
// gets -1 as the player unless the record's owner is a participant, and it is called before the
// kill is carried out.
void ScriptTarget::kill(const HitRecord* record) {
  WorldServices& services = world_services();
  if (record && record->kind != 0 && services.script_service_ready()) {
    int32_t player = -1;
    if (record->owner && record->owner->type_number == 1)
      if (const auto* p = dynamic_cast<const Participant*>(record->owner)) player = p->play_entry_index;
    services.script_list_call_two_numbers(so::kTargetHitFunction, id_number, player);
  }
  Entity::kill(record);
}

}  // namespace vantor

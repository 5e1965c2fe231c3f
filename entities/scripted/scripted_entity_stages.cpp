// The scripted entity's hits and stages: the hit game flow (or a peer)
// reports, the stage end with the next stage, and the final stage end.
#include <cmath>
#include <limits>
#include <new>

#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/hit_wave/hit_wave.h"
#include "core/bases/object_definition.h"
#include "core/bases/shaped_kind.h"
#include "entities/kinds/kind_common.h"
#include "entities/scripted/constants.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/scripted/scripted_services.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_helpers.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/api/effect_objects.h"
#include "render/play/shatter.h"
#include "render/scene/render_scene.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace sc = scripted_constants;

namespace {

// The hit and stage-end calls carry only a Destructible pointer. The dynamic cast finds the whole
// entity from that second base and gives null for null or for another kind, so callers test the
// result.
ScriptedEntity* as_scripted(Destructible* d) { return dynamic_cast<ScriptedEntity*>(d); }

const char* part_name(const ObjectPart& p) {
  return p.definition_part && !p.definition_part->name.empty() ? p.definition_part->name.c_str() : nullptr;
}

// A plain substring test, case included. A part without a definition part or with an empty name
// never matches, while an empty fragment would match every named part.
bool names(const ObjectPart& p, const std::string& fragment) {
  const char* name = part_name(p);
  return name && std::string(name).find(fragment) != std::string::npos;
}

// Reached once stages_left has dropped to zero. A lone entity outside single-record play stays on
// as finishing, a run member leaves the run count, and in single-record play either one is killed
// at the end, after the hook, the style item and the burst have used it.
void final_stage_end(ScriptedEntity* e, uint32_t value) {
  ScriptedEntityServices& g = scripted_entity_services();
  scripted_call_hook(e, sc::kFinishHook);
  const bool single = g.single_record() != 0;
  if (!e->in_run && single) {
    g.flow_mark_side_result();
  } else if (!e->in_run) {
    entities_strike_others();
    g.slot_item_add(6, &e->position);
    // From here scripted_stage_end ignores further calls and the strength ring is no longer drawn.
    e->finishing = 1;
    e->finish_countdown = sc::kBurstScale;
    e->velocity = Vec4{};
  } else {
    run_count -= 1;
  }
  // The definition's finish style scaled by its factors; an unresolved
  // definition gives the unscaled default style.
  const auto* definition = static_cast<const KindParamRecord*>(data_handle_resolve(e->definition_handle));
  const float unscaled[3] = {1.0f, 1.0f, 1.0f};
  entity_keyed_item_add(&e->position, definition ? &definition->marker_style : nullptr,
                        definition ? definition->colour_d : unscaled);
  e->burst_countdown = sc::kBurstPeriod;
  scripted_burst(e, sc::kSmallBurstCount, sc::kFinalBurstScale);
  if (single) {
    const HitRecord record{e, nullptr, value, 0};
    entity_kill(e, &record, sc::kFinishKillOptions);
  }
}

}  // namespace

void scripted_launch_parts(ScriptedEntity* e, const std::vector<std::string>& fragments) {
  // A part is thrown off as debris once per fragment it holds.
  const float scale[3] = {1.0f, 1.0f, 1.0f};
  const Vec4 colour = v4_mul(v4_from(e->colour_c), sc::kDebrisColourFactor);
  const Vec4 colour2 = v4_from(e->colour_d);
  for (const std::string& fragment : fragments)
    for (ObjectPart& p : e->secondary_parts)
      if (names(p, fragment)) {
        // Drawn anew for each match, so pieces of one section fly apart in different directions.
        Vec4 r;
        random_vector(&r, &game_random(), 1.0f);
        const Vec4 velocity = v4_mul(r, sc::kDebrisSpeed);
        ShatterShape piece;
        piece.geometry = p.definition_part;
        part_debris_launch(&piece, &e->local_matrix, &velocity, scale, &colour, &colour2, sc::kDebrisValue);
      }
}

// step_index moves only when a section has been played. Without a definition it stays put while
// current_stage goes on, so the two indices may differ.
void scripted_section_step(ScriptedEntity* e) {
  const ObjectDefinition* d = e->definition;
  if (!d || e->step_index < 0 || size_t(e->step_index) >= d->sections.size()) return;
  const DefinitionSection& section = d->sections[size_t(e->step_index)];
  for (const std::string& fragment : section.hide_names)
    for (ObjectPart& p : e->primary_parts)
      if (names(p, fragment)) p.part_visible = 0;
  scripted_launch_parts(e, section.launch_names);
  Mat44 frame = e->local_matrix;
  const Vec4 third = v4_from(e->local_matrix.m[2]);
  effect_object_spawn(sc::kStageEffect, &frame, &third);
  e->step_index += 1;
}

// Lowers the strength and asks for the stage end, but leaves the stage change itself to
// scripted_stage_end. Hits during the spawn-in time have no effect at all.
void scripted_flow_hit(Destructible* target, uint32_t value) {
  ScriptedEntity* e = as_scripted(target);
  if (!e || e->spawn_timer > 0.0f) return;
  e->counter_b = 2;
  colour_set(e->colour, sc::kFlashColour);
  // step_index can reach ten after the tenth section, one past the stage array.
  if (e->step_index <= 9)
    for (ObjectPart* p : e->stages[e->step_index].parts) p->part_float = 1.0f;
  // With a shared state whose bit 11 is clear, the hit shows its flash and glow but leaves the
  // strength alone.
  if (e->shared_state && !object_flag_bit11(e->shared_state)) return;
  // A peer may go on hitting a stage whose end is still on its way.
  if (e->stage_strength > std::numeric_limits<int32_t>::min()) e->stage_strength -= 1;
  // Zero still holds: a stage of strength 3 goes 2, 1, 0 and ends on the fourth hit, at -1.
  if (e->stage_strength >= 0) return;
  if (!e->in_run) {
    scripted_entity_services().flow_send_stage_end(e->current_stage + 1, value);
  } else if (e->shared_state) {
    CallMessageInt call;
    call_message_make_int(&call, e->shared_state, static_cast<Destructible*>(e), &scripted_stage_end);
    (void)remote_call1_send(&call, value);
  }
}

void scripted_stage_end(Destructible* target, uint32_t value) {
  ScriptedEntity* e = as_scripted(target);
  if (!e || (e->flags & kObjectQueued) || e->finishing) return;
  // Counted down before the test: with three stages left, the first two calls give 2 and 1 and
  // start a next stage, the third gives 0 and finishes.
  e->stages_left -= 1;
  const bool next = e->stages_left > 0;
  scripted_section_step(e);
  if (!next) {
    final_stage_end(e, value);
    return;
  }
  ScriptedEntityServices& g = scripted_entity_services();
  scripted_call_hook(e, sc::kStageChangeHook);
  sound_trigger_at(sc::kSoundStage, &e->position);
  // Taken before current_stage moves on, since the owned object uses the values of the stage that
  // is ending.
  const ScriptedStage& ending = e->stages[e->current_stage];
  if (ending.spawn_on_end) {
    g.slot_item_add(4, &e->position);
    const float step = world_services().step_length();
    // A step length of zero gives rate 0 instead of a division by zero.
    const float rate = step > 0.0f ? ending.value_f * sc::kOwnedRateFactor / step : 0.0f;
    if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
      owned_object_init(storage, &e->position, nullptr, sc::kOwnedSpawnMode, e, ending.value_e, rate);
  }
  // Past the ten records the last one stays current.
  if (e->current_stage + 1 < kScriptedStageCount) e->current_stage += 1;
  const ScriptedStage& n = e->stages[e->current_stage];
  // A chasing stage keeps the velocity it had; the others set off in a random direction at exactly
  // the stage's speed.
  if (!n.chase_target) {
    Vec4 d;
    random_vector(&d, &game_random(), 1.0f);
    vec4_normalize(&d);
    e->velocity = v4_mul(d, n.speed);
  }
  if (WorldObject* target = entity_find_linked_target(e); target && target->attachment)
    target_attachment_clear(target->attachment);
  // Both values start equal so that the ring starts full: 40 of 40 gives 256 points, 30 of 40
  // gives 192.
  e->stage_strength = e->stage_strength_full = stage_strength_for(e, &n, true);
  v4_store(e->colour, n.colour);
  e->stage_colour = n.colour;
  e->halted = 0;
  e->spin_rate = n.spin_rate;
  e->time_bank_inflow = e->in_run ? 0.0f : n.value_g;
  e->spawn_timer = sc::kSpawnInTime;
  scripted_ring_build(e);
  e->spawning = 1;
  // Shots read radius_copy through contact_radius(), so it has to change together with radius.
  e->radius_copy = e->radius = sc::kCollisionRadius;
  scene_command_at(sc::kStageEntrySceneCommand, e->position);
  scripted_burst(e, sc::kSmallBurstCount, sc::kBurstScale);
}

}  // namespace vantor

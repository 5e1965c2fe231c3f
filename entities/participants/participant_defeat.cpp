/*
 * Decides what a hit or a hazard does to a participant and carries out its defeat.
 * participant_hazard_contact and participant_hit test the guards first and call kill when none
 * holds. participant_die plays the effects, reports the defeat to the services, and sends the pool
 * drop and the leave as member calls. It then clears the links of bound objects and tests whether
 * all participants are out.
 */
#include "entities/participants/participant_defeat.h"

#include "core/shared/member_method_families.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "entities/entity/bound_objects.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_kill.h"
#include "entities/kinds/defeat_react.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_services.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/hub/item_styles.h"
#include "render/passes/falloff_slots.h"
#include "render/scene/render_scene.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;
namespace sc = session_constants;

namespace {

// Type number 1 does not prove the class, so callers that need Participant members still use
// dynamic_cast.
bool is_participant(const WorldObject* object) { return object && object->type_number == 1; }

// The defeat effect: a stale handle at either level shows nothing.
void defeat_effect(const Participant* p) {
  const EntityParamLinks* links = world_services().entity_param_links();
  if (!links) return;
  const auto* block = static_cast<const DefeatBlock*>(data_handle_resolve(links->defeat_block));
  if (!block || !p->appear_effect_pending) return;
  const auto* effect = static_cast<const KeyedItemStyle*>(data_handle_resolve(block->effect));
  if (!effect) return;
  KeyedItemStyle copy;
  hub_item_style_assign(&copy, effect);
  const Vec4 at = p->position;
  entity_hub_item_sink(&at, &copy, 1, 1);
}

// Runs on every machine, this one at once; a copy's call is invalid and
// sends nothing.
void drop_call_send(Participant* p, int32_t drop) {
  const uint32_t now = session_clock_ms(session_manager_get());
  RandomMt19937* gen = &game_random();
  // The random values are drawn once by the sender and travel with the call, so receivers need not
  // draw their own. Both draws advance the shared generator, and the first one, a, goes into the
  // last word.
  const uint32_t a = mt19937_next(gen);
  const uint32_t b = mt19937_next(gen);
  MemberCallMessage<Words4Family> call;
  member_call_message_make<Words4Family>(&call, &p->shared, static_cast<Destructible*>(p),
                                         member_method_reference<&Participant::participant_spill_values>());
  FourWords words;
  words.words[0] = now;
  words.words[1] = uint32_t(drop);
  words.words[2] = b % pc::kDropRandomRange;
  words.words[3] = a % pc::kDropRandomRange;
  member_call_send<Words4Family>(&call, words);
}

void defeated_call_send(Participant* p, uint32_t defeater) {
  MemberCallMessage<WordRefFamily> call;
  member_call_message_make<WordRefFamily>(&call, &p->shared, static_cast<Destructible*>(p),
                                          member_method_reference<&Participant::participant_leave>());
  member_call_send<WordRefFamily>(&call, defeater);
}

}  // namespace

void participant_hazard_contact(WorldObject* object, const Vec4* contact, ScriptProp* hazard) {
  const HitRecord record{nullptr, nullptr, pc::kHitKind, 0};
  auto* p = dynamic_cast<Participant*>(object);
  if (!p) {
    // Another participant-style object has no guards and no hazards to switch.
    object->kill(&record);
    return;
  }
  // Unlike in participant_hit, protection here leads to an ordinary contact: nothing is absorbed
  // or counted.
  if (p->special_cooldown > 0.0f || p->protection_time > 0.0f || p->script_driven) {
    p->on_contact(contact);
    return;
  }
  ParticipantServices& services = participant_services();
  p->kill(&record);
  if (!services.alternate_set_flag()) services.hazard_states_after_defeat(hazard);
  services.script_list_call(pc::kHazardDeathEvent);
}

void participant_hit(Participant* p, const HitRecord* record) {
  if (p->special_cooldown > 0.0f || p->script_driven) return;
  ParticipantServices& services = participant_services();
  // Protection absorbs hits from anyone. A running companion timer absorbs only hits not owned by
  // a participant, so a participant's hit still kills unless protection is running; a null record
  // counts as not owned.
  const bool absorb =
      p->protection_time > 0.0f || (companion_timer_running(p) && !(record && is_participant(record->owner)));
  if (!absorb) {
    p->kill(record);
    services.script_list_call(pc::kHitDeathEvent);
    return;
  }
  sound_trigger_at(pc::kAbsorbSound, &p->position);
  if (WorldObject* x = record ? record->source : nullptr) {
    const uint32_t f = x->flags;
    // A counted hitter is killed and credited to this participant unless spared; one that is not
    // counted is only queued for removal, if removable. A counted and spared hitter is left alone.
    if ((f & pc::kHitterCounted) && !(f & pc::kHitterSpared)) {
      const HitRecord back{p, p, pc::kHitKind, 0};
      // x is read again after the kill for its type number, so kill must leave the object in
      // place.
      x->kill(&back);
      services.absorb_kill_count(p->player_index);
      services.script_list_call_number(pc::kAbsorbKillEvent, x->type_number);
    } else if (!(f & pc::kHitterCounted) && (f & pc::kHitterRemovable)) {
      world_services().entity_queue_removal(x);
    }
  }
  services.hit_absorbed_set(p->player_index);
}

void participant_die(Participant* p, const HitRecord* record) {
  ParticipantServices& services = participant_services();
  // Copied first so that the effects and the marker at the end use one place, whatever the calls
  // between do to p.
  const Vec4 position = p->position;
  scene_command_at(pc::kDefeatSceneCommand, position);
  services.defeat_entry_write(p->play_entry_index, &position, &p->surface_direction);
  services.defeat_record_count(p->player_index);
  if (p->death_sound_enabled) sound_trigger_at(pc::kDefeatSound, &position);
  defeat_effect(p);
  const bool owned = object_is_local(&p->shared);
  if (owned) {
    sound_track_level_limit(0.0f);
    services.defeat_feedback(p->user_slot);
  }

  WorldObject* source = record ? record->source : nullptr;
  WorldObject* instigator = record ? record->owner : nullptr;
  // Without a source this block is skipped, entity_kill included. With one, the source reacts
  // before entity_kill runs.
  if (source) {
    const uint32_t options = is_participant(instigator) ? pc::kDefeatByParticipant : pc::kDefeatByOther;
    if (!(services.defeat_mode_flag() && source->type_number == pc::kNoReactType)) defeat_source_react(source);
    entity_kill(p, record, options);
    if (instigator) services.defeat_stats_add(instigator->type_number);
  }
  uint32_t defeater = sc::kNoObjectId;
  if (is_participant(instigator)) {
    // A failed cast keeps kNoObjectId, so the leave call carries a defined word either way.
    if (const auto* q = dynamic_cast<const Participant*>(instigator)) defeater = q->shared.key;
  }
  if (services.play_mode_team_pool()) {
    const int32_t drop = services.defeat_pool_take(p->player_index);
    if (drop > 0) drop_call_send(p, drop);
  }
  defeated_call_send(p, defeater);

  const OwningObjectList& bound = participant_bound_list();
  // The list ends at a node without an owner. Links to p are cleared so that no object in it goes
  // on pointing at a defeated participant.
  for (ObjectListNode* node = bound.next; node->owner; node = node->next) {
    if (linked_participant_get(node->owner) == p) linked_participant_set(node->owner, nullptr);
  }
  // Asked after the leave call; asked earlier, it could still count p as in play.
  if (participants_all_out_of_play()) services.all_down_flag_set();
  if (owned && !services.defeat_mode_flag() && p->appear_effect_pending) slot_item_add(pc::kDefeatMarkerRow, &position);
  sound_command9_post(p->sound_handle);
}

}  // namespace vantor

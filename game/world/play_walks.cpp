// The per-step measures of a play (the outside-zone time, the activity
// level, the appear burst, the award announcements) and the field clears.
#include "game/play/play_update.h"

#include "core/shared/object_flags.h"
#include "entities/entity/entity.h"
#include "entities/entity/radius_objects.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/world/sound_owners.h"
#include "game/flow/state_requests.h"
#include "game/play/play_constants.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/props/script_prop.h"
#include "game/world/removal_queue.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// The rising edge of a visible participant.
uint8_t appear_latch = 0;

// An object that is not a Participant, or a null pointer, fails the cast and counts as inactive.
bool participant_active(const WorldObject* o) {
  const auto* p = dynamic_cast<const Participant*>(o);
  return p && object_flag_bit11(&p->shared);
}

void destroy_request(WorldObject* o) {
  auto* e = dynamic_cast<Entity*>(o);
  if (!e) return;
  // The record lives only for this call, so a handler must not keep its address.
  const DestroyRecord record{e, e, {0, 0}};
  e->on_destroy_request(&record);
}

// The entity list's members as the entities they are.
Entity* entity_of(ObjectListNode* node) { return static_cast<Entity*>(node->owner); }

// Queues every member not queued yet; the next node is taken first.
void queue_all(OwningObjectList& list) {
  // The walk ends at the node without an owner. Taking next early keeps it independent of what
  // queuing does to the current node's links.
  for (ObjectListNode* node = list.next; node->owner;) {
    ObjectListNode* next = node->next;
    if (!(node->owner->flags & kObjectQueued)) entity_queue_removal(node->owner);
    node = next;
  }
}

}  // namespace

void outside_zone_time_step(PlaySessionObject* s, float dt) {
  if (!script_game_vars.zone_timer_enabled) return;
  const OwningObjectList& list = target_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    WorldObject* p = node->owner;
    if ((p->flags & kObjectQueued) || !participant_active(p)) continue;
    // Time is added per participant with no object found within its radius, so two of them in a
    // step of 0.02 add 0.04.
    if (!object_find_in_radius(&p->position, p->radius)) s->flow2_value += dt;
  }
}

// The early break in activity_level_update relies on this: a negative weight could bring a total
// back under the cap after the loop had stopped.
static_assert(pc::kActivityType13Weight >= 0.0f);

void activity_level_update(PlaySessionObject* s) {
  float total = 0.0f;
  const OwningObjectList& list = entity_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    // Type 13 has its own weight, types 1, 46 to 51 and 68 count nothing, and the rest count 1.
    // Three ordinary entities and one of type 46 total 3 before the cap.
    const int32_t t = entity_of(node)->type_number;
    if (t == 13) {
      total += pc::kActivityType13Weight;
    } else if (t != 1 && !(t >= 46 && t <= 51) && t != 68) {
      total += 1.0f;
    }
    // No weight is negative, so the rounded total never falls: once past
    // the cap the rest of the list cannot change the clamped level.
    if (total > pc::kActivityCap) break;
  }
  if (total > pc::kActivityCap) total = pc::kActivityCap;
  s->activity_level = pc::kActivityScale * total;
}

void appear_latch_init() { appear_latch = 0; }

void participant_appear_burst(PlaySessionObject*, float) {
  // Set while an active participant is spawning and not queued for removal.
  bool visible = false;
  const OwningObjectList& list = target_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next)
    if (participant_active(node->owner) && (node->owner->flags & (kObjectQueued | kSpawning)) == kSpawning)
      visible = true;
  const bool prev = appear_latch != 0;
  // The latch is stored before the early returns, so an appearance on a shared screen uses up its
  // edge too. The burst fires only on the step where visible turns true, and again only after a
  // step with no one spawning.
  appear_latch = visible ? 1 : 0;
  if (!visible || prev || script_game_vars.shared_screen) return;
  const Participant* t = target_find_lowest(true);
  if (!t) return;
  const Vec4 p = t->position;
  const Vec4 colour_a{pc::kBurstColourZ, pc::kBurstColourZ, pc::kBurstColourY, 1.0f};
  const Vec4 colour_b{pc::kBurstColourY, pc::kBurstColourZ, pc::kBurstColourZ, 1.0f};
  for (int round = 0; round < pc::kBurstRounds; ++round) {
    Vec4 v;
    for (int i = 0; i < pc::kBurstRequestsA; ++i) {
      random_vector_in_sphere(&v, &game_random(), pc::kBurstRadiusA);
      effect_request_post(&p, &v, &colour_a);
    }
    for (int i = 0; i < pc::kBurstRequestsB; ++i) {
      random_vector_in_sphere(&v, &game_random(), pc::kBurstRadiusB);
      effect_request_post(&p, &v, &colour_b);
    }
  }
}

void award_tier_announce_step(PlaySessionObject* s) {
  const uint32_t flow = flow_state_id_get();
  if (flow != 6 && flow != 1) return;
  bool reached = false;
  // tiers_announced is the next tier to test, so a call announces one tier at most: a score past
  // all three needs three calls. From 3 on nothing is tested.
  switch (s->tiers_announced) {
    case 0:
      reached = play_record_get(play_state(), -1)->score >= int64_t(uint64_t(s->threshold_low));
      break;
    case 1:
      reached = award_middle_reached(s) != 0;
      break;
    case 2:
      reached = award_top_reached(s) != 0;
      break;
    default:
      break;
  }
  if (!reached) return;
  ++s->tiers_announced;
  sound_trigger(pc::kSoundTierAnnounced);
}

// Without force, spared and exempted entities and large objects of variant 9 stay; with it they go
// as well. Entities receive a destroy request, while the other lists go straight to the removal
// queue.
void play_field_clear(PlaySessionObject*, uint8_t force) {
  // A destroy request leaves the entity linked, so the next node is read
  // after it.
  OwningObjectList& entities = entity_list();
  for (ObjectListNode* node = entities.next; node->owner; node = node->next) {
    WorldObject* o = node->owner;
    // Participants are passed over even when forced, and queued objects are skipped so that they
    // are not asked twice.
    if (o->flags & (kObjectQueued | kObjectParticipant)) continue;
    if (force || (!(o->flags & kObjectSpared) && o->exemption != 1 && o->exemption != 2)) destroy_request(o);
  }
  OwningObjectList& large = large_object_list();
  for (ObjectListNode* node = large.next; node->owner; node = node->next) {
    auto* o = static_cast<LargeWorldObject*>(node->owner);
    if (o->flags & kObjectQueued) continue;
    if (force || o->variant != 9) entity_queue_removal(o);
  }
  // These three lists are emptied whatever force says.
  queue_all(owning_list_2());
  queue_all(owning_list_3());
  queue_all(hit_wave_list);
  // The round's purge: props kept by their override state stay.
  if (force) prop_list_purge();
}

// Narrower than play_field_clear: only the entity list is walked, spared entities and type 59
// stay, and the exemption value is not consulted, so an exempted entity is destroyed here.
void entities_kill_all() {
  OwningObjectList& entities = entity_list();
  for (ObjectListNode* node = entities.next; node->owner; node = node->next) {
    WorldObject* o = node->owner;
    if (o->flags & (kObjectQueued | kObjectParticipant | kObjectSpared)) continue;
    if (o->type_number != 59) destroy_request(o);
  }
}

}  // namespace vantor

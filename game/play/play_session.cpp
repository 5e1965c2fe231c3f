/*
 * Builds and tears down the object behind one play and ties it to input and to the events peers
 * send. The constructor registers four handlers on the method map and names the session's shared
 * object. An arriving message brings its owner, which is cast back to the session before the
 * matching routine runs. Spawn events also start here: play_spawn_event_post sends one through
 * shared_link, and spawn_event makes the entity on arrival. The rest is direct access to the team
 * and threshold fields.
 */
#include "game/play/play_session.h"

#include <new>

#include "core/objects/hashes.h"
#include "core/shared/remote_methods.h"
#include "core/shared/shared_object.h"
#include "game/scoring/event_channels.h"
#include "game/play/play_constants.h"
#include "game/play/play_phase.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/named_spawner.h"
#include "platform/system/service_registry.h"

namespace vantor {

namespace pc = play_constants;

// One flag for the whole program, not one per session; the destructor clears it so that a hold
// from one play can't carry into the next.
uint8_t end_countdown_hold = 0;

namespace {

// The channels hand the owner's game object; a message for another kind of
// owner (a peer may name any shared object) is dropped here.
PlaySessionObject* session_of(Destructible* owner) { return dynamic_cast<PlaySessionObject*>(owner); }

void objective_event(Destructible* owner, uint8_t flag, uint32_t team) {
  if (PlaySessionObject* s = session_of(owner)) on_objective_message(s, flag, team);
}
void team_hit_event(Destructible* owner, uint32_t team, uint32_t value) {
  if (PlaySessionObject* s = session_of(owner)) on_team_hit_message(s, team, value);
}
void team_stage_event(Destructible* owner, uint32_t team, uint32_t stage, uint32_t value) {
  if (PlaySessionObject* s = session_of(owner)) on_team_stage_message(s, team, stage, value);
}

// Every machine makes the entity the script asked for at the point.
void spawn_event(Destructible* owner, const Vec4& position, uint32_t kind, uint32_t time) {
  // The session is only a test of the owner here: the entity is made from the kind and the point
  // alone, and the result is dropped.
  if (session_of(owner)) (void)create_entity(int32_t(kind), &position, 0.0f);
}

// The object must be the very PlaySessionObject pointer the constructor handed over, since a cast
// from void* checks nothing.
int32_t input_route(void* object, UiElement* source, int32_t kind, const UiInputEvent* event) {
  return play_input_handler(static_cast<PlaySessionObject*>(object), source, kind, event);
}

}  // namespace

// These hand out the same function pointers the constructor registers. The pointer is the channel
// entry's key, so a wrapper or a copy of the function would not match the entry.
ObjectiveEventHandler objective_event_handler() { return objective_event; }
TeamHitEventHandler team_hit_event_handler() { return team_hit_event; }
TeamStageEventHandler team_stage_event_handler() { return team_stage_event; }

// The thresholds set here are defaults; play_session_start replaces them when the data id resolves
// to a play item, and otherwise they stay.
PlaySessionObject::PlaySessionObject()
    : threshold_top(pc::kThresholdTop),
      threshold_middle(pc::kThresholdMiddle),
      threshold_low(pc::kThresholdLow),
      seconds_left_shown(pc::kSecondsLeftShown),
      delayed_spawn_timer(pc::kFieldScale) {
  play_stats_object_construct(&stats_object);
  participant_spawner = participant_spawner_construct();
  // The play's named spawner; its handler joins the registry with it.
  if (void* storage = ::operator new(sizeof(Spawner), std::nothrow)) named_spawner = spawner_construct(storage);
  play_front_end().ui_input_handler_set(this, input_route);
  request_listener_add(this);
  // A failed allocation doesn't stop the play: with a null link the object goes unnamed and
  // play_spawn_event_post answers false.
  shared_link = new (std::nothrow) SharedObject;

  MethodTypeMap* map = static_map_get();
  // The keys are computed once, when the first session is built, while the registrations below run
  // for each session.
  static const uint32_t objective_id = name_key(pc::kObjectiveEventName);
  static const uint32_t hit_id = name_key(pc::kTeamHitEventName);
  static const uint32_t stage_id = name_key(pc::kTeamStageEventName);
  static const uint32_t spawn_id = name_key(pc::kSpawnEventName);
  event_entry_register_a(map, objective_event, &objective_id, 0, pc::kObjectiveEventText, 1);
  event_entry_register_b(map, team_hit_event, &hit_id, 0, pc::kTeamHitEventText, 1);
  event_entry_register_c(map, team_stage_event, &stage_id, 0, pc::kTeamStageEventText, 1);
  event_entry_register_d(map, spawn_event, &spawn_id, 0, pc::kSpawnEventText, 1);

  if (shared_link) {
    object_register_named(shared_link, this, pc::kSessionObjectName, -1, 0, true);
    object_set_flag_bit1(shared_link, true);
  }
}

PlaySessionObject::~PlaySessionObject() {
  if (participant_spawner) {
    delete participant_spawner;
    participant_spawner = nullptr;
  }
  if (named_spawner) {
    spawner_destroy(named_spawner, 1);
    named_spawner = nullptr;
  }
  // The front end holds a raw pointer to this session, so it must be dropped before the object is
  // gone.
  play_front_end().ui_input_handler_set(nullptr, nullptr);
  pointer_list_remove(this);
  if (shared_link) {
    object_refresh_if_stale(shared_link);
    // The link is read again after the refresh, so one cleared during that call is not deleted.
    if (shared_link) shared_object_delete(shared_link, 1);
    shared_link = nullptr;
  }
  end_countdown_hold = 0;
  // Pairs with the construct call that opens the constructor; stats_object is built and ended by
  // hand.
  play_stats_object_destruct(&stats_object);
}

void play_session_delete(PlaySessionObject* session, uint32_t flags) { destroy_with_flags(session, flags); }

void stage_size_set(PlaySessionObject* s, int32_t team, int32_t stage, int32_t value) {
  s->stage_size[team][stage] = value;
}
int32_t stage_size_get(const PlaySessionObject* s, int32_t team, int32_t stage) { return s->stage_size[team][stage]; }
void team_remaining_set(PlaySessionObject* s, int32_t team, int32_t value) { s->team_remaining[team] = value; }
int32_t team_remaining_get(const PlaySessionObject* s, int32_t team) { return s->team_remaining[team]; }
void team_stage_set(PlaySessionObject* s, int32_t team, int32_t value) { s->team_stage[team] = value; }
int32_t team_stage_get(const PlaySessionObject* s, int32_t team) { return s->team_stage[team]; }
void team_stage_count_set(PlaySessionObject* s, int32_t team, int32_t value) { s->team_stage_count[team] = value; }
int32_t team_stage_count_get(const PlaySessionObject* s, int32_t team) { return s->team_stage_count[team]; }

uint32_t award_threshold_get(const PlaySessionObject* s, int32_t tier) {
  if (tier == 0) return s->threshold_low;
  if (tier == 1) return s->threshold_middle;
  return s->threshold_top;
}

// Folds both teams' flags into exactly 0 or 1, whatever nonzero value they hold.
uint8_t objective_any_done(const PlaySessionObject* s) { return (s->objective_done[0] | s->objective_done[1]) ? 1 : 0; }

// The position is read without a null test, so the caller must pass a real point.
bool play_spawn_event_post(PlaySessionObject* s, const Vec4* position, int32_t kind) {
  if (!s || !s->shared_link) return false;
  const Vec4 at{position->x, position->y, position->z, 0.0f};
  return event_post_d(s->shared_link, spawn_event, at, uint32_t(kind));
}

// The cast is unchecked: the slot must hold a PlaySessionObject or nothing.
PlaySessionObject* play_session_current() {
  return static_cast<PlaySessionObject*>(service_registry_get(play_rules_slot));
}

}  // namespace vantor

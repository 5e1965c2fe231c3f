/*
 * Turns a respawn request into a participant by sending a join message filled from the request's
 * play entry, and passes the other spawn calls on to the spawn patterns. The spawner takes over
 * the request's component first and builds from the record inside it.
 */
#include "game/spawn/factory_services.h"

#include <new>

#include "entities/participants/participant.h"
#include "game/play/participant_join.h"
#include "game/play/play_state.h"
#include "game/spawn/spawn_patterns.h"

namespace vantor {

namespace {
constexpr int32_t kDelayedSpawnKind = 50;
}  // namespace

namespace {

// The callback: the request's participant comes in through the join; the
// entry waits for it until it links itself, unless the join failed.
Participant* participant_build(const StateRecord& record) {
  PlayEntry* entry = play_entry_get(play_state(), record.entry_index);
  if (!entry) return nullptr;
  ParticipantJoinMessage message;
  message.play_entry_index = record.entry_index;
  message.user_slot = entry->user_slot_a;
  message.player_index = entry->participant_index;
  // Colour numbers start at one: entry 0 joins with colour 1 and entry 3 with colour 4.
  message.colour_number = record.entry_index + 1;
  message.position = record.position;
  if (!participant_join_send(participant_join_listener(), message)) {
    entry->respawning = 0;
    return nullptr;
  }
  // When the join succeeds but has not linked a participant yet, respawning stays set and the
  // caller gets null.
  if (entry->participant_link) entry->respawning = 0;
  return entry->participant_link;
}

}  // namespace

bool ParticipantSpawner::component_register(uint32_t key, StateComponent* taken, Destructible** made) {
  // On a refusal the caller still owns the component. Past this check the spawner owns it, and the
  // reset frees the one from the previous request.
  if (key != state_component_type_key() || !taken) return false;
  component.reset(taken);
  Participant* p = participant_build(component->record);
  if (made) *made = p;
  // True means only that the component was taken; the participant may still be null.
  return true;
}

ParticipantSpawner* participant_spawner_construct() { return new (std::nothrow) ParticipantSpawner; }

void play_stats_object_construct(PlayStatsObject* object) {
  if (object) object->constructed = 1;
}

void play_stats_object_destruct(PlayStatsObject* object) {
  if (object) object->constructed = 0;
}

void spawn_kind50_random() { spawn_clear_standard(kDelayedSpawnKind); }

void spawn_position_pick(Vec4* out, float distance) { *out = find_point_clear_of_targets(distance); }

// No kind keeps such a list yet.
void kind_list_objects_step(PlayStatsObject*) {}

}  // namespace vantor

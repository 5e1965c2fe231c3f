// What play asks of the entity factory's services: the participant spawner
// whose callback builds the participant objects, the play's shared
// statistics object, the kind-50 and kind-5 spawns, the spawn position
// relative to the players and the step of one kind's owning list.
#pragma once

#include <cstdint>
#include <memory>

#include "core/bases/kind_object.h"
#include "game/scoring/event_channels.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// The play's participant spawner: a respawn request comes to it as a state
// component, and its callback builds the request's participant (through
// the join, as any participant of the play comes in). It keeps the last
// request's component, which its peers read.
class ParticipantSpawner : public Destructible, public ComponentRegistry {
 public:
  ~ParticipantSpawner() override = default;
  // Takes only the state component; the made object is the participant
  // linked into the request's entry, null when it comes later or the join
  // failed (the entry then waits for a new request).
  bool component_register(uint32_t key, StateComponent* component, Destructible** made) override;
  std::unique_ptr<StateComponent> component;
};
// A new spawner, or null without memory.
ParticipantSpawner* participant_spawner_construct();

// The play's shared statistics object: constructed with the session and
// destroyed with it.
struct PlayStatsObject {
  uint8_t constructed = 0;
};
void play_stats_object_construct(PlayStatsObject* object);
void play_stats_object_destruct(PlayStatsObject* object);

// One entity of kind 50 at a random placement clear of the players.
void spawn_kind50_random();
// A spawn position at the distance from the players.
void spawn_position_pick(Vec4* out, float distance);
// Steps every object of one kind's owning list; the argument is not read.
void kind_list_objects_step(PlayStatsObject* object);

}  // namespace vantor

// What play asks of the entity factory's services: the participant spawner
// whose callback builds the participant objects, the play's shared
// statistics object, the kind-50 and kind-5 spawns, the spawn position
// relative to the players and the step of one kind's owning list. The
// participant hub is not built yet: the spawner makes no participant.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class ParticipantSpawner : public Destructible {
 public:
  ~ParticipantSpawner() override = default;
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

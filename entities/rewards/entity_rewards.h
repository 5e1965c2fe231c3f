// The reward a kill drops by the killed object's type number. The reward
// objects and their denominations arrive with the rewards; until then the
// kills that ask for a reward are recorded.
#pragma once

#include <cstdint>

namespace vantor {

class WorldObject;
struct HitRecord;

struct RewardRequests {
  uint32_t count = 0;
  uint32_t last_kind = 0;           // the record's kind
  int32_t last_type_number = 0;     // the killed object's
};
extern RewardRequests reward_requests;

void entity_reward_by_type(const HitRecord* record, WorldObject* killed);

// Reward objects for an amount, placed at the object's position in its
// first colour. Recorded until the reward objects exist.
struct RewardSpawns {
  uint32_t count = 0;
  int32_t last_amount = 0;
  const WorldObject* last_object = nullptr;
};
extern RewardSpawns reward_spawns;
void reward_spawn(WorldObject* object, int32_t amount);

}  // namespace vantor

#include "entities/rewards/entity_rewards.h"

#include "entities/entity/entity.h"

namespace vantor {

RewardRequests reward_requests;
RewardSpawns reward_spawns;

void reward_spawn(WorldObject* object, int32_t amount) {
  reward_spawns.count += 1;
  reward_spawns.last_amount = amount;
  reward_spawns.last_object = object;
}

void entity_reward_by_type(const HitRecord* record, WorldObject* killed) {
  reward_requests.count += 1;
  reward_requests.last_kind = record->kind;
  reward_requests.last_type_number = killed->type_number;
}

}  // namespace vantor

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

}  // namespace vantor

// The reward a kill drops by the killed object's type number: the units are
// placed at the killed object's position as reward objects, each worth one
// denomination picked from the module's table.
#pragma once

#include <cstdint>

namespace vantor {

class WorldObject;
struct HitRecord;

// Nothing for a record of kind 0 or 2; otherwise the type number's units.
void entity_reward_by_type(const HitRecord* record, WorldObject* killed);
// The units a killed object of its type number drops for the record's kind
// (0 for none).
int32_t reward_units_for(const HitRecord* record, const WorldObject* killed);
// One reward object at the source's position worth a denomination of at most
// the units left; answers the units placed, also when no object was made.
int32_t reward_spawn(WorldObject* source, int32_t units);
// A denomination of the table not above the units (1 when none is).
int32_t reward_denomination_pick(int32_t units);

// The word the type-3 (its counter) and the type-14 and type-41 kinds (their
// reward counts) lend the table.
class RewardCountSource {
 public:
  virtual ~RewardCountSource() = default;
  virtual int32_t reward_count_word() const = 0;
};

}  // namespace vantor

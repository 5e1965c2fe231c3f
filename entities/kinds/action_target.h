// What the participant's second special action asks of its special object:
// whether it is busy or ready, and the mode it is triggered into. The kind
// that makes such an object implements it.
#pragma once

#include <cstdint>

namespace vantor {

class WorldObject;

class SpecialActionTarget {
 public:
  virtual ~SpecialActionTarget() = default;
  // object_trigger_mode.
  virtual void trigger_mode(int32_t mode) = 0;
  uint8_t special_busy = 0;
  uint8_t special_ready = 0;
  // In state 4 the object keeps its place when its owner is carried.
  uint32_t special_state = 0;
  uint8_t special_placed = 0;
};

// Unless its state is 4, puts a special object near its owner (a random
// offset within the re-placement radius on x, y and z) and clears its
// placed byte. Nothing for an object that is no special-action target.
void special_object_replace(WorldObject* object, const WorldObject* owner);

}  // namespace vantor

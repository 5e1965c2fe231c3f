// What the participant's second special action asks of its special object:
// whether it is busy or ready, and the mode it is triggered into. The kind
// that makes such an object implements it.
#pragma once

#include <cstdint>

namespace vantor {

class SpecialActionTarget {
 public:
  virtual ~SpecialActionTarget() = default;
  // object_trigger_mode.
  virtual void trigger_mode(int32_t mode) = 0;
  uint8_t special_busy = 0;
  uint8_t special_ready = 0;
};

}  // namespace vantor

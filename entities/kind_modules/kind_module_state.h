// The shared state record of the kind module that spawn patterns make:
// four flag bytes and two words, driven by the scripts between spawns.
#pragma once

#include <cstdint>

namespace vantor {

struct KindModuleState {
  uint8_t flags[4] = {};
  int32_t words[2] = {};
};

KindModuleState& kind_module_state();
// Every flag and word 0.
void kind_state_reset();
// Flags 1 and 3 set.
void kind_state_arm();
// Flag 1 cleared.
void kind_state_disarm();

}  // namespace vantor

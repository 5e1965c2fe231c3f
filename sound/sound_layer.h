// The sound front end's main-thread step and its UI sound triggers.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

void sound_layer_step();

// Triggers the UI sound with the id for this fixed step.
void sound_trigger(uint32_t id);
// The ids triggered since the last step, in order (the step plays them).
const std::vector<uint32_t>& sound_triggers_pending();

}  // namespace vantor

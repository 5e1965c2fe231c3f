// The sound front end's main-thread step and its UI sound triggers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vector_math.h"

namespace vantor {

void sound_layer_step();

// Triggers the UI sound with the id for this fixed step.
void sound_trigger(uint32_t id);
// Triggers the sound with the id at a place of the world; the pan taken from
// the place comes with the event system, until then it sounds centred.
void sound_trigger_at(uint32_t id, const Vec4* position);
// Told every id as it is triggered (null: nobody); lets a running title's
// sounds be followed across steps.
using SoundTriggerObserver = void (*)(uint32_t id);
void sound_trigger_observer_set(SoundTriggerObserver observer);

// The ids triggered since the last step, in order (the step plays them).
const std::vector<uint32_t>& sound_triggers_pending();

}  // namespace vantor

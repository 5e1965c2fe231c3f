// One-shot sounds by id: game code marks ids anywhere in its update, and the
// main thread's sound step turns the marks into emitter commands once per
// fixed step, placing the listener and following the pause state.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>

#include "platform/maths/vector_math.h"
#include "sound/frontend/sound_command.h"
#include "sound/frontend/sound_content.h"

namespace vantor {

struct SoundTriggerTables {
  float pan[kSoundIdCount];           // screen x of the last trigger; 0 the centre
  int32_t countdown[kSoundIdCount];   // steps before the id may play again
  uint8_t triggered[kSoundIdCount];   // marked since the last step
};
extern SoundTriggerTables sound_trigger_tables;

// Sound id -> the emitter that plays it.
extern std::map<int32_t, SoundHandle> sound_emitter_cache;
extern SoundHandle sound_listener_handle;
// Set between a suspend and its resume: the step only places the listener.
extern std::atomic<uint8_t> sound_step_hold;
extern uint8_t last_suspended;
extern uint8_t last_pause_screen;

// Marks the id for the next step with the centre pan; ignored while no
// layer is published and for ids outside 0..199.
void sound_trigger(int32_t id);
// The same with the pan of a world position (w 1) on the screen.
void sound_trigger_at(int32_t id, const Vec4* position);
// Once per fixed step on the main thread.
void sound_layer_step();

// Told every id game code triggers, published layer or not (null: nobody):
// lets tests and tools follow the sounds a running title asks for.
using SoundTriggerObserver = void (*)(int32_t id);
void sound_trigger_observer_set(SoundTriggerObserver observer);

// Forgets the layer's handles and the per-step state (a new layer's
// creation, and tests).
void sound_game_side_reset();

}  // namespace vantor

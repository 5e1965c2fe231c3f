// The front end's sound calls answered by nothing, for benchmarks that run
// the front end without a sound layer.
#pragma once

#include "frontend/model/front_state.h"

namespace vantor::bench {

inline void quiet_front_sounds() {
  FrontSoundCalls& c = front_sound_calls();
  c.trigger = [](int32_t) {};
  c.instance_create = [](SoundHandle* out, int32_t) { *out = kNullSoundHandle; };
  c.set_params = [](SoundHandle) {};
  c.command7 = [](SoundHandle) {};
  c.command14 = [](SoundHandle, const char*) {};
}

}  // namespace vantor::bench

// Posting commands to the sound worker: each operation takes only the
// layer's queue lock, constructs its record at the end of the front buffer
// and fills it. Any thread may post. A layer whose worker is not running
// takes nothing: without a worker the buffer would only grow.
#pragma once

#include <cstdint>
#include <new>

#include "sound/frontend/sound_command.h"

namespace vantor {

class SoundLayerBase;

// Room for `size` bytes at the end of the front buffer, growing it by one
// block step when it is full; the caller holds the queue lock. Null only
// when a grown block cannot be had.
void* sound_command_reserve(SoundLayerBase& layer, size_t size);

// Appends a freshly constructed record of kind N; the caller holds the
// queue lock.
template <uint32_t N>
SoundCommandOf<N>* sound_command_build(SoundLayerBase& layer) {
  void* place = sound_command_reserve(layer, sizeof(SoundCommandOf<N>));
  return place ? new (place) SoundCommandOf<N>() : nullptr;
}

void sound_command1_queue(SoundLayerBase& layer, SoundHandle target, const float* transform, const float* velocity);
void sound_command2_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command3_queue(SoundLayerBase& layer, const char* name, float value, uint8_t flag);
void sound_command4_queue(SoundLayerBase& layer, const char* name, float value, float value2);
void sound_command7_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command8_queue(SoundLayerBase& layer, SoundHandle target, float value, uint8_t flag);
void sound_command9_queue(SoundLayerBase& layer, SoundHandle target, float value, uint8_t flag);
void sound_command10_queue(SoundLayerBase& layer, SoundHandle target, uint8_t flag);
void sound_command11_queue(SoundLayerBase& layer, SoundHandle target, const char* name, float value);
void sound_command12_queue(SoundLayerBase& layer, SoundHandle target, const float* vec_a, const float* vec_b);
void sound_command13_queue(SoundLayerBase& layer, SoundHandle target, float value);
void sound_command14_queue(SoundLayerBase& layer, SoundHandle target, const char* name);
void sound_command15_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command16_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command17_queue(SoundLayerBase& layer, SoundHandle target, const char* name, float value);
void sound_command18_queue(SoundLayerBase& layer, SoundHandle target, const float* vec_a, const float* vec_b);
void sound_command19_queue(SoundLayerBase& layer, SoundHandle target, float value);
void sound_command20_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command21_queue(SoundLayerBase& layer, SoundHandle target, const char* name);
void sound_command22_queue(SoundLayerBase& layer, SoundHandle target, const char* name);
void sound_command23_queue(SoundLayerBase& layer, SoundHandle target, const char* name, const char* name2);
void sound_command24_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command25_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command26_queue(SoundLayerBase& layer, SoundHandle target);
void sound_command27_queue(SoundLayerBase& layer, const char* name, float value);

}  // namespace vantor

/*
 * Turns each call of the game into a typed record in the front command buffer, for the worker to
 * carry out later. Every posting function goes through one template, which turns away a stopped
 * layer, takes the queue lock, has the record built and lets a small lambda fill in its fields.
 * The buffer grows by a block when a record does not fit, moving the records already queued.
 * Nothing is returned to the poster, so a dropped command shows only in the log, if at all.
 */
#include "sound/frontend/sound_posting.h"

#include <cstdlib>

#include "kiln/logging/logging.h"
#include "platform/threads/sync.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_layer.h"

namespace vantor {

namespace {

// Null texts are posted as empty ones.
const char* text(const char* s) { return s ? s : ""; }

// Reads four floats, or writes four zeros when the source is null.
void copy4(float* to, const float* from) {
  for (int i = 0; i < 4; ++i) to[i] = from ? from[i] : 0.0f;
}

// Holds the queue lock for one post, or takes nothing from a layer without
// a running worker.
template <uint32_t N, typename Fill>
void post(SoundLayerBase& layer, Fill&& fill) {
  // A paused layer still accepts commands; only the stopped state turns them away, before the lock
  // is touched.
  if (layer.state.load() == kSoundStateStopped) return;
  LockGuard guard(&layer.queue_lock);
  // The lock is still held while the record is filled, so nobody else holding it can meet a
  // half-written one. When no record could be built, the fill is skipped and the command is lost.
  if (SoundCommandOf<N>* record = sound_command_build<N>(layer)) fill(*record);
}

}  // namespace

// Takes no lock itself, so the caller must hold the queue lock. The returned memory is raw and
// belongs to the buffer; a later call that grows the buffer leaves the pointer dangling.
void* sound_command_reserve(SoundLayerBase& layer, size_t size) {
  uint64_t& used = layer.command_used[0];
  uint64_t& capacity = layer.command_capacity[0];
  // With 90 bytes used of 100, a record of 10 still fits and one of 20 makes the buffer grow. The
  // first post finds a capacity of 0 and so allocates the first block.
  if (used + size > capacity) {
    // Grows by one block only, which is enough as long as no record is larger than
    // kCommandBlockSize.
    const uint64_t grown = capacity + kCommandBlockSize;
    auto* block = static_cast<uint8_t*>(std::malloc(size_t(grown)));
    if (!block) {
      if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("audio")))
        log->error("sound: the command buffer cannot grow to {} bytes; the command is dropped", grown);
      // Buffer, count and capacity are unchanged at this point, so the commands queued earlier
      // survive.
      return nullptr;
    }
    uint8_t* old = layer.command_buffers[0];
    if (old) {
      // The records are copied and destroyed through their own functions instead of being moved as
      // plain bytes, and the old block may be freed only after both.
      sound_commands_copy(&layer, block, old, used);
      // A separate count: the buffer's own keeps the copied records queued.
      uint64_t old_used = used;
      sound_commands_destroy(&layer, old, old_used);
      std::free(old);
    }
    layer.command_buffers[0] = block;
    capacity = grown;
  }
  void* place = layer.command_buffers[0] + used;
  // Advanced only once the room is certain, so a failed growth leaves no gap in the queue.
  used += size;
  return place;
}

// The transform must point to 16 floats and may not be null; a null velocity is posted as zeros.
void sound_command1_queue(SoundLayerBase& layer, SoundHandle target, const float* transform, const float* velocity) {
  post<1>(layer, [&](SoundCommand1& r) {
    r.target = target;
    for (int i = 0; i < 16; ++i) r.transform[i] = transform[i];
    copy4(r.velocity, velocity);
  });
}

// The handle is queued as it is: one from a failed creation, with slot -1, is not filtered out
// here.
void sound_command2_queue(SoundLayerBase& layer, SoundHandle target) {
  post<2>(layer, [&](SoundCommand2& r) { r.target = target; });
}

// Carries no handle, only a name, as do commands 4 and 27.
void sound_command3_queue(SoundLayerBase& layer, const char* name, float value, uint8_t flag) {
  post<3>(layer, [&](SoundCommand3& r) {
    r.name = text(name);
    r.value = value;
    r.flag = flag;
  });
}

void sound_command4_queue(SoundLayerBase& layer, const char* name, float value, float value2) {
  post<4>(layer, [&](SoundCommand4& r) {
    r.name = text(name);
    r.value = value;
    r.value2 = value2;
  });
}

void sound_command7_queue(SoundLayerBase& layer, SoundHandle target) {
  post<7>(layer, [&](SoundCommand7& r) { r.target = target; });
}

void sound_command8_queue(SoundLayerBase& layer, SoundHandle target, float value, uint8_t flag) {
  post<8>(layer, [&](SoundCommand8& r) {
    r.target = target;
    r.value = value;
    r.flag = flag;
  });
}

// Has the same fields as command 8, so the template number alone keeps the two apart; it must
// agree with the record type the lambda takes.
void sound_command9_queue(SoundLayerBase& layer, SoundHandle target, float value, uint8_t flag) {
  post<9>(layer, [&](SoundCommand9& r) {
    r.target = target;
    r.value = value;
    r.flag = flag;
  });
}

void sound_command10_queue(SoundLayerBase& layer, SoundHandle target, uint8_t flag) {
  post<10>(layer, [&](SoundCommand10& r) {
    r.target = target;
    r.flag = flag;
  });
}

void sound_command11_queue(SoundLayerBase& layer, SoundHandle target, const char* name, float value) {
  post<11>(layer, [&](SoundCommand11& r) {
    r.target = target;
    r.name = text(name);
    r.value = value;
  });
}

// Each vector needs four floats, one more than the emitter's own setter reads; either may be null.
void sound_command12_queue(SoundLayerBase& layer, SoundHandle target, const float* vec_a, const float* vec_b) {
  post<12>(layer, [&](SoundCommand12& r) {
    r.target = target;
    copy4(r.vec_a, vec_a);
    copy4(r.vec_b, vec_b);
  });
}

void sound_command13_queue(SoundLayerBase& layer, SoundHandle target, float value) {
  post<13>(layer, [&](SoundCommand13& r) {
    r.target = target;
    r.value = value;
  });
}

void sound_command14_queue(SoundLayerBase& layer, SoundHandle target, const char* name) {
  post<14>(layer, [&](SoundCommand14& r) {
    r.target = target;
    r.name = text(name);
  });
}

void sound_command15_queue(SoundLayerBase& layer, SoundHandle target) {
  post<15>(layer, [&](SoundCommand15& r) { r.target = target; });
}

void sound_command16_queue(SoundLayerBase& layer, SoundHandle target) {
  post<16>(layer, [&](SoundCommand16& r) { r.target = target; });
}

void sound_command17_queue(SoundLayerBase& layer, SoundHandle target, const char* name, float value) {
  post<17>(layer, [&](SoundCommand17& r) {
    r.target = target;
    r.name = text(name);
    r.value = value;
  });
}

// Laid out like command 12, with the same rule for null vectors.
void sound_command18_queue(SoundLayerBase& layer, SoundHandle target, const float* vec_a, const float* vec_b) {
  post<18>(layer, [&](SoundCommand18& r) {
    r.target = target;
    copy4(r.vec_a, vec_a);
    copy4(r.vec_b, vec_b);
  });
}

void sound_command19_queue(SoundLayerBase& layer, SoundHandle target, float value) {
  post<19>(layer, [&](SoundCommand19& r) {
    r.target = target;
    r.value = value;
  });
}

void sound_command20_queue(SoundLayerBase& layer, SoundHandle target) {
  post<20>(layer, [&](SoundCommand20& r) { r.target = target; });
}

void sound_command21_queue(SoundLayerBase& layer, SoundHandle target, const char* name) {
  post<21>(layer, [&](SoundCommand21& r) {
    r.target = target;
    r.name = text(name);
  });
}

void sound_command22_queue(SoundLayerBase& layer, SoundHandle target, const char* name) {
  post<22>(layer, [&](SoundCommand22& r) {
    r.target = target;
    r.name = text(name);
  });
}

// The two names are checked separately, so one may be null while the other is kept.
void sound_command23_queue(SoundLayerBase& layer, SoundHandle target, const char* name, const char* name2) {
  post<23>(layer, [&](SoundCommand23& r) {
    r.target = target;
    r.name = text(name);
    r.name2 = text(name2);
  });
}

void sound_command24_queue(SoundLayerBase& layer, SoundHandle target) {
  post<24>(layer, [&](SoundCommand24& r) { r.target = target; });
}

void sound_command25_queue(SoundLayerBase& layer, SoundHandle target) {
  post<25>(layer, [&](SoundCommand25& r) { r.target = target; });
}

void sound_command26_queue(SoundLayerBase& layer, SoundHandle target) {
  post<26>(layer, [&](SoundCommand26& r) { r.target = target; });
}

void sound_command27_queue(SoundLayerBase& layer, const char* name, float value) {
  post<27>(layer, [&](SoundCommand27& r) {
    r.name = text(name);
    r.value = value;
  });
}

}  // namespace vantor

/*
 * Prepares image requests and lends them decode buffers from a fixed set of slots shared by the
 * whole process. A load off the main thread takes a slot before decoding and returns it at
 * completion, once the texture is made, so pixels held in the slot stay valid in between. Slots
 * are taken and returned under the workspace lock.
 */
#include "render/loader/resource_request.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/threads/sync.h"
#include "platform/threads/thread.h"

namespace vantor {

namespace resc = resource_constants;

bool resource_request_construct(ResourceRequest* r, uint8_t async, const char* name, uint8_t flag) {
  *r = ResourceRequest{};
  r->async = async;
  r->flag = flag;
  const size_t n = name ? std::strlen(name) : 0;
  // A name as long as the array is refused, which leaves room for the terminator.
  if (n >= sizeof r->name) return false;
  if (n) std::memcpy(r->name, name, n);
  return true;
}

// Pixels lent by a slot are forgotten, not freed. Clearing both fields makes the second call, at
// completion after image_texture_create, harmless.
void resource_request_free_pixels(ResourceRequest* r) {
  if (r->pixels_owned) std::free(r->pixels);
  r->pixels = nullptr;
  r->pixels_owned = 0;
}

DecodeWorkspace& decode_workspace() {
  static DecodeWorkspace workspace;
  return workspace;
}

namespace {
void slot_free(DecodeSlot* s) {
  std::free(s->file_buffer);
  std::free(s->intermediate);
  std::free(s->pixels);
  *s = DecodeSlot{};
}
}  // namespace

bool decode_workspace_create() {
  DecodeWorkspace& w = decode_workspace();
  if (w.exists.load(std::memory_order_acquire)) return true;
  w.lock = new (std::nothrow) Lock();
  bool ok = w.lock != nullptr;
  for (DecodeSlot& s : w.slots) {
    s = DecodeSlot{};
    // After a failure the remaining slots are still reset, so the clean-up below can pass over
    // them.
    if (!ok) continue;
    s.file_buffer = static_cast<uint8_t*>(std::malloc(resc::kSlotFileBytes));
    s.intermediate = static_cast<uint8_t*>(std::malloc(resc::kSlotIntermediateBytes));
    s.pixels = static_cast<uint8_t*>(std::malloc(resc::kSlotPixelBytes));
    ok = s.file_buffer && s.intermediate && s.pixels;
  }
  if (!ok) {
    for (DecodeSlot& s : w.slots) slot_free(&s);
    delete w.lock;
    w.lock = nullptr;
    return false;
  }
  // Stored last, so a thread that reads 1 also sees the lock and buffers.
  w.exists.store(1, std::memory_order_release);
  return true;
}

void decode_workspace_destroy() {
  DecodeWorkspace& w = decode_workspace();
  if (!w.exists.load(std::memory_order_acquire)) return;
  for (DecodeSlot& s : w.slots) slot_free(&s);
  w.exists.store(0, std::memory_order_release);
  delete w.lock;
  w.lock = nullptr;
}

DecodeSlot* decode_slot_acquire() {
  DecodeWorkspace& w = decode_workspace();
  if (!w.exists.load(std::memory_order_acquire)) return nullptr;
  for (;;) {
    {
      LockGuard guard(w.lock);
      for (DecodeSlot& s : w.slots)
        if (!s.busy) {
          s.busy = 1;
          return &s;
        }
    }
    // Sleeps outside the lock, or no release could free a slot.
    thread_sleep_us(resc::kSlotWaitMicroseconds);
  }
}

void decode_slot_release(DecodeSlot* slot) {
  if (slot == nullptr) return;
  LockGuard guard(decode_workspace().lock);
  slot->busy = 0;
}

}  // namespace vantor

// One load of the named-texture loader, and the decode workspace: two sets
// of large buffers that background loads take instead of allocating their
// own, handed from the work queue's worker to the main thread and back.
#pragma once

#include <atomic>
#include <cstdint>

#include "render/loader/resource_constants.h"

namespace vantor {

class Lock;
struct ResourceCacheEntry;
struct Texture;

struct DecodeSlot {
  uint8_t busy = 0;
  uint8_t* file_buffer = nullptr;   // kSlotFileBytes
  uint8_t* intermediate = nullptr;  // kSlotIntermediateBytes
  uint8_t* pixels = nullptr;        // kSlotPixelBytes
};

struct ResourceRequest {
  uint8_t async = 0;  // non-zero: loaded as a work-queue job
  char name[resource_constants::kNameBytes] = {};
  uint8_t flag = 0;  // the kind selection of the request
  ResourceCacheEntry* entry = nullptr;  // the current attempt's
  uint8_t decoded = 0;                  // 1 once a decoder delivered pixels
  float scale = 0.0f;                   // of the current attempt's path
  char path[resource_constants::kNameBytes] = {};
  uint32_t hash = 0;  // of the path
  uint32_t width = 0;
  uint32_t height = 0;
  DecodeSlot* workspace = nullptr;  // the slot held, or null
  uint32_t* pixels = nullptr;       // decoded pixel words
  Texture* texture = nullptr;
  uint8_t convert = 1;  // the texture's conversion flag; 0 for a packed pair
  // The pixels were allocated for this request (not a slot's buffer).
  uint8_t pixels_owned = 0;
};

// async, the name and the flag as given, everything else at its start
// value. False (the name left empty) when the name does not fit its buffer.
bool resource_request_construct(ResourceRequest* request, uint8_t async, const char* name, uint8_t flag);
// Frees the pixels when the request owns them; clears the pointer either way.
void resource_request_free_pixels(ResourceRequest* request);

struct DecodeWorkspace {
  Lock* lock = nullptr;  // guards the busy bytes only
  std::atomic<uint8_t> exists{0};
  DecodeSlot slots[2];
};
DecodeWorkspace& decode_workspace();

// Allocates both slots' buffers; false (and nothing kept) when the memory is
// not there.
bool decode_workspace_create();
// No request may hold a slot then.
void decode_workspace_destroy();
// A free slot marked busy, waiting while both are held; null at once when no
// workspace exists.
DecodeSlot* decode_slot_acquire();
void decode_slot_release(DecodeSlot* slot);

}  // namespace vantor

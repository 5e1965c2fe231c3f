/*
 * Bridges the audio middleware to the game's file layer and the C heap, and keeps sound placements
 * in step with the sound service. The file callbacks turn the layer's results into middleware
 * status codes. The placement functions work on a caller-owned record and look the service up
 * again for each operation that needs it.
 */
#include "sound/frontend/middleware_hooks.h"

#include <cstdlib>

#include "kiln/soundmw/constants.h"
#include "platform/system/file_layer.h"
#include "platform/system/service_registry.h"

namespace vantor {

namespace mw = kiln::soundmw;

// The user data is freed even when the handle is null, and with std::free, so it must come from
// the malloc family.
int sound_file_close(void* handle, void* userdata) {
  if (handle) {
    auto* file = static_cast<GameFile*>(handle);
    file_close_free(file);
  }
  std::free(userdata);
  return mw::kOk;
}

int sound_file_read(void* handle, void* buffer, uint32_t size, uint32_t* bytes_read, void*) {
  // A short read still counts as success, so the caller has to compare the count with the size it
  // asked for.
  const uint32_t n = handle && buffer ? file_read(static_cast<GameFile*>(handle), buffer, size) : 0;
  if (bytes_read) *bytes_read = n;
  return n > 0 ? mw::kOk : mw::kErrFileBad;
}

int sound_file_seek(void* handle, uint32_t position, void*) {
  // file_seek takes a signed 32-bit position; anything above 2147483647 would turn negative.
  if (!handle || position > uint32_t(INT32_MAX)) return mw::kErrFileSeek;
  return file_seek(static_cast<GameFile*>(handle), int32_t(position)) ? mw::kOk : mw::kErrFileSeek;
}

int sound_file_async_read(mw::AsyncReadInfo* request, void*) {
  if (!request) return mw::kErrInvalidParam;
  auto* file = static_cast<GameFile*>(request->handle);
  if (!file) {
    request->bytes_read = 0;
    request->result = mw::kErrFileBad;
    return request->result;
  }
  const uint64_t length = uint32_t(file_get_size(file));
  // Beyond the end there is nothing to read.
  if (request->offset > length) {
    request->bytes_read = 0;
    request->result = mw::kErrFileEof;
    return request->result;
  }
  uint32_t size = request->size_bytes;
  int status = mw::kOk;
  // Summed in 64 bits, because 4294967290 + 10 would wrap to 4 in 32. With length 100, offset 90
  // and size 20, the read is cut to 10 bytes; offset 80 with size 20 stays whole but also answers
  // end of file.
  if (uint64_t(request->offset) + size >= length) {
    size = uint32_t(length - request->offset);
    status = mw::kErrFileEof;
  }
  const bool seeked = request->offset <= uint32_t(INT32_MAX) && file_seek(file, int32_t(request->offset));
  const uint32_t got = seeked && request->buffer ? file_read(file, request->buffer, size) : 0;
  request->bytes_read = got;
  request->result = got != size ? mw::kErrFileBad : seeked ? status : mw::kErrFileSeek;
  return request->result;
}

int sound_file_async_cancel(void* request_word, void*) {
  auto** word = static_cast<void**>(request_word);
  if (word && *word) {
    // Clearing the word makes a second cancel do nothing instead of freeing the block twice.
    std::free(*word);
    *word = nullptr;
  }
  return mw::kOk;
}

void* sound_memory_alloc(uint32_t size, uint32_t, const char*) { return std::malloc(size); }
void* sound_memory_realloc(void* block, uint32_t size, uint32_t, const char*) { return std::realloc(block, size); }
void sound_memory_free(void* block, uint32_t, const char*) { std::free(block); }

namespace {

SoundPlacementService* sound_service() {
  // The cast is unchecked: whatever fills the slot must be a SoundPlacementService.
  return static_cast<SoundPlacementService*>(service_registry_get(sound_service_slot));
}

}  // namespace

void sound_placement_init(SoundPlacement* p) {
  p->handle[0] = 0;
  p->handle[1] = 0xFFFFFFFFu;
  mat44_identity(&p->transform);
  p->vector = Vec4{};
}

// The setters change the record alone; only sound_placement_update also tells the service.
void sound_placement_set_transform(SoundPlacement* p, const Mat44& transform) { p->transform = transform; }
void sound_placement_set_vector(SoundPlacement* p, const Vec4& vector) { p->vector = vector; }
Mat44* sound_placement_transform(SoundPlacement* p) { return &p->transform; }
Vec4* sound_placement_vector(SoundPlacement* p) { return &p->vector; }

void sound_placement_acquire(SoundPlacement* p) {
  if (SoundPlacementService* s = sound_service()) s->handle_issue(p->handle);
}

void sound_placement_release(SoundPlacement* p) {
  if (SoundPlacementService* s = sound_service()) s->handle_release(p->handle[0], p->handle[1]);
}

void sound_placement_update(SoundPlacement* p, const Mat44& transform, const Vec4& vector) {
  // Stored before the lookup, so the record is current even with no service.
  p->transform = transform;
  p->vector = vector;
  if (SoundPlacementService* s = sound_service()) s->placement_update(p->handle[0], p->handle[1], p->transform, p->vector);
}

}  // namespace vantor

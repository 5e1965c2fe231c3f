// What the sound front end installs into the audio middleware: the file
// callbacks over the platform's file layer (the middleware's file handle is
// the game's file handle) and the memory callbacks over the C runtime's
// heap; and the record that places a sound in the world for the sound
// service in the registry.
#pragma once

#include <cstdint>

#include "kiln/soundmw/file.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// Closes the game file and frees its handle; deletes the per-file user data.
int sound_file_close(void* handle, void* userdata);
// Up to `size` bytes; 0 when at least one was read, else 19.
int sound_file_read(void* handle, void* buffer, uint32_t size, uint32_t* bytes_read, void* userdata);
// To an absolute position; 0, or 20 when the seek failed.
int sound_file_seek(void* handle, uint32_t position, void* userdata);
// One request, done at once: a range that reaches the end of the file is
// cut there and answers 22 (an offset beyond the end reads nothing, with a
// count of 0); 20 when the seek failed, 19 for a short read. The result is
// stored in the request and returned.
int sound_file_async_read(kiln::soundmw::AsyncReadInfo* request, void* userdata);
// Frees the block the word points to and clears the word.
int sound_file_async_cancel(void* request_word, void* userdata);

void* sound_memory_alloc(uint32_t size, uint32_t type, const char* source);
void* sound_memory_realloc(void* block, uint32_t size, uint32_t type, const char* source);
void sound_memory_free(void* block, uint32_t type, const char* source);

// The sound service a placement talks to: the object in the registry's
// `sound_service_slot`. Every placement operation that talks to it does
// nothing while the slot is empty.
class SoundPlacementService {
 public:
  virtual ~SoundPlacementService() = default;
  // A new handle into the two words.
  virtual void handle_issue(uint32_t handle[2]) = 0;
  virtual void handle_release(uint32_t first, uint32_t second) = 0;
  // The sound the handle places takes the transform and the vector.
  virtual void placement_update(uint32_t first, uint32_t second, const Mat44& transform, const Vec4& vector) = 0;
};

// Where a sound is: the service's handle, a transform and a vector.
struct SoundPlacement {
  uint32_t handle[2] = {0, 0xFFFFFFFFu};  // (0, -1): none issued
  Mat44 transform;
  Vec4 vector{};
};

// Handle (0, -1), the identity transform, the zero vector.
void sound_placement_init(SoundPlacement* placement);
void sound_placement_set_transform(SoundPlacement* placement, const Mat44& transform);
void sound_placement_set_vector(SoundPlacement* placement, const Vec4& vector);
Mat44* sound_placement_transform(SoundPlacement* placement);
Vec4* sound_placement_vector(SoundPlacement* placement);
void sound_placement_acquire(SoundPlacement* placement);
void sound_placement_release(SoundPlacement* placement);
// Stores both, then hands the handle to the service's update.
void sound_placement_update(SoundPlacement* placement, const Mat44& transform, const Vec4& vector);

}  // namespace vantor

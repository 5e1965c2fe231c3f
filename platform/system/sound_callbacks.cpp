/*
 * Adapts the file layer and the C heap to the callback signatures of the sound middleware. A
 * handle passed in is a GameFile pointer, and failures go back as middleware result codes. The
 * asynchronous read does its work before returning and leaves the outcome in the request.
 */
#include "platform/system/sound_callbacks.h"

#include <cstdlib>

#include "kiln/soundmw/constants.h"
#include "platform/system/file_layer.h"

namespace vantor {

namespace mw = kiln::soundmw;

int sound_file_close(void* handle, void* userdata) {
  if (handle) {
    auto* file = static_cast<GameFile*>(handle);
    file_close(file);
    platform_free(file);
  }
  // Runs even for a null handle, so the user data is released on both paths.
  std::free(userdata);
  return mw::kOk;
}

int sound_file_read(void* handle, void* buffer, uint32_t count, uint32_t* count_read, void*) {
  const uint32_t n = handle && buffer ? file_read(static_cast<GameFile*>(handle), buffer, count) : 0;
  if (count_read) *count_read = n;
  // A short read still counts as success; the caller learns the real length from count_read.
  return n > 0 ? mw::kOk : mw::kErrFileBad;
}

int sound_file_seek(void* handle, uint32_t position, void*) {
  if (!handle || position > uint32_t(INT32_MAX)) return mw::kErrFileSeek;
  return file_seek(static_cast<GameFile*>(handle), int32_t(position)) ? mw::kOk : mw::kErrFileSeek;
}

int sound_file_async_read(mw::AsyncReadInfo* request, void*) {
  if (!request) return mw::kOk;
  auto* file = static_cast<GameFile*>(request->handle);
  if (!file) {
    request->bytes_read = 0;
    request->result = mw::kErrFileBad;
    return mw::kOk;
  }
  uint32_t size = request->size_bytes;
  int pending = mw::kOk;
  const uint64_t file_size = file_get_size(file);
  // Reaching the end exactly also reports end of file: with 1000 bytes, offset 900 and size 100
  // reads all 100, while size 200 is cut to 100.
  if (uint64_t(request->offset) + size >= file_size) {
    size = request->offset < file_size ? uint32_t(file_size - request->offset) : 0;
    pending = mw::kErrFileEof;
  }
  // The file layer takes a signed position, so larger offsets are refused before the cast.
  const bool seeked = request->offset <= uint32_t(INT32_MAX) && file_seek(file, int32_t(request->offset));
  const uint32_t n = seeked && request->buffer ? file_read(file, request->buffer, size) : 0;
  request->bytes_read = n;
  request->result = !seeked ? mw::kErrFileSeek : n == size ? pending : mw::kErrFileBad;
  return mw::kOk;
}

int sound_file_async_cancel(void* request_word, void*) {
  auto** word = static_cast<void**>(request_word);
  if (word && *word) {
    std::free(*word);
    *word = nullptr;
  }
  return mw::kOk;
}

void* sound_memory_alloc(uint32_t size, uint32_t, const char*) { return std::malloc(size); }
void* sound_memory_realloc(void* block, uint32_t size, uint32_t, const char*) { return std::realloc(block, size); }
void sound_memory_free(void* block, uint32_t, const char*) { std::free(block); }

}  // namespace vantor

// The platform's file and memory services in the form the audio middleware
// takes them as callbacks: files are the file layer's handles, memory the C
// runtime's heap.
#pragma once

#include <cstdint>

#include "kiln/soundmw/file.h"

namespace vantor {

// Closes the game file and frees its handle; deletes the per-file user data.
int sound_file_close(void* handle, void* userdata);
// Up to `count` bytes; 0 when at least one was read, else 19.
int sound_file_read(void* handle, void* buffer, uint32_t count, uint32_t* count_read, void* userdata);
// To an absolute position; 0, or 20 when the seek failed.
int sound_file_seek(void* handle, uint32_t position, void* userdata);
// One asynchronous request, clamped at the end of the file (result 22 then);
// its result is stored in the request.
int sound_file_async_read(kiln::soundmw::AsyncReadInfo* request, void* userdata);
// Frees the block the request word points to and clears the word.
int sound_file_async_cancel(void* request_word, void* userdata);

void* sound_memory_alloc(uint32_t size, uint32_t type, const char* source);
void* sound_memory_realloc(void* block, uint32_t size, uint32_t type, const char* source);
void sound_memory_free(void* block, uint32_t type, const char* source);

}  // namespace vantor

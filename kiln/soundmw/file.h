// The middleware's file object: a named file opened through the file
// callbacks (or the C runtime when none were set) or a memory image. Reads
// convert 2- and 4-byte elements from little-endian and decipher every byte
// when the file holds a key.
#pragma once

#include <cstdint>

namespace kiln::soundmw {

struct AsyncReadInfo {
  void* handle = nullptr;
  uint32_t offset = 0;
  uint32_t size_bytes = 0;
  int32_t priority = 0;
  void* buffer = nullptr;
  uint32_t bytes_read = 0;
  int32_t result = 0;
  void* userdata = nullptr;
};

using FileOpenFn = int (*)(const char* name, int unicode, uint32_t* size, void** handle,
                           void** userdata);
using FileCloseFn = int (*)(void* handle, void* userdata);
using FileReadFn = int (*)(void* handle, void* buffer, uint32_t size, uint32_t* bytes_read,
                           void* userdata);
using FileSeekFn = int (*)(void* handle, uint32_t position, void* userdata);
using FileAsyncReadFn = int (*)(AsyncReadInfo* info, void* userdata);
using FileAsyncCancelFn = int (*)(void* handle, void* userdata);

struct FileCallbacks {
  FileOpenFn open = nullptr;
  FileCloseFn close = nullptr;
  FileReadFn read = nullptr;
  FileSeekFn seek = nullptr;
  FileAsyncReadFn async_read = nullptr;
  FileAsyncCancelFn async_cancel = nullptr;
  int32_t block_align = -1;
};

// Decipher modes of a keyed file: A reads bitrev(b) ^ key, B bitrev(b ^ key).
enum class DecipherMode : uint8_t { kA = 0, kB = 1 };

// Status word bit: the file is open and can be positioned.
constexpr uint32_t kFileFlagSeekable = 0x1;

struct MwFile;

// 23 for a missing file; 37 for a null or over-long name.
int mw_file_open(const FileCallbacks* callbacks, const char* name, MwFile** out);
// The image must outlive the file object.
int mw_file_open_memory(const void* image, uint32_t length, MwFile** out);
int mw_file_close(MwFile* file);

// Reads `count` elements of `elem_size` bytes; 22 when fewer were there (the
// count read is still written), 19 when the source failed.
int mw_file_read(MwFile* file, void* dst, uint32_t elem_size, uint32_t count,
                 uint32_t* elements_read);
// Origin 0 from the start, 1 from the current position; 20 outside the file.
int mw_file_seek(MwFile* file, int64_t offset, int origin);
int mw_file_tell(MwFile* file, uint32_t* position);
int mw_file_size(MwFile* file, uint32_t* size);
uint32_t mw_file_flags(const MwFile* file);

// A key text (copied; at most 255 characters) starts deciphering in mode A.
int mw_file_set_key(MwFile* file, const char* key);
void mw_file_set_decipher_mode(MwFile* file, DecipherMode mode);
DecipherMode mw_file_decipher_mode(const MwFile* file);
bool mw_file_has_key(const MwFile* file);

uint8_t bit_reverse(uint8_t b);
// Deciphers `n` bytes read at file offset `position` with the key in the
// mode: A bit-reverses each byte then XORs its key byte, B the other way round.
void decipher(uint8_t* data, uint32_t n, const char* key, uint32_t key_length, uint64_t position, DecipherMode mode);

}  // namespace kiln::soundmw

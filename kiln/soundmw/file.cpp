/*
 * Serves reads from a memory image, a C runtime stream or the caller's file callbacks behind one
 * object, whose source is fixed when it is opened. The object keeps its own position: seek and
 * tell work on that number alone, and source_read brings the source to it when bytes are wanted.
 * mw_file_read then deciphers what arrived, moves the position on and puts the elements in native
 * byte order, in that sequence. The key is applied by file position, so reads may start anywhere
 * and be of any length.
 */
#include "kiln/soundmw/file.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"

namespace kiln::soundmw {

struct MwFile {
  // Named file.
  FileCallbacks callbacks{};
  void* handle = nullptr;
  void* userdata = nullptr;
  std::FILE* stdio = nullptr;
  // Differs from position after a seek; source_read calls the seek callback just then, so reads in
  // sequence need no seek.
  uint64_t source_position = 0;  // where the source's own position stands
  // Memory image.
  const uint8_t* image = nullptr;
  uint64_t size = 0;
  uint64_t position = 0;
  char key[256] = {};
  uint32_t key_length = 0;
  DecipherMode mode = DecipherMode::kA;
};

namespace {

// Swaps the nibbles, then the bit pairs, then neighbouring bits: 0x01 becomes 0x10, 0x40 and at
// last 0x80.
constexpr uint8_t reverse_bits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  b = uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
  return b;
}

}  // namespace

uint8_t bit_reverse(uint8_t b) { return reverse_bits(b); }

// A table and a running key index: every byte of a keyed bank passes here,
// and a division and two branches per byte cost more than the read.
void decipher(uint8_t* data, uint32_t n, const char* key, uint32_t key_length, uint64_t position, DecipherMode mode) {
  // Built at compile time, so the table costs nothing at start-up and needs no guard between
  // threads.
  static constexpr auto kReversed = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = reverse_bits(uint8_t(b));
    return t;
  }();
  if (key_length == 0) return;
  // The key repeats from the start of the file, not of the read: at position 10 a 4-byte key
  // starts with its byte 2. A wrong position garbles the whole read.
  uint32_t k = uint32_t(position % key_length);
  if (mode == DecipherMode::kA) {
    for (uint32_t i = 0; i < n; ++i) {
      // The modes differ in order alone: 0x01 with key byte 0x0F gives 0x80 ^ 0x0F = 0x8F here,
      // while mode B reverses 0x0E into 0x70.
      data[i] = uint8_t(kReversed[data[i]] ^ uint8_t(key[k]));
      if (++k == key_length) k = 0;
    }
  } else {
    for (uint32_t i = 0; i < n; ++i) {
      data[i] = kReversed[uint8_t(data[i] ^ uint8_t(key[k]))];
      if (++k == key_length) k = 0;
    }
  }
}

namespace {

// Takes the size by seeking to the end and back. On failure the stream may stay open in the
// object; mw_file_open closes it.
int stdio_open(const char* name, MwFile* f) {
  f->stdio = std::fopen(name, "rb");
  if (!f->stdio) return kErrFileNotFound;
  if (std::fseek(f->stdio, 0, SEEK_END) != 0) return kErrFileBad;
  const long end = std::ftell(f->stdio);
  if (end < 0 || std::fseek(f->stdio, 0, SEEK_SET) != 0) return kErrFileBad;
  f->size = uint64_t(end);
  return kOk;
}

// Reads from the named source at `position`; bytes delivered in *got.
int source_read(MwFile* f, uint8_t* dst, uint32_t n, uint32_t* got) {
  *got = 0;
  if (f->image) {
    // A position at or past the end leaves 0 bytes, which keeps the subtraction from wrapping; the
    // short count is how the caller learns of the end.
    const uint64_t left = f->position < f->size ? f->size - f->position : 0;
    const uint32_t take = left < n ? uint32_t(left) : n;
    if (take) std::memcpy(dst, f->image + f->position, take);
    *got = take;
    return kOk;
  }
  if (f->stdio) {
    if (std::fseek(f->stdio, long(f->position), SEEK_SET) != 0) return kErrFileSeek;
    *got = uint32_t(std::fread(dst, 1, n, f->stdio));
    return kOk;
  }
  if (f->source_position != f->position) {
    if (!f->callbacks.seek) return kErrFileSeek;
    if (f->callbacks.seek(f->handle, uint32_t(f->position), f->userdata) != kOk) return kErrFileSeek;
    f->source_position = f->position;
  }
  uint32_t read = 0;
  const int r = f->callbacks.read(f->handle, dst, n, &read, f->userdata);
  // End of file, or a bad-file answer with no bytes, is not an error here: the count goes back and
  // mw_file_read turns a shortfall into kErrFileEof. Other failures pass through.
  if (r != kOk && r != kErrFileEof && !(r == kErrFileBad && read == 0)) return r;
  // A callback may claim more than was asked; the bound keeps deciphering inside the caller's
  // buffer.
  if (read > n) read = n;
  *got = read;
  f->source_position += read;
  return kOk;
}

}  // namespace

int mw_file_open(const FileCallbacks* callbacks, const char* name, MwFile** out) {
  if (!out || !name) return kErrInvalidParam;
  *out = nullptr;
  if (std::strlen(name) > kMaxPathLength) return kErrInvalidParam;
  auto* f = mw_new<MwFile>();
  if (!f) return kErrMemory;
  int r = kOk;
  // Callbacks are used only when both open and read are there; otherwise the name goes to the C
  // runtime.
  if (callbacks && callbacks->open && callbacks->read) {
    f->callbacks = *callbacks;
    uint32_t size = 0;
    r = callbacks->open(name, 0, &size, &f->handle, &f->userdata);
    // An open that reports success without a handle counts as a missing file.
    if (r == kOk && !f->handle) r = kErrFileNotFound;
    f->size = size;
  } else {
    r = stdio_open(name, f);
  }
  if (r != kOk) {
    if (f->stdio) std::fclose(f->stdio);
    f->handle = nullptr;
    mw_delete(f);
    return r;
  }
  *out = f;
  return kOk;
}

int mw_file_open_memory(const void* image, uint32_t length, MwFile** out) {
  if (!out) return kErrInvalidParam;
  *out = nullptr;
  if (!image && length) return kErrInvalidParam;
  auto* f = mw_new<MwFile>();
  if (!f) return kErrMemory;
  static const uint8_t kEmpty = 0;
  // source_read knows a memory file by its non-null image, so an empty one points at a static byte
  // that is never read.
  f->image = image ? static_cast<const uint8_t*>(image) : &kEmpty;
  f->size = length;
  *out = f;
  return kOk;
}

// Frees the object even when the close callback fails, so the pointer is dead whatever comes back,
// except for a null file.
int mw_file_close(MwFile* file) {
  if (!file) return kErrInvalidParam;
  int r = kOk;
  if (file->stdio) {
    std::fclose(file->stdio);
  } else if (file->handle && file->callbacks.close) {
    r = file->callbacks.close(file->handle, file->userdata);
  }
  mw_delete(file);
  return r;
}

int mw_file_read(MwFile* file, void* dst, uint32_t elem_size, uint32_t count,
                 uint32_t* elements_read) {
  if (elements_read) *elements_read = 0;
  if (!file || (!dst && count) || elem_size == 0) return kErrInvalidParam;
  size_t bytes = 0;
  if (!mw_array_bytes(count, elem_size, &bytes)) return kErrInvalidParam;
  auto* out = static_cast<uint8_t*>(dst);
  uint32_t got = 0;
  // On a source error the position stays put and the element count stays 0.
  const int r = source_read(file, out, uint32_t(bytes), &got);
  if (r != kOk) return r;
  // Must run before the position moves, since it picks the key byte, and before the byte swap,
  // since the key follows file order.
  if (file->key_length) decipher(out, got, file->key, file->key_length, file->position, file->mode);
  file->position += got;
  // Counts whole elements, though the position has moved by all the bytes: 10 bytes left read as
  // three 4-byte elements give 2, kErrFileEof and a position 10 further on.
  const uint32_t whole = got / elem_size;
  if constexpr (std::endian::native == std::endian::big) {
    // Other element sizes keep their file order.
    for (uint32_t e = 0; e < whole && (elem_size == 2 || elem_size == 4); ++e) {
      uint8_t* p = out + size_t(e) * elem_size;
      for (uint32_t a = 0, b = elem_size - 1; a < b; ++a, --b) {
        const uint8_t t = p[a];
        p[a] = p[b];
        p[b] = t;
      }
    }
  }
  if (elements_read) *elements_read = whole;
  return whole == count ? kOk : kErrFileEof;
}

int mw_file_seek(MwFile* file, int64_t offset, int origin) {
  if (!file) return kErrInvalidParam;
  int64_t target = 0;
  if (origin == 0) {
    target = offset;
  } else if (origin == 1) {
    target = int64_t(file->position) + offset;
  } else {
    return kErrInvalidParam;
  }
  // The end itself is a valid target, where the next read finds nothing. A refused seek leaves the
  // position as it was.
  if (target < 0 || uint64_t(target) > file->size) return kErrFileSeek;
  file->position = uint64_t(target);
  return kOk;
}

int mw_file_tell(MwFile* file, uint32_t* position) {
  if (!file || !position) return kErrInvalidParam;
  *position = uint32_t(file->position);
  return kOk;
}

int mw_file_size(MwFile* file, uint32_t* size) {
  if (!file || !size) return kErrInvalidParam;
  *size = uint32_t(file->size);
  return kOk;
}

uint32_t mw_file_flags(const MwFile* file) { return file ? kFileFlagSeekable : 0; }

int mw_file_set_key(MwFile* file, const char* key) {
  if (!file) return kErrInvalidParam;
  // The old key goes first, so a null or over-long key leaves the file without one.
  file->key_length = 0;
  if (!key) return kOk;
  const size_t n = std::strlen(key);
  if (n >= sizeof(file->key)) return kErrInvalidParam;
  std::memcpy(file->key, key, n);
  // No terminator is copied; the length alone marks the key's end, and 0 turns deciphering off.
  file->key_length = uint32_t(n);
  // Setting a key resets the mode, so mw_file_set_decipher_mode must come after it.
  file->mode = DecipherMode::kA;
  return kOk;
}

void mw_file_set_decipher_mode(MwFile* file, DecipherMode mode) {
  if (file) file->mode = mode;
}

DecipherMode mw_file_decipher_mode(const MwFile* file) {
  return file ? file->mode : DecipherMode::kA;
}

bool mw_file_has_key(const MwFile* file) { return file && file->key_length != 0; }

}  // namespace kiln::soundmw

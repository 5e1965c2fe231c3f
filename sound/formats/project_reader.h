// Reading helpers shared by the event project readers: little-endian fields
// through the middleware's file object with the first failure kept, texts
// checked for their terminating zero, and counts bounded by the bytes left.
#pragma once

#include <bit>
#include <cstdint>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "kiln/soundmw/project_memory.h"
#include "kiln/soundmw/records.h"

namespace vantor {

namespace mw = kiln::soundmw;

class ProjectIn {
 public:
  explicit ProjectIn(mw::MwFile* file) : file_(file) {}

  mw::MwFile* file() const { return file_; }
  // The first failure, 0 while every read succeeded.
  int status() const { return status_; }
  void fail(int code) {
    if (status_ == mw::kOk) status_ = code;
  }

  uint32_t u32() {
    uint32_t v = 0;
    read(&v, 4, 1);
    return v;
  }
  int32_t i32() { return int32_t(u32()); }
  uint16_t u16() {
    uint16_t v = 0;
    read(&v, 2, 1);
    return v;
  }
  float f32() { return std::bit_cast<float>(u32()); }
  void bytes(void* out, uint32_t n) {
    if (n) read(out, 1, n);
  }
  void skip(int64_t n) {
    if (status_ != mw::kOk) return;
    fail(mw::mw_file_seek(file_, n, 1));
  }
  uint32_t tell() {
    uint32_t at = 0;
    if (status_ == mw::kOk) fail(mw::mw_file_tell(file_, &at));
    return at;
  }
  // Bytes between the position and the end of the file.
  uint64_t remaining() {
    uint32_t size = 0;
    mw::mw_file_size(file_, &size);
    const uint32_t at = tell();
    return at < size ? size - at : 0;
  }
  // False (and 19) when `count` records of at least `min_bytes` each cannot
  // be in what is left of the file.
  bool fits(uint64_t count, uint64_t min_bytes) {
    if (status_ != mw::kOk) return false;
    if (count * min_bytes > remaining() || (min_bytes && count > remaining())) {
      fail(mw::kErrFileBad);
      return false;
    }
    return true;
  }
  // A text (u32 length, then the bytes with their terminating zero) in
  // project memory, or the middleware's memory when `memory` is null. 19 for
  // a length of 0 or above `max_bytes`, or a last byte that is not 0.
  char* text(mw::ProjectMemory* memory, uint32_t max_bytes);
  // A name as older bodies store it: u32 length and that many bytes, kept
  // in project memory (a zero added after them) under a new reference of
  // the project. With `drop` the bytes are skipped and the name is none; a
  // length of 0 is none too.
  uint32_t old_name(mw::SoundProject* project, bool drop);
  // The same as a text of its own, or none.
  char* old_text(mw::ProjectMemory* memory);

 private:
  void read(void* out, uint32_t elem, uint32_t count) {
    if (status_ != mw::kOk) return;
    uint32_t got = 0;
    fail(mw::mw_file_read(file_, out, elem, count, &got));
  }

  mw::MwFile* file_;
  int status_ = mw::kOk;
};

}  // namespace vantor

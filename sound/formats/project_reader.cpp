/*
 * Reads the length-prefixed strings of a project file for the shared reader class. Lengths are
 * checked against the bytes left before anything is allocated. Failures go into the reader's
 * sticky status, so a null result needs a look at status() to tell an error from an absent string.
 */
#include "sound/formats/project_reader.h"

#include <cstring>

#include "kiln/soundmw/memory.h"

namespace vantor {

char* ProjectIn::text(mw::ProjectMemory* memory, uint32_t max_bytes) {
  const uint32_t n = u32();
  if (status_ != mw::kOk) return nullptr;
  if (n == 0 || n > max_bytes || !fits(n, 1)) {
    fail(mw::kErrFileBad);
    return nullptr;
  }
  auto* block = static_cast<char*>(memory ? mw::project_memory_alloc(memory, n) : mw::mw_alloc(n));
  if (!block) {
    fail(mw::kErrMemory);
    return nullptr;
  }
  bytes(block, n);
  if (status_ != mw::kOk) {
    // Only a middleware block is freed here; one from project memory stays with that memory.
    if (!memory) mw::mw_free(block);
    return nullptr;
  }
  if (block[n - 1] != 0) {
    if (!memory) mw::mw_free(block);
    fail(mw::kErrFileBad);
    return nullptr;
  }
  return block;
}

char* ProjectIn::old_text(mw::ProjectMemory* memory) {
  const uint32_t n = u32();
  // A zero length returns null without setting a failure.
  if (status_ != mw::kOk || n == 0) return nullptr;
  if (!fits(n, 1)) return nullptr;
  auto* block = static_cast<char*>(mw::project_memory_alloc(memory, n + 1));
  if (!block) {
    fail(mw::kErrMemory);
    return nullptr;
  }
  std::memset(block, 0, size_t(n) + 1);
  bytes(block, n);
  return status_ == mw::kOk ? block : nullptr;
}

uint32_t ProjectIn::old_name(mw::SoundProject* project, bool drop) {
  if (drop) {
    const uint32_t n = u32();
    // Skipping keeps the file position right for the next field.
    if (status_ == mw::kOk && fits(n, 1)) skip(n);
    return mw::kNoName;
  }
  char* text = old_text(project->memory);
  if (!text) return mw::kNoName;
  uint32_t ref = mw::kNoName;
  const int r = mw::project_name_add(project, text, &ref);
  if (r != mw::kOk) fail(r);
  return ref;
}

}  // namespace vantor

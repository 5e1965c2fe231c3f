#include "sound/formats/project_reader.h"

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

}  // namespace vantor

// Reads arbitrary bytes as an entry module's header: every read stays inside
// the bytes, and whatever parses rebuilds into a header that parses the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kiln/runtime/xex_module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const auto info = kiln::ParseXexHeader(bytes);
  if (!info) return 0;
  const auto again = kiln::ParseXexHeader(kiln::BuildXexHeader(*info));
  if (!again || again->entry_point != info->entry_point || again->title_id != info->title_id ||
      again->image_base != info->image_base) {
    std::abort();
  }
  return 0;
}

// Swaps arbitrary bytes field by field (2, 4 and 8 wide, picked by the input)
// and runs the path helpers into small destinations: swapping twice restores
// the input, and no helper writes past its destination.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes/byte_order.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  std::vector<uint8_t> work(data, data + size);
  size_t at = 0;
  while (at < work.size()) {
    const int width = 2 << (work[at] % 3);
    if (at + 1 + size_t(width) > work.size()) break;
    uint8_t* field = work.data() + at + 1;
    uint8_t copy[8];
    switch (width) {
      case 2: swap_copy_2(copy, field); swap_in_place_2(field); swap_in_place_2(field); break;
      case 4: swap_copy_4(copy, field); swap_in_place_4(field); swap_in_place_4(field); break;
      default: swap_copy_8(copy, field); swap_in_place_8(field); swap_in_place_8(field); break;
    }
    for (int i = 0; i < width; ++i)
      if (copy[i] != field[width - 1 - i]) std::abort();
    at += 1 + size_t(width);
  }
  if (size > 0 && std::memcmp(work.data(), data, size) != 0) std::abort();

  const std::string path(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const size_t cap = size ? size_t(data[0] % 24) + 1 : 1;
  std::vector<char> dest(cap + 1, 'G');
  path_copy_extension(dest.data(), cap, path.c_str());
  path_replace_extension(dest.data(), cap, path.c_str(), "ext");
  path_copy_file_name(dest.data(), cap, path.c_str());
  path_to_forward_slashes(dest.data(), cap, path.c_str());
  if (dest[cap] != 'G') std::abort();
  return 0;
}

// The loader's decoders on arbitrary bytes (a single image as a PNG or a
// JPEG, a pair as PNGs). The first byte picks a single image or a pair and
// whether a decode slot is held; for a pair the next two give where the
// first image ends and its companion begins. What decodes has pixels for its
// whole size, and nothing is read or written past a buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "render/loader/image_files.h"
#include "render/loader/resource_request.h"

using namespace vantor;

namespace {
DecodeSlot* slot() {
  static DecodeSlot* s = decode_workspace_create() ? decode_slot_acquire() : nullptr;
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Refusals are logged; not thousands of times a second here.
  static const bool quiet = (spdlog::set_level(spdlog::level::off), true);
  (void)quiet;
  if (size < 3) return 0;
  const uint8_t mode = data[0];
  const uint8_t* body = data + 3;
  const uint32_t n = uint32_t(size - 3);
  ResourceRequest r;
  resource_request_construct(&r, 0, "fuzz", 0);
  if (mode & 1) r.workspace = slot();
  if (mode & 2) {
    const uint32_t split = std::min<uint32_t>(n, uint32_t(data[1]) << 8 | data[2]);
    if (png_pair_first_decode(&r, body, split)) png_pair_companion_decode(&r, body + split, n - split);
    if (r.decoded && r.convert != 0) std::abort();
  } else {
    png_image_decode(&r, body, n);
  }
  if (r.decoded) {
    if (r.pixels == nullptr || r.width == 0 || r.height == 0) std::abort();
    volatile uint32_t sum = 0;
    for (size_t i = 0, count = size_t(r.width) * r.height; i < count; ++i) sum = sum + r.pixels[i];
  } else if (r.pixels != nullptr) {
    std::abort();
  }
  resource_request_free_pixels(&r);
  return 0;
}

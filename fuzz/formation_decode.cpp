// Decodes arbitrary bytes as a formation's base image and mark image (the
// base's length in the first four bytes, the mark after the base): a
// decode that is not refused gives points inside the image, each pixel at
// most once, in file order, with palette indices 1 to 255.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/spawn/formations.h"
#include "platform/bytes/byte_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t base_size = vantor::load_le32(data);
  const std::span<const uint8_t> rest(data + 4, size - 4);
  if (base_size > rest.size()) return 0;
  vantor::FormationImage image;
  std::string error;
  if (!vantor::formation_image_decode(&image, rest.first(base_size), rest.subspan(base_size), &error)) return 0;
  int64_t last = -1;
  for (const vantor::FormationPoint& p : image.points) {
    if (p.column < 0 || p.row < 0 || uint32_t(p.column) >= image.width || uint32_t(p.row) >= image.height)
      __builtin_trap();
    if (p.palette_index == 0) __builtin_trap();
    const int64_t at = int64_t(p.row) * image.width + p.column;
    if (at <= last) __builtin_trap();
    last = at;
  }
  return 0;
}

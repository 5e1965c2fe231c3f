// The JPEG decode entry on arbitrary bytes: three- and four-component
// images give opaque words for their whole size, anything else is refused
// with nothing allocated, and no corrupt stream crashes or hangs libjpeg.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/loader/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::DecodedImage image;
  if (vantor::jpeg_decode_pixels(&image, data, uint32_t(size))) {
    if (image.pixels == nullptr || image.width == 0 || image.height == 0 ||
        image.byte_size != image.width * image.height * 4)
      std::abort();
    for (size_t i = 0, n = size_t(image.width) * image.height; i < n; ++i)
      if ((image.pixels[i] >> 24) != 0xFF) std::abort();
  } else if (image.pixels != nullptr) {
    std::abort();
  }
  std::free(image.pixels);
  return 0;
}

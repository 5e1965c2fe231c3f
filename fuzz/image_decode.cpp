// The texture loader's image decoder on arbitrary bytes: PNG and JPEG are
// decoded or refused, never read past their bytes, and a picture that
// decodes has the size it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "kiln/gfx/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiln::gfx;
  DecodedImage image;
  std::string error;
  if (image_decode(std::span<const uint8_t>(data, size), &image, &error)) {
    if (image.width == 0 || image.height == 0 || image.width > kImageMaxSide || image.height > kImageMaxSide ||
        image.rgba.size() != size_t(image.width) * image.height * 4)
      std::abort();
  } else if (error.empty() || !image.rgba.empty()) {
    std::abort();
  }
  return 0;
}

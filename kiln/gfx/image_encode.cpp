/*
 * Packs RGBA pixels into an in-memory PNG with libpng's simplified API, in two passes: the first
 * has no buffer and only learns the size.
 */
#include "kiln/gfx/image_encode.h"

#include <png.h>

#include <cstring>

namespace kiln::gfx {

std::vector<uint8_t> png_encode_rgba(uint32_t width, uint32_t height, const uint8_t* rgba) {
  if (width == 0 || height == 0 || rgba == nullptr) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) return {};
  // The second pass set size to the bytes written.
  out.resize(size);
  return out;
}

}  // namespace kiln::gfx

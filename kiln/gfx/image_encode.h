// PNG files of 8-bit RGBA pixels (libpng), the other way round from the
// decoder: screenshots and test images.
#pragma once

#include <cstdint>
#include <vector>

namespace kiln::gfx {

// The PNG file of width x height pixels (rows top to bottom, each pixel R,
// G, B, A); empty when it cannot be made.
std::vector<uint8_t> png_encode_rgba(uint32_t width, uint32_t height, const uint8_t* rgba);

}  // namespace kiln::gfx

// The image-file decoder of the graphics library's loader: PNG (libpng) and
// JPEG (libjpeg) into 8-bit RGBA. Works on bytes in memory, so loaders that
// read their files some other way decode through it too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "kiln/gfx/constants.h"

namespace kiln::gfx {

enum class ImageKind : uint8_t { kUnknown, kPng, kJpeg };

struct DecodedImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, each pixel R, G, B, A
};

// What the leading bytes say the image is.
ImageKind image_kind(std::span<const uint8_t> bytes);

// Decodes a whole PNG or JPEG image. Anything else, a damaged or truncated
// image, or one larger than kImageMaxSide on a side is refused: false, *out
// left empty and the reason in *error.
bool image_decode(std::span<const uint8_t> bytes, DecodedImage* out, std::string* error);
// Reads the file (at most kImageMaxFileBytes) and decodes it as above.
bool image_decode_file(const std::filesystem::path& path, DecodedImage* out, std::string* error);

}  // namespace kiln::gfx

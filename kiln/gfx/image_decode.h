// The image-file decoder of the graphics library's loader: PNG (libpng) and
// JPEG (libjpeg) into 8-bit RGBA. Works on bytes in memory, so loaders that
// read their files some other way decode through it too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

struct ImageDecodeOptions {
  // Only this kind is decoded (kUnknown: PNG or JPEG).
  ImageKind only = ImageKind::kUnknown;
  // JPEG: decode in the stream's own colour space and take only three or
  // four components (the first three as R, G, B; a greyscale JPEG is
  // refused) instead of converting every stream to RGB.
  bool jpeg_colour_components = false;
};

// Where the decoded pixels go once the image's size is known: a buffer of at
// least width x height x 4 bytes, or null to refuse the image.
using ImagePlacement = std::function<uint8_t*(uint32_t width, uint32_t height)>;

// Decodes as image_decode does, into the buffer the placement hands out
// (rows top to bottom, each pixel R, G, B, A); *width and *height are the
// decoded size. On failure the buffer's contents are undefined.
bool image_decode_into(std::span<const uint8_t> bytes, const ImagePlacement& place,
                       const ImageDecodeOptions& options, uint32_t* width, uint32_t* height, std::string* error);

// Decodes a whole PNG or JPEG image. Anything else, a damaged or truncated
// image, or one larger than kImageMaxSide on a side is refused: false, *out
// left empty and the reason in *error.
bool image_decode(std::span<const uint8_t> bytes, DecodedImage* out, std::string* error);
// Reads the file (at most kImageMaxFileBytes) and decodes it as above.
bool image_decode_file(const std::filesystem::path& path, DecodedImage* out, std::string* error);

}  // namespace kiln::gfx

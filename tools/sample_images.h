// The sample images: a 16 x 16 picture of four 8 x 8 squares of known
// colours, as a PNG (with the alpha below) and as a JPEG (opaque), kept in
// the sample root where the title's texture loader looks for them.
#pragma once

#include <cstdint>

namespace vantor::tools {

inline constexpr uint32_t kSampleImageSide = 16;
inline constexpr const char* kSamplePngName = "sample_squares.png";
inline constexpr const char* kSampleJpegName = "sample_squares.jpg";
// Relative to the game data root.
inline constexpr const char* kSampleImageFolder = "media/textures";

struct SampleRgba {
  uint8_t r, g, b, a;
};

// Top-left, top-right, bottom-left, bottom-right.
inline constexpr SampleRgba kSampleSquares[4] = {
    {200, 40, 40, 255}, {40, 200, 40, 160}, {40, 40, 200, 96}, {220, 220, 60, 255}};

// The PNG's pixel; the JPEG has the same colours with alpha 255.
inline SampleRgba sample_image_pixel(uint32_t x, uint32_t y) {
  const uint32_t half = kSampleImageSide / 2;
  return kSampleSquares[(y < half ? 0 : 2) + (x < half ? 0 : 1)];
}

// The field mesh's two 8 x 8 textures (grey, opaque), in the same folder: a
// line bright along its middle column pair and a spot bright at its centre.
inline constexpr uint32_t kMeshTextureSide = 8;
inline constexpr const char* kMeshLineImageName = "mesh_line.png";
inline constexpr const char* kMeshPointImageName = "mesh_point.png";
inline uint8_t mesh_line_texel(uint32_t x, uint32_t) {
  const int d = int(x) * 2 - int(kMeshTextureSide - 1);  // -7 .. 7 across the line
  return uint8_t(255 - 32 * (d < 0 ? -d : d));
}
inline uint8_t mesh_point_texel(uint32_t x, uint32_t y) {
  const int dx = int(x) * 2 - int(kMeshTextureSide - 1), dy = int(y) * 2 - int(kMeshTextureSide - 1);
  const int r2 = dx * dx + dy * dy;  // 2 .. 98
  return uint8_t(r2 >= 98 ? 0 : 255 - r2 * 255 / 98);
}

}  // namespace vantor::tools

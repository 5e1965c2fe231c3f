// The menu scene's pictures that tell the grid's items apart, drawn by code:
// the tag glyphs the items' numbers are written with (the ten digits, P and
// X), white strokes on clear, and the marks of the items' modes (the label
// textures of the label ids), a shape of its own in a colour of its own
// each. The scene adds them onto its tiles, so their clear parts are black.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_images.h"

namespace vantor::tools {

// A picture of the menu scene, asked for as the path under media/.
struct SampleMenuPicture {
  std::string path;
  uint32_t width, height;
  std::vector<SampleRgba> pixels;  // row by row
};

// A 5 x 7 face of the tag glyphs, one row a string ('#' a stroke).
inline const std::array<std::array<const char*, 7>, 12>& sample_tag_glyph_faces() {
  static const std::array<std::array<const char*, 7>, 12> faces = {{
      {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
      {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
      {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
      {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},  // 3
      {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
      {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},  // 5
      {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},  // 6
      {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},  // 7
      {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},  // 8
      {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},  // 9
      {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
      {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
  }};
  return faces;
}

// The tag glyph pictures' side: the 5 x 7 face twice over, with a border.
inline constexpr uint32_t kSampleTagGlyphSide = 16;

inline SampleMenuPicture sample_tag_glyph(int32_t index, const std::string& path) {
  SampleMenuPicture p{path, kSampleTagGlyphSide, kSampleTagGlyphSide, {}};
  const auto& face = sample_tag_glyph_faces()[size_t(index)];
  for (uint32_t y = 0; y < p.height; ++y)
    for (uint32_t x = 0; x < p.width; ++x) {
      const int32_t fx = (int32_t(x) - 3) / 2, fy = (int32_t(y) - 1) / 2;
      const bool on = int32_t(x) >= 3 && int32_t(y) >= 1 && fx < 5 && fy < 7 && face[size_t(fy)][size_t(fx)] == '#';
      p.pixels.push_back(on ? SampleRgba{255, 255, 255, 255} : SampleRgba{0, 0, 0, 0});
    }
  return p;
}

// The mode marks: label id, colour and shape (0 disc, 1 triangle, 2 square,
// 3 diamond, 4 ring, 5 cross, 6 bar pair, 7 star, 8 chevron, 9 hourglass).
struct SampleModeMark {
  int32_t id;
  SampleRgba colour;
  int32_t shape;
};
inline constexpr SampleModeMark kSampleModeMarks[] = {
    {0, {255, 120, 60, 255}, 0},  {1, {255, 210, 60, 255}, 1},  {2, {120, 255, 90, 255}, 2},
    {3, {60, 200, 255, 255}, 3},  {4, {200, 110, 255, 255}, 4}, {5, {255, 90, 170, 255}, 5},
    {6, {255, 255, 255, 255}, 6}, {8, {255, 160, 40, 255}, 7},  {10, {90, 255, 220, 255}, 8},
    {11, {255, 80, 80, 255}, 9},  {17, {180, 255, 120, 255}, 7},
};
// The label textures' size: a mark at the left of a band of its colour.
inline constexpr uint32_t kSampleModeMarkSize[2] = {32, 16};

inline bool sample_mode_shape(int32_t shape, float u, float v) {
  // u, v in -1..1 over the mark's square.
  const float au = std::fabs(u), av = std::fabs(v), r = std::sqrt(u * u + v * v);
  switch (shape) {
    case 0: return r <= 0.9f;
    case 1: return v >= -0.8f && v <= 0.8f && au <= (v + 0.8f) * 0.6f;
    case 2: return au <= 0.75f && av <= 0.75f;
    case 3: return au + av <= 0.95f;
    case 4: return r <= 0.95f && r >= 0.5f;
    case 5: return (au <= 0.3f && av <= 0.9f) || (av <= 0.3f && au <= 0.9f);
    case 6: return av <= 0.9f && au >= 0.2f && au <= 0.65f;
    case 7: {
      const float a = std::atan2(v, u);
      return r <= 0.45f + 0.45f * std::fabs(std::cos(2.5f * a));
    }
    case 8: return std::fabs(v - (0.8f - au)) <= 0.35f && au <= 0.9f;
    default: return av <= 0.9f && au <= av * 0.9f + 0.1f;
  }
}

inline SampleMenuPicture sample_mode_mark(const SampleModeMark& m) {
  const uint32_t w = kSampleModeMarkSize[0], h = kSampleModeMarkSize[1];
  SampleMenuPicture p{"media/menu/label_" + std::to_string(m.id) + ".png", w, h, {}};
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const float u = (float(x) + 0.5f - float(h) * 0.5f) / (float(h) * 0.5f);
      const float v = (float(y) + 0.5f - float(h) * 0.5f) / (float(h) * 0.5f);
      const bool mark = x < h && sample_mode_shape(m.shape, u, v);
      // A thin band of the colour runs on from the mark.
      const bool band = x >= h + 2 && y >= h / 2 - 1 && y <= h / 2;
      p.pixels.push_back(mark || band ? m.colour : SampleRgba{0, 0, 0, 0});
    }
  return p;
}

inline std::vector<SampleMenuPicture> sample_menu_pictures() {
  std::vector<SampleMenuPicture> out;
  static const char* const kGlyphs[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "p", "x"};
  for (int32_t i = 0; i < 12; ++i) out.push_back(sample_tag_glyph(i, std::string("media/menu/glyph_") + kGlyphs[i] + ".png"));
  for (const SampleModeMark& m : kSampleModeMarks) out.push_back(sample_mode_mark(m));
  return out;
}

}  // namespace vantor::tools

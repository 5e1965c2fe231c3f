// The sample images as the texture tests compare them, on either device.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/sample_images.h"
#include "support/source_dir.h"

namespace vantor {

struct SampleImageCase {
  const char* name;
  bool opaque;
  int tolerance;  // the JPEG is lossy
};

inline std::vector<SampleImageCase> sample_image_cases() {
  return {{tools::kSamplePngName, false, 0}, {tools::kSampleJpegName, true, 3}};
}

inline std::string sample_root() { return std::string(VANTOR_SOURCE_DIR) + "/sample/game"; }

// Largest channel difference of an R, G, B, A texel from the sample picture.
inline int sample_difference(const std::vector<int>& rgba, uint32_t x, uint32_t y, bool opaque) {
  const tools::SampleRgba c = tools::sample_image_pixel(x, y);
  const int want[4] = {c.r, c.g, c.b, opaque ? 255 : c.a};
  int worst = 0;
  for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(rgba[size_t(ch)] - want[ch]));
  return worst;
}

}  // namespace vantor

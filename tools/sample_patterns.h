// The sample's spawn patterns: the magic "SPAT", a big-endian record count,
// then per record the offset (x, y, z) as big-endian floats.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"

namespace vantor::tools {

struct SamplePattern {
  std::string name;  // the file is patterns/<name>.spat
  std::vector<std::array<float, 3>> offsets;
};

inline std::vector<uint8_t> spawn_pattern_bytes(const SamplePattern& pattern) {
  ByteWriter w;
  w.text("SPAT");
  w.u32be(uint32_t(pattern.offsets.size()));
  for (const auto& o : pattern.offsets)
    for (float v : o) w.f32be(v);
  return w.take();
}

// A vee of five opening along x, and a square of four.
inline std::vector<SamplePattern> sample_patterns() {
  return {{"vee", {{0, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {-2, 2, 0}, {2, 2, 0}}},
          {"square", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}}};
}

}  // namespace vantor::tools

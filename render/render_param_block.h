// The value record that carries one drawable outline from the code that
// decides what to draw to the batch appenders: placement, per-axis scale,
// colours and the outline's point pairs.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"
#include "render/render_math.h"

namespace vantor {

struct RenderParamBlock {
  Mat44 transform;
  float scale[3] = {1.0f, 1.0f, 1.0f};
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour2{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour3{1.0f, 1.0f, 1.0f, 1.0f};
  const Vec3* points = nullptr;  // consecutive pairs form segments
  uint32_t point_count = 0;
};

}  // namespace vantor

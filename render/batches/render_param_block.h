// The value record that carries one drawable outline from the code that
// decides what to draw to the batch appenders and render passes: placement,
// per-axis scale, colours, the outline's point pairs, parameter words and
// style values. It owns nothing: the points belong to the drawn object.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/math/render_math.h"

namespace vantor {

namespace render_block_constants {
// The two style values every fresh block starts with. The second is also
// the tumbler's pitch-step factor while its roll parity is clear.
inline constexpr float kStyleA = 1.0f;
inline constexpr float kStyleB = -1.0f;
}  // namespace render_block_constants

struct RenderParamBlock {
  Mat44 transform = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  float scale[3] = {1.0f, 1.0f, 1.0f};
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour2{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour3{1.0f, 1.0f, 1.0f, 1.0f};
  const Vec3* points = nullptr;  // consecutive pairs form segments
  uint32_t point_count = 0;
  uint32_t params[8] = {};
  float style_a = render_block_constants::kStyleA;
  float style_b = render_block_constants::kStyleB;
  float style_c = 0.0f;
  // Callers that use it set it whole; the initialiser leaves the last two
  // at 1.0 like the fill routine.
  float extra[3] = {1.0f, 1.0f, 1.0f};
};

// The defaults of every field up to and including the first float of extra.
void xform_block_init(RenderParamBlock* block);
// Every field, all three extra floats included; out may be src.
void xform_block_copy(RenderParamBlock* out, const RenderParamBlock* src);
// Every field at once: the matrix, scale x, y and z (w unused), the three
// colours and the outline; zero parameters, the default styles, extra 1.0.
// Returns the block.
RenderParamBlock* render_param_block_fill(RenderParamBlock* block, const Mat44* transform, const Vec4* scale,
                                          const Vec4* colour, const Vec4* colour2, const Vec4* colour3,
                                          const Vec3* points, uint32_t point_count);

}  // namespace vantor

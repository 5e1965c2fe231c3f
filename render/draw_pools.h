// The draw-command pools the UI layers record textured quads into: for now
// the recording (commands, transform, draw order); ordering and rendering the
// pools come with the UI frame.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"
#include "render/render_state.h"

namespace vantor {

inline constexpr int32_t kDrawPoolCapacity = 3300;

struct DrawCommand {
  float rect[4];  // x0, y0, x1, y1
  float uv[4];    // u0, v0, u1, v1
  Vec4 colour0;
  Vec4 colour1;
  RenderState state;
  Mat44 transform;
  int32_t sort_key = 0;
};

struct DrawPool {
  DrawCommand commands[kDrawPoolCapacity];
  int32_t count = 0;
};

// Pools 0 and 1 and the index of the one appends go to.
DrawPool* draw_pools();
extern int32_t draw_pool_current;

// Records one quad in the current pool; a full pool drops it.
void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                              const Vec4* colour0, const Vec4* colour1, const RenderState* state);
// The matrix copied into later commands (kept by address; null is identity).
void draw_set_transform(const Mat44* matrix);
void draw_set_sort_key(int32_t key);
int32_t draw_get_sort_key();
// Empties both pools without drawing.
void draw_pools_clear();

}  // namespace vantor

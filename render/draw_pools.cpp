#include "render/draw_pools.h"

namespace vantor {

namespace {
const Mat44* g_transform = nullptr;
int32_t g_sort_key = 0;
}  // namespace

int32_t draw_pool_current = 0;

DrawPool* draw_pools() {
  static DrawPool pools[2];
  return pools;
}

void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                              const Vec4* colour0, const Vec4* colour1, const RenderState* state) {
  DrawPool& pool = draw_pools()[draw_pool_current];
  if (pool.count >= kDrawPoolCapacity) return;
  DrawCommand& c = pool.commands[pool.count++];
  c.sort_key = g_sort_key;
  render_state_assign(&c.state, state);
  c.rect[0] = x;
  c.rect[1] = y;
  c.rect[2] = x + width;
  c.rect[3] = y + height;
  c.uv[0] = u0;
  c.uv[1] = v0;
  c.uv[2] = u1;
  c.uv[3] = v1;
  c.colour0 = *colour0;
  c.colour1 = *colour1;
  if (g_transform)
    c.transform = *g_transform;
  else
    mat44_identity(&c.transform);
}

void draw_set_transform(const Mat44* matrix) { g_transform = matrix; }
void draw_set_sort_key(int32_t key) { g_sort_key = key; }
int32_t draw_get_sort_key() { return g_sort_key; }

void draw_pools_clear() {
  draw_pools()[0].count = 0;
  draw_pools()[1].count = 0;
  draw_pool_current = 0;
}

}  // namespace vantor

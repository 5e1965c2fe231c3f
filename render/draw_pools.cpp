/*
 * Records 2D quads into two pools, then sorts them and draws them in batches through one shared
 * vertex buffer. Transform, sort key and clip region are settings that stay in force until
 * changed, and each append copies them into its command. draw_recording_end has to run after the
 * last append and before draw_pools_render, because it builds the order the renderer reads.
 * Rendering empties the pools and returns to pool 0.
 */
#include "render/draw_pools.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "render/api/buffers.h"
#include "render/api/draws.h"

namespace vantor {

namespace {

constexpr uint32_t kBatchBufferFormat = 22;
constexpr uint32_t kBatchBufferUsage = 512;  // dynamic: fresh memory at every lock

// The transform is held by pointer and copied only at an append, so the matrix must outlive the
// appends that use it. The clip region is copied when set.
struct RecordingState {
  const Mat44* transform = nullptr;
  int32_t sort_key = 0;
  uint32_t clip_count = 0;
  ClipRegion clip;
  uint8_t recording = 0;
};

RecordingState& recording() {
  static RecordingState state;
  return state;
}

// One draw order per pool, built at the end of recording.
uint32_t* draw_order(int32_t pool) {
  // The block is not initialised: only the first pool.count entries of a pool's half mean
  // anything, and only once draw_recording_end has filled them.
  static uint32_t* orders = new uint32_t[2 * kDrawPoolCapacity];
  return orders + pool * kDrawPoolCapacity;
}

VertexBuffer* g_batch_buffer = nullptr;

// The batch buffer, made again when the device's buffers were released.
VertexBuffer* batch_buffer() {
  auto& live = live_vertex_buffers();
  // The old pointer is only compared with the live list, not followed, since the buffer behind it
  // may be gone.
  if (g_batch_buffer == nullptr || std::find(live.begin(), live.end(), g_batch_buffer) == live.end())
    g_batch_buffer =
        vertex_buffer_create(kDrawBatchQuads * 4 * kDrawVertexStride, kBatchBufferFormat, kBatchBufferUsage);
  return g_batch_buffer;
}

// Thirteen floats, 52 bytes without padding; the assert ties this to the stride used to size the
// buffer and to draw.
struct BatchVertex {
  float position[3];
  float uv[2];
  float colour0[4];
  float colour1[4];
};
static_assert(sizeof(BatchVertex) == kDrawVertexStride);

float length4(const Vec4& a, const Vec4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

// Clamps a clip-space corner into the rectangle; the texture coordinate of a
// moved axis takes the low or the high edge value.
void clip_corner(Vec4* c, float* uv, const float* rect, const float* low, const float* high) {
  if (c->x < rect[0]) {
    c->x = rect[0];
    uv[0] = low[0];
  } else if (c->x > rect[2]) {
    c->x = rect[2];
    uv[0] = high[0];
  }
  if (c->y < rect[1]) {
    c->y = rect[1];
    uv[1] = low[1];
  } else if (c->y > rect[3]) {
    c->y = rect[3];
    uv[1] = high[1];
  }
}

void write_quad(const DrawCommand& cmd, BatchVertex* out) {
  const float x0 = cmd.rect[0], y0 = cmd.rect[1], x1 = cmd.rect[2], y1 = cmd.rect[3];
  const float u0 = cmd.uv[0], v0 = cmd.uv[1], u1 = cmd.uv[2], v1 = cmd.uv[3];
  const Vec4 corners[4] = {{x0, y0, 0, 1}, {x1, y0, 0, 1}, {x1, y1, 0, 1}, {x0, y1, 0, 1}};
  float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Vec4 pos[4];
  for (int k = 0; k < 4; ++k) vec4_transform_mat4(&pos[k], &corners[k], &cmd.transform);
  if (cmd.clip_count == 1) {
    const ClipRegion& clip = cmd.clip_region;
    Vec4 c[4];
    for (int k = 0; k < 4; ++k) vec4_transform_mat4(&c[k], &pos[k], &clip.to_clip);
    // Edge lengths in clip space give the texture step per unit. With a left edge at 10, a right
    // edge at 30 and u from 0 to 1, the step is 0.05, so a clip edge at 15 gets u 0.25. This holds
    // for a quad whose edges run along the positive clip axes from corner 0.
    const float du = length4(c[1], c[0]), dv = length4(c[3], c[0]);
    // A quad with no width or height gets step 0 instead of a division by zero.
    const float ru = du != 0.0f ? (u1 - u0) / du : 0.0f;
    const float rv = dv != 0.0f ? (v1 - v0) / dv : 0.0f;
    const float low[2] = {u0 + ru * (clip.rect[0] - c[0].x), v0 + rv * (clip.rect[1] - c[0].y)};
    const float high[2] = {u0 + ru * (clip.rect[2] - c[0].x), v0 + rv * (clip.rect[3] - c[0].y)};
    for (int k = 0; k < 4; ++k) {
      // A quad wholly outside ends with its corners on one clip edge and so covers no area.
      // from_clip has to be the inverse of to_clip for the corners to return to their place.
      clip_corner(&c[k], uvs[k], clip.rect, low, high);
      vec4_transform_mat4(&pos[k], &c[k], &clip.from_clip);
    }
  }
  for (int k = 0; k < 4; ++k) {
    BatchVertex& v = out[k];
    v.position[0] = pos[k].x;
    v.position[1] = pos[k].y;
    v.position[2] = pos[k].z;
    v.uv[0] = uvs[k][0];
    v.uv[1] = uvs[k][1];
    const Vec4& a = cmd.colour0;
    const Vec4& b = cmd.colour1;
    v.colour0[0] = a.x; v.colour0[1] = a.y; v.colour0[2] = a.z; v.colour0[3] = a.w;
    v.colour1[0] = b.x; v.colour1[1] = b.y; v.colour1[2] = b.z; v.colour1[3] = b.w;
  }
}

void draw_pool_render(int32_t index) {
  DrawPool& pool = draw_pools()[index];
  VertexBuffer* vb = pool.count > 0 ? batch_buffer() : nullptr;
  if (vb == nullptr) return;
  const uint32_t* order = draw_order(index);
  BatchVertex* write = nullptr;
  const DrawCommand* first = nullptr;
  uint32_t first_key = 0;
  int32_t quads = 0;
  // Closes the open batch. The unlock comes before the draw, and first supplies the state for the
  // whole batch; with no batch open nothing is locked, so nothing happens.
  auto finish = [&] {
    if (first == nullptr) return;
    vertex_buffer_unlock(vb);
    render_state_apply(&first->state);
    draw_quads(vb, kDrawVertexStride, quads * 4, 0);
  };
  for (int32_t j = 0; j < pool.count; ++j) {
    const DrawCommand& cmd = pool.commands[order[j]];
    if (cmd.state.program == nullptr) continue;  // nothing could draw it
    const uint32_t key = render_state_key(&cmd.state);
    // A batch ends when the key, texture or sort key changes or the buffer is full. A command
    // whose flag is clear never joins the batch before it, though later ones may join it.
    const bool start = first == nullptr || key != first_key || cmd.state.texture != first->state.texture ||
                       cmd.sort_key != first->sort_key || quads == kDrawBatchQuads || !cmd.state.flag();
    if (start) {
      finish();
      first = &cmd;
      first_key = key;
      quads = 0;
      render_state_apply(&cmd.state);
      // Each batch writes from the buffer's start again, which relies on the dynamic usage giving
      // fresh memory while earlier draws still read theirs.
      write = static_cast<BatchVertex*>(vertex_buffer_lock(vb, 0, 0));
      if (write == nullptr) {
        // The command is dropped, and with first null the next one tries a new lock.
        first = nullptr;
        continue;
      }
    }
    write_quad(cmd, write + quads * 4);
    ++quads;
  }
  finish();
}

}  // namespace

ClipRegion::ClipRegion() {
  mat44_identity(&from_clip);
  mat44_identity(&to_clip);
}

void clip_region_construct(ClipRegion* region) {
  mat44_identity(&region->from_clip);
  mat44_identity(&region->to_clip);
}

// Has to be 0 or 1, since the appends index the two pools with it unchecked.
int32_t draw_pool_current = 0;

DrawPool* draw_pools() {
  static DrawPool* pools = new DrawPool[2];
  return pools;
}

void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                              const Vec4* colour0, const Vec4* colour1, const RenderState* state) {
  DrawPool& pool = draw_pools()[draw_pool_current];
  // When the pool is full the command is dropped silently.
  if (pool.count >= kDrawPoolCapacity) return;
  DrawCommand& cmd = pool.commands[pool.count++];
  const RecordingState& rec = recording();
  cmd.sort_key = rec.sort_key;
  render_state_assign(&cmd.state, state);
  cmd.rect[0] = x;
  cmd.rect[1] = y;
  cmd.rect[2] = x + width;
  cmd.rect[3] = y + height;
  cmd.uv[0] = u0;
  cmd.uv[1] = v0;
  cmd.uv[2] = u1;
  cmd.uv[3] = v1;
  cmd.colour0 = *colour0;
  cmd.colour1 = *colour1;
  if (rec.transform == nullptr)
    mat44_identity(&cmd.transform);
  else
    matrix_copy(&cmd.transform, rec.transform);
  cmd.clip_count = rec.clip_count;
  // Commands are reused, so an old region may remain here; clip_count of 0 keeps it from being
  // read.
  if (rec.clip_count != 0) cmd.clip_region = rec.clip;
}

void draw_pool_append_sprite(float x, float y, float width, float height, const Vec4* colour0, const Vec4* colour1,
                             const RenderState* state, uint8_t mirror_x, uint8_t mirror_y) {
  if (draw_pools()[draw_pool_current].count >= kDrawPoolCapacity || state->texture == nullptr) return;
  // Mirroring swaps the ends of an axis: mirror_x runs u from 1 to 0 instead of 0 to 1.
  const float u0 = mirror_x ? 1.0f : 0.0f, v0 = mirror_y ? 1.0f : 0.0f;
  draw_pool_append_command(x, y, width, height, u0, v0, 1.0f - u0, 1.0f - v0, colour0, colour1, state);
}

void draw_set_transform(const Mat44* matrix) { recording().transform = matrix; }
void draw_set_sort_key(int32_t key) { recording().sort_key = key; }
int32_t draw_get_sort_key() { return recording().sort_key; }

void draw_set_clip_regions(uint32_t n, const ClipRegion* regions) {
  RecordingState& rec = recording();
  // At most one region is kept, whatever n is; write_quad clips only for a count of 1.
  rec.clip_count = n == 0 || regions == nullptr ? 0 : 1;
  if (rec.clip_count != 0) rec.clip = regions[0];
}

void draw_recording_begin() { recording().recording = 1; }

void draw_recording_end() {
  recording().recording = 0;
  for (int32_t p = 0; p < 2; ++p) {
    const DrawPool& pool = draw_pools()[p];
    uint32_t* order = draw_order(p);
    std::iota(order, order + pool.count, 0u);
    // Stability keeps equal keys in append order, so later quads stay on top: keys 5, 1, 5 give
    // the order 1, 0, 2. Sorting indices avoids moving whole commands.
    std::stable_sort(order, order + pool.count, [&pool](uint32_t a, uint32_t b) {
      return pool.commands[a].sort_key < pool.commands[b].sort_key;
    });
  }
}

uint8_t draw_recording_active() { return recording().recording; }

void draw_pools_render() {
  for (int32_t p = 0; p <= draw_pool_current && p < 2; ++p) draw_pool_render(p);
  draw_pools_clear();
}

void draw_pools_clear() {
  draw_pools()[0].count = 0;
  draw_pools()[1].count = 0;
  draw_pool_current = 0;
}

// pending: what the pools draw in the passes arrives with their draw
// requests; both draw nothing meanwhile.
void draw_pool_pass_a() {}
void draw_pool_pass_b() {}

}  // namespace vantor

#include "render/loader/draw_pools.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include <xmmintrin.h>

#include "platform/system/exit_table.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/constants.h"
#include "render/loader/batch_state.h"
#include "render/shape_mesh/render_texture.h"
#include "render/device/shader_object.h"
#include "render/device/surfaces.h"
#include "render/device/target_cache.h"

namespace vantor {

namespace resc = resource_constants;

// --- Pools and recording ------------------------------------------------------

namespace {

struct RecordingState {
  const Mat44* transform = nullptr;
  int32_t sort_key = 0;
  uint32_t clip_count = 0;
  ClipRegion clip;
  uint8_t recording = 0;
};

// In line: its callers are each a few stores around it.
[[gnu::always_inline]] inline RecordingState& recording() {
  static RecordingState state;
  return state;
}

}  // namespace

ClipRegion::ClipRegion() { clip_region_construct(this); }

void clip_region_construct(ClipRegion* region) {
  mat44_identity(&region->from_clip);
  mat44_identity(&region->to_clip);
}

DrawCommand::DrawCommand() { draw_command_construct(this); }

void draw_command_construct(DrawCommand* c) {
  render_state_init(&c->state);
  mat44_identity(&c->transform);
  clip_region_construct(&c->clip_region);
}

int32_t draw_pool_current = 0;

namespace {
struct DrawPoolPair {
  DrawPool pools[resc::kPoolCount];
};
void forget_destroyed_buffers(DrawPool* pools);
// The pools own their slot buffers: those still live go with them.
void draw_command_pools_release(DrawPoolPair* pair) {
  forget_destroyed_buffers(pair->pools);
  for (DrawPool& pool : pair->pools)
    for (VertexBuffer*& vb : pool.vertex_buffers)
      if (vb != nullptr) vertex_buffer_destroy(&vb);
}
// Built by its start-up entry; the exit thunk destroys the commands and the
// slot buffers.
constinit FirstUseObject<DrawPoolPair, &draw_command_pools_release> g_draw_command_pools("draw_command_pools");
}  // namespace

namespace {
// The pools once built, read without a call into their first use.
[[gnu::noinline]] DrawPool* pools_built() { return g_draw_command_pools.get().pools; }
inline DrawPool* pools_now() {
  if (DrawPoolPair* pair = g_draw_command_pools.peek()) return pair->pools;
  return pools_built();
}
}  // namespace

DrawPool* draw_command_pools() { return pools_now(); }
void draw_command_pools_init() { (void)draw_command_pools(); }

namespace {
// One command into the pool, with the recording's order, transform and clip.
inline void append_to(DrawPool& pool, const RecordingState& rec, float x, float y, float width, float height,
                      float u0, float v0, float u1, float v1, const Vec4* colour0, const Vec4* colour1,
                      const RenderState* state) {
  if (pool.count >= kDrawPoolCapacity) return;
  DrawCommand& cmd = pool.commands[pool.count++];
  cmd.sort_key = rec.sort_key;
  // render_state_assign, here where it is made for every command.
  cmd.state.program = state->program;
  cmd.state.mode = state->mode;
  cmd.state.texture = state->texture;
  cmd.state.flags = (cmd.state.flags & ~kRenderStateFlag) | (state->flags & kRenderStateFlag);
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
    cmd.transform = *rec.transform;
  cmd.clip_count = rec.clip_count;
  if (rec.clip_count != 0) cmd.clip_region = rec.clip;
}
}  // namespace

void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                              const Vec4* colour0, const Vec4* colour1, const RenderState* state) {
  append_to(pools_now()[draw_pool_current], recording(), x, y, width, height, u0, v0, u1, v1, colour0, colour1,
            state);
}

namespace {
// A glyph's two commands: what they share read once (state, transform,
// clip), then each command filled with its key, texture, rectangle and
// colours.
struct OutlinedFill {
  OutlinedFill(const RecordingState& rec, const RenderState* state, const Mat44* transform)
      : program(state->program), mode(state->mode), flag(state->flags & kRenderStateFlag), clip_count(rec.clip_count),
        clip(&rec.clip) {
    Mat44 identity;
    if (transform == nullptr) {
      mat44_identity(&identity);
      transform = &identity;
    }
    r0 = _mm_loadu_ps(transform->m[0]);
    r1 = _mm_loadu_ps(transform->m[1]);
    r2 = _mm_loadu_ps(transform->m[2]);
    r3 = _mm_loadu_ps(transform->m[3]);
  }
  [[gnu::always_inline]] void operator()(DrawCommand& cmd, int32_t sort_key, Texture* texture, const float* at,
                                         __m128 uvs, __m128 c0, __m128 c1) const {
    cmd.sort_key = sort_key;
    cmd.state.program = program;
    cmd.state.mode = mode;
    cmd.state.texture = texture;
    cmd.state.flags = (cmd.state.flags & ~kRenderStateFlag) | flag;
    // x, y, then x + width, y + height in the lanes of one add.
    const __m128 q = _mm_loadu_ps(at);
    _mm_storel_pi(reinterpret_cast<__m64*>(cmd.rect), q);
    _mm_storel_pi(reinterpret_cast<__m64*>(cmd.rect + 2), _mm_add_ps(q, _mm_movehl_ps(q, q)));
    _mm_storeu_ps(cmd.uv, uvs);
    _mm_storeu_ps(&cmd.colour0.x, c0);
    _mm_storeu_ps(&cmd.colour1.x, c1);
    _mm_storeu_ps(cmd.transform.m[0], r0);
    _mm_storeu_ps(cmd.transform.m[1], r1);
    _mm_storeu_ps(cmd.transform.m[2], r2);
    _mm_storeu_ps(cmd.transform.m[3], r3);
    cmd.clip_count = clip_count;
    if (clip_count != 0) cmd.clip_region = *clip;
  }
  ShaderObject* program;
  uint32_t mode, flag, clip_count;
  const ClipRegion* clip;
  __m128 r0, r1, r2, r3;
};
}  // namespace

// A glyph and its outline, a key below it: append_to twice with this
// transform, the state, texture coordinates, transform and clip read once
// for both. The recording is left as the two appends leave it: its key the
// same, no transform.
void draw_pool_append_outlined(const float* quad, const float* outline, const float* uv, const Vec4* colour0,
                               const Vec4* colour1, const Vec4* outline_colour, const RenderState* state,
                               const Mat44* transform) {
  DrawPool& pool = pools_now()[draw_pool_current];
  RecordingState& rec = recording();
  rec.transform = nullptr;
  const int32_t room = kDrawPoolCapacity - pool.count;
  if (room <= 0) return;
  const int32_t key = rec.sort_key;
  const OutlinedFill fill(rec, state, transform);
  const __m128 uvs = _mm_loadu_ps(uv);
  fill(pool.commands[pool.count++], key, state->texture, quad, uvs, _mm_loadu_ps(&colour0->x),
       _mm_loadu_ps(&colour1->x));
  if (room < 2) return;
  const __m128 edge = _mm_loadu_ps(&outline_colour->x);
  fill(pool.commands[pool.count++], key - 1, state->texture, outline, uvs, edge, edge);
}

// The same as a glyph at a time: nothing changes the key, the clip or the
// colours between the glyphs, and a full pool stays full.
void draw_pool_append_outlined_run(const KeptGlyphQuads* glyphs, size_t count, const Vec4* colour0,
                                   const Vec4* colour1, const Vec4* outline_colour, const RenderState* state,
                                   const Mat44* transform) {
  if (count == 0) return;
  DrawPool& pool = pools_now()[draw_pool_current];
  RecordingState& rec = recording();
  rec.transform = nullptr;
  const int32_t key = rec.sort_key;
  const OutlinedFill fill(rec, state, transform);
  const __m128 c0 = _mm_loadu_ps(&colour0->x), c1 = _mm_loadu_ps(&colour1->x);
  const __m128 edge = _mm_loadu_ps(&outline_colour->x);
  for (size_t i = 0; i < count; ++i) {
    const KeptGlyphQuads& g = glyphs[i];
    const int32_t room = kDrawPoolCapacity - pool.count;
    if (room <= 0) return;
    Texture* const texture = g.texture != nullptr ? static_cast<Texture*>(g.texture) : state->texture;
    const __m128 uvs = _mm_loadu_ps(g.uv);
    fill(pool.commands[pool.count++], key, texture, g.quad, uvs, c0, c1);
    if (room < 2) return;
    fill(pool.commands[pool.count++], key - 1, texture, g.outline, uvs, edge, edge);
  }
}

void draw_pool_append_sprite(float x, float y, float width, float height, const Vec4* colour0, const Vec4* colour1,
                             const RenderState* state, uint8_t mirror_x, uint8_t mirror_y) {
  if (draw_command_pools()[draw_pool_current].count >= kDrawPoolCapacity || state->texture == nullptr) return;
  const float u0 = mirror_x ? 1.0f : 0.0f, u1 = mirror_x ? 0.0f : 1.0f;
  const float v0 = mirror_y ? 1.0f : 0.0f, v1 = mirror_y ? 0.0f : 1.0f;
  draw_pool_append_command(x, y, width, height, u0, v0, u1, v1, colour0, colour1, state);
}

void draw_append_textured(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                          const Vec4* colour0, const Vec4* colour1, Texture* texture) {
  RenderState state;
  render_state_copy_construct(&state, &render_state_defaults()[1]);
  render_state_set_texture(&state, texture);
  draw_pool_append_command(x, y, width, height, u0, v0, u1, v1, colour0, colour1, &state);
  render_state_destroy(&state);
}

void draw_append_sprite(float x, float y, float width, float height, const Vec4* colour0, const Vec4* colour1,
                        Texture* texture, uint8_t mirror_x, uint8_t mirror_y) {
  RenderState state;
  render_state_copy_construct(&state, &render_state_defaults()[1]);
  render_state_set_texture(&state, texture);
  draw_pool_append_sprite(x, y, width, height, colour0, colour1, &state, mirror_x, mirror_y);
  render_state_destroy(&state);
}

void draw_set_transform(const Mat44* matrix) { recording().transform = matrix; }
void draw_set_sort_key(int32_t key) { recording().sort_key = key; }
int32_t draw_get_sort_key() { return recording().sort_key; }

void draw_set_clip_regions(uint32_t n, const ClipRegion* regions) {
  RecordingState& rec = recording();
  rec.clip_count = n == 0 || regions == nullptr ? 0 : 1;
  if (rec.clip_count != 0) rec.clip = regions[0];
}

void draw_pool_push(RenderTarget* target) {
  // There is no pool after pool 1: a further push stays there.
  draw_pool_current = std::min(draw_pool_current + 1, resc::kPoolCount - 1);
  draw_command_pools()[draw_pool_current].target = target;
}

void draw_recording_begin() { recording().recording = 1; }

void draw_recording_end() {
  recording().recording = 0;
  draw_order_build();
}

uint8_t draw_recording_active() { return recording().recording; }

void draw_pools_render() {
  for (int32_t p = 0; p <= draw_pool_current && p < resc::kPoolCount; ++p) draw_pool_render(p);
  draw_pools_clear();
}

void draw_pools_clear() {
  for (int32_t p = 0; p < resc::kPoolCount; ++p) draw_command_pools()[p].count = 0;
  draw_pool_current = 0;
}

void draw_command_collector_reset() {
  if (g_draw_command_pools.built()) draw_pools_clear();
}

void draw_pools_frame_reset() {
  for (int32_t p = 0; p < resc::kPoolCount; ++p) draw_command_pools()[p].slot_cursor = 0;
}

void draw_pools_flip() {
  for (int32_t p = 0; p <= draw_pool_current && p < resc::kPoolCount; ++p)
    draw_command_pools()[p].parity = (draw_command_pools()[p].parity + 1) % 2;
}

void draw_pool_pass_a() { draw_pools_frame_reset(); }
void draw_pool_pass_b() { draw_pools_flip(); }

// --- Renderer -------------------------------------------------------------------

namespace {

struct BatchVertex {
  float position[3];
  float uv[2];
  float colour0[4];
  float colour1[4];
};
static_assert(sizeof(BatchVertex) == kDrawVertexStride);
static_assert(offsetof(BatchVertex, uv) == 12 && offsetof(BatchVertex, colour0) == 20 &&
              offsetof(BatchVertex, colour1) == 36);
static_assert(resc::kBatchBufferBytes == 4160);

float length4(const Vec4& a, const Vec4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

// An unclipped quad: each corner's row transform in four lanes, the same
// multiplies and adds in the same order as the plain one's; the products
// two corners share are made once. The vertices go out a register at a
// time, each position's fourth lane overwritten by its texture coordinates.
void write_unclipped_quad(const DrawCommand& cmd, BatchVertex* out) {
  const Mat44& m = cmd.transform;
  const __m128 r0 = _mm_loadu_ps(m.m[0]), r1 = _mm_loadu_ps(m.m[1]);
  const __m128 r2 = _mm_loadu_ps(m.m[2]), r3 = _mm_loadu_ps(m.m[3]);
  const __m128 x0 = _mm_mul_ps(_mm_set1_ps(cmd.rect[0]), r0), x1 = _mm_mul_ps(_mm_set1_ps(cmd.rect[2]), r0);
  const __m128 y0 = _mm_mul_ps(_mm_set1_ps(cmd.rect[1]), r1), y1 = _mm_mul_ps(_mm_set1_ps(cmd.rect[3]), r1);
  const __m128 z = _mm_mul_ps(_mm_setzero_ps(), r2), w = _mm_mul_ps(_mm_set1_ps(1.0f), r3);
  auto corner = [&](__m128 x, __m128 y) { return _mm_add_ps(_mm_add_ps(_mm_add_ps(x, y), z), w); };
  const __m128 pos[4] = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
  // u0 v0 u1 v1: the corners take (u0, v0), (u1, v0), (u1, v1), (u0, v1),
  // each pair straight from a register, none through the stack.
  const __m128 uv = _mm_loadu_ps(cmd.uv);
  const __m128 uv1 = _mm_shuffle_ps(uv, uv, _MM_SHUFFLE(3, 3, 1, 2));
  const __m128 uv3 = _mm_shuffle_ps(uv, uv, _MM_SHUFFLE(3, 3, 3, 0));
  const __m128 a = _mm_loadu_ps(&cmd.colour0.x), b = _mm_loadu_ps(&cmd.colour1.x);
  float* v = reinterpret_cast<float*>(out);
  auto vertex = [&](float* at, __m128 position) __attribute__((always_inline)) {
    _mm_storeu_ps(at, position);
    _mm_storeu_ps(at + 5, a);
    _mm_storeu_ps(at + 9, b);
  };
  vertex(v, pos[0]);
  _mm_storel_pi(reinterpret_cast<__m64*>(v + 3), uv);
  vertex(v + 13, pos[1]);
  _mm_storel_pi(reinterpret_cast<__m64*>(v + 16), uv1);
  vertex(v + 26, pos[2]);
  _mm_storeh_pi(reinterpret_cast<__m64*>(v + 29), uv);
  vertex(v + 39, pos[3]);
  _mm_storel_pi(reinterpret_cast<__m64*>(v + 42), uv3);
}

void write_quad(const DrawCommand& cmd, BatchVertex* out) {
  if (cmd.clip_count != 1) return write_unclipped_quad(cmd, out);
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
    // A quad of no width or height has no rate along that edge.
    const float du = length4(c[1], c[0]), dv = length4(c[3], c[0]);
    const float ru = du != 0.0f ? (u1 - u0) / du : 0.0f;
    const float rv = dv != 0.0f ? (v1 - v0) / dv : 0.0f;
    const float low[2] = {u0 + ru * (clip.rect[0] - c[0].x), v0 + rv * (clip.rect[1] - c[0].y)};
    const float high[2] = {u0 + ru * (clip.rect[2] - c[0].x), v0 + rv * (clip.rect[3] - c[0].y)};
    for (int k = 0; k < 4; ++k) {
      clip_point_to_rect(&c[k], uvs[k], clip.rect, low, high);
      vec4_transform_mat4(&pos[k], &c[k], &clip.from_clip);
    }
  }
  const Vec4& a = cmd.colour0;
  const Vec4& b = cmd.colour1;
  for (int k = 0; k < 4; ++k) {
    BatchVertex& v = out[k];
    v.position[0] = pos[k].x;
    v.position[1] = pos[k].y;
    v.position[2] = pos[k].z;
    v.uv[0] = uvs[k][0];
    v.uv[1] = uvs[k][1];
    v.colour0[0] = a.x, v.colour0[1] = a.y, v.colour0[2] = a.z, v.colour0[3] = a.w;
    v.colour1[0] = b.x, v.colour1[1] = b.y, v.colour1[2] = b.z, v.colour1[3] = b.w;
  }
}

// Forgets the slot buffers that were destroyed behind the pools' back (a
// device torn down whole); checked only when some vertex buffer went.
void forget_destroyed_buffers(DrawPool* pools) {
  static uint32_t seen = 0;
  const uint32_t now = vertex_buffer_destroy_count();
  if (now == seen) return;
  seen = now;
  const std::unordered_set<const VertexBuffer*> live(live_vertex_buffers().begin(), live_vertex_buffers().end());
  for (int32_t p = 0; p < resc::kPoolCount; ++p) {
    DrawPool& pool = pools[p];
    for (int32_t i = 0; i < 2 * kDrawPoolCapacity; ++i) {
      VertexBuffer*& vb = pool.vertex_buffers[i];
      // A live buffer at the same address may be another owner's: the serial tells.
      if (vb != nullptr && (live.count(vb) == 0 || vb->serial != pool.buffer_serials[i])) vb = nullptr;
    }
  }
}

// The buffer of batch b of this call, made on first use; null when the
// frame's set has no slot left or no buffer can be had.
VertexBuffer* batch_slot_buffer(DrawPool& pool, uint32_t b) {
  const uint64_t in_set = uint64_t(pool.slot_cursor) + b;
  if (in_set >= uint64_t(kDrawPoolCapacity)) return nullptr;
  const size_t slot = size_t(pool.parity) * kDrawPoolCapacity + size_t(in_set);
  if (pool.vertex_buffers[slot] == nullptr) {
    VertexBuffer* vb = vertex_buffer_create(resc::kBatchBufferBytes, resc::kBatchBufferFormat, resc::kBatchBufferUsage);
    pool.vertex_buffers[slot] = vb;
    pool.buffer_serials[slot] = vb ? vb->serial : 0;
  }
  return pool.vertex_buffers[slot];
}

}  // namespace

namespace {

// What every apply of a pool's render asks for and finds the same: the
// state cache and the second UI program, each found at its first ask.
struct ApplyLookups {
  const RenderStateCache* cache = nullptr;
  ShaderObject* two = nullptr;
  const RenderStateCache& state_cache() {
    if (cache == nullptr) cache = &render_state_cache();
    return *cache;
  }
  ShaderObject* program_two() {
    if (two == nullptr) two = ui_image_program_two();
    return two;
  }
};

void program_two_constants(ApplyLookups& found, const RenderState* r) {
  if (r->program == found.program_two()) {
    const float k[4] = {render_constants::kDefaultProgramConstantA, render_constants::kDefaultProgramConstantB, 0.0f,
                        0.0f};
    shader_constants_set(1, 4, k, 4);
  }
}

void apply_state(ApplyLookups& found, const RenderState* r) {
  const RenderStateCache& c = found.state_cache();
  // The four mode fields are the bits from 10 up in both words; neither the
  // program's bind nor the texture's setter touches them.
  if (!c.caching || ((c.state.mode ^ r->mode) >> 10) != 0) return render_state_apply(r);
  // render_state_apply's calls less the mode setters, which would end at the
  // cache, in its order.
  if (r->program != nullptr) r->program->apply(1, 1, 1);
  render_set_texture(0, r->texture);
  program_two_constants(found, r);
}

void reapply_state(ApplyLookups& found, const RenderState* r) {
  const RenderStateCache& c = found.state_cache();
  if (!c.caching || ((c.state.mode ^ r->mode) >> 10) != 0) return render_state_apply(r);
  // The bind and the texture's setter would end at their caches, and the
  // frame the setter marks is the one the last apply marked.
  program_two_constants(found, r);
}

}  // namespace

void batch_state_apply(const RenderState* r) {
  ApplyLookups found;
  apply_state(found, r);
}

void batch_state_reapply(const RenderState* r) {
  ApplyLookups found;
  reapply_state(found, r);
}

int clip_point_to_rect(Vec4* point, float* uv, const float* rect, const float* low, const float* high) {
  int moved = 0;
  if (point->x < rect[0]) {
    point->x = rect[0];
    uv[0] = low[0];
    moved = 1;
  } else if (point->x > rect[2]) {
    point->x = rect[2];
    uv[0] = high[0];
    moved = 1;
  }
  if (point->y < rect[1]) {
    point->y = rect[1];
    uv[1] = low[1];
    moved = 1;
  } else if (point->y > rect[3]) {
    point->y = rect[3];
    uv[1] = high[1];
    moved = 1;
  }
  return moved;
}

void draw_pool_render(int32_t index) {
  if (index < 0 || index >= resc::kPoolCount) return;
  DrawPool& pool = draw_command_pools()[index];
  forget_destroyed_buffers(draw_command_pools());
  RenderTarget* target = pool.target;
  ColourSurface* previous = nullptr;
  if (target != nullptr) {
    previous = render_get_render_target(0);
    render_texture_begin(target, 0, 0);
    render_clear_colour(render_get_render_target(0), resc::kOffscreenClear);
    render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
    const float viewport[6] = {0.0f, 0.0f, resc::kOffscreenViewportWidth, resc::kOffscreenViewportHeight, 0.0f, 1.0f};
    uint8_t record[sizeof viewport];
    std::memcpy(record, viewport, sizeof viewport);
    render_stack24_push(record);
  }

  const uint32_t* order = draw_order(index);
  const int32_t n = std::min(pool.count, draw_order_length(index));
  const DrawCommand* first = nullptr;  // the command that started the open batch
  uint32_t first_key = 0;
  VertexBuffer* vb = nullptr;  // null while the open batch has no buffer
  BatchVertex* write = nullptr;
  int32_t quads = 0;
  uint32_t batches = 0;
  ApplyLookups found;
  auto finish = [&] {
    if (vb == nullptr) return;
    vertex_buffer_unlock(vb);
    reapply_state(found, &first->state);
    draw_quads(vb, kDrawVertexStride, quads * 4, 0);
    vb = nullptr;
  };
  for (int32_t j = 0; j < n; ++j) {
    const DrawCommand& cmd = pool.commands[order[j]];
    if (cmd.state.program == nullptr) continue;  // nothing could draw it
    // The open batch's program, texture and mode give its key again.
    const bool same_state = first != nullptr && cmd.state.program == first->state.program &&
                            cmd.state.texture == first->state.texture && cmd.state.mode == first->state.mode;
    const uint32_t key = same_state ? first_key : render_state_key(&cmd.state);
    const bool start = first == nullptr || key != first_key || cmd.state.texture != first->state.texture ||
                       cmd.sort_key != first->sort_key || quads == kDrawBatchQuads || !cmd.state.flag();
    if (start) {
      finish();
      first = &cmd;
      first_key = key;
      quads = 0;
      // Past the frame's slots the batch is skipped, and so is every
      // command that would have joined it.
      vb = batch_slot_buffer(pool, batches);
      if (vb != nullptr) {
        ++batches;
        apply_state(found, &cmd.state);
        write = static_cast<BatchVertex*>(vertex_buffer_lock(vb, 0, 0));
        if (write == nullptr) vb = nullptr;
      }
    }
    if (vb == nullptr) {
      ++quads;
      continue;
    }
    write_quad(cmd, write + quads * 4);
    ++quads;
    // The commands that join this batch, in a loop that calls nothing: a
    // command of its program, texture and mode has its key, so only its
    // sort key, the room and its flag can start another.
    const DrawCommand& open = *first;
    while (j + 1 < n) {
      const DrawCommand& next = pool.commands[order[j + 1]];
      if (next.state.program != nullptr) {
        if (next.state.program != open.state.program || next.state.texture != open.state.texture ||
            next.state.mode != open.state.mode || next.sort_key != open.sort_key || quads == kDrawBatchQuads ||
            !next.state.flag())
          break;
        write_quad(next, write + quads * 4);
        ++quads;
      }
      ++j;
    }
  }
  finish();
  pool.slot_cursor += batches;

  if (target != nullptr) {
    render_target_resolve(target->texture, target->surface);
    if (target->saved_depth != nullptr)
      render_set_targets(target->slot, render_get_render_target(target->slot), target->saved_depth);
    render_set_render_target(0, previous);
    render_stack24_pop();
  }
}

// --- Draw order -----------------------------------------------------------------

namespace {

struct DrawGroup {
  int32_t key;
  uint16_t indices[kDrawPoolCapacity];
  uint32_t count;
};

struct DrawOrderState {
  uint32_t order[resc::kPoolCount][kDrawPoolCapacity] = {};
  int32_t length[resc::kPoolCount] = {};
  DrawGroup* groups = nullptr;
  uint16_t* group_order = nullptr;
  uint32_t group_capacity = 0;
  uint32_t group_count = 0;
  HashIndex index;
  uint8_t index_ready = 0;
  uint8_t release_registered = 0;
};

DrawOrderState& order_state() {
  static DrawOrderState state;
  return state;
}

// The index's exit thunk, registered at its first use; a later use in the
// same process builds and registers it again.
void release_at_exit() {
  DrawOrderState& s = order_state();
  draw_order_index_release(&s.index);
  s.index_ready = 0;
  s.release_registered = 0;
}

uint32_t probe_next(uint32_t h, uint32_t i, uint32_t n) { return uint32_t((uint64_t(h) + uint64_t(i) * i) % n); }

// Rehashes into n buckets, the live entries re-inserted in array order.
void rehash(HashIndex* t, uint32_t n) {
  auto* fresh = static_cast<HashIndexEntry*>(hash_index_alloc(uint32_t(sizeof(HashIndexEntry) * n)));
  if (fresh == nullptr) return;  // the old buckets stay
  std::memset(fresh, 0, sizeof(HashIndexEntry) * n);
  HashIndexEntry* old = t->entries;
  const uint32_t old_count = t->bucket_count;
  t->entries = fresh;
  t->bucket_count = n;
  t->live_count = 0;
  t->used_count = 0;
  for (uint32_t i = 0; i < old_count; ++i) {
    if (old[i].state != 1) continue;
    if (HashIndexEntry* e = hash_index_insert(t, old[i].key)) {
      e->key = old[i].key;
      e->value = old[i].value;
    }
  }
  hash_index_free(old);
}

// Grows both group arrays by one step; false when the memory is not there.
bool groups_grow(DrawOrderState& s) {
  const uint32_t capacity = s.group_capacity + resc::kGroupGrowth;
  auto* groups = static_cast<DrawGroup*>(std::realloc(s.groups, sizeof(DrawGroup) * capacity));
  if (groups == nullptr) return false;
  s.groups = groups;
  auto* group_order = static_cast<uint16_t*>(std::realloc(s.group_order, sizeof(uint16_t) * capacity));
  if (group_order == nullptr) return false;
  s.group_order = group_order;
  s.group_capacity = capacity;
  return true;
}

// The group of the key, made when it is new; null when it cannot be made.
DrawGroup* group_for(DrawOrderState& s, int32_t key) {
  HashIndex* index = &s.index;
  const HashIndexIterator it = hash_index_find(index, uint32_t(key));
  if (it.bucket != index->bucket_count) return &s.groups[index->entries[it.bucket].value];
  if (s.group_count == s.group_capacity && !groups_grow(s)) return nullptr;
  s.group_order[s.group_count] = uint16_t(s.group_count);
  if (index->used_count + 1 > index->bucket_count / 2) hash_index_grow(index, 3 * index->live_count);
  HashIndexEntry* e = hash_index_insert(index, uint32_t(key));
  if (e == nullptr) {
    // The probe sequence met no free bucket: a larger table has one.
    hash_index_grow(index, 2 * index->bucket_count);
    e = hash_index_insert(index, uint32_t(key));
    if (e == nullptr) return nullptr;
  }
  e->key = uint32_t(key);
  e->value = s.group_count;
  DrawGroup* g = &s.groups[s.group_count];
  g->key = key;
  g->count = 0;
  s.group_count += 1;
  return g;
}

// Empties the index. Past the last order's making only its groups' entries
// are live and every other entry is zero: those few are found and zeroed,
// not the whole table. An index holding anything else is zeroed whole.
void index_clear(DrawOrderState& s) {
  HashIndex* index = &s.index;
  if (index->entries == nullptr) return;
  constexpr uint32_t kFew = 64;
  uint32_t buckets[kFew];
  const uint32_t n = s.group_count;
  bool known = n <= kFew && index->live_count == n && index->used_count == n;
  for (uint32_t i = 0; known && i < n; ++i) {
    buckets[i] = hash_index_find(index, uint32_t(s.groups[i].key)).bucket;
    known = buckets[i] != index->bucket_count && index->entries[buckets[i]].value == i;
  }
  if (!known) {
    std::memset(index->entries, 0, sizeof(HashIndexEntry) * index->bucket_count);
    return;
  }
  for (uint32_t i = 0; i < n; ++i) index->entries[buckets[i]] = HashIndexEntry{};
}

void build_pool_order(DrawOrderState& s, int32_t p) {
  const DrawPool& pool = draw_command_pools()[p];
  if (pool.count <= 0) return;  // its last order stays
  HashIndex* index = &s.index;
  index_clear(s);
  index->live_count = 0;
  index->used_count = 0;
  s.group_count = 0;
  // A text's glyphs and their outlines take turns between two keys: the
  // groups of the last two keys looked up are kept, as a key's group stays
  // the same for the whole build.
  int32_t held_key[2] = {0, 0};
  uint32_t held_group[2] = {0, 0};
  uint32_t held = 0;  // how many are kept
  uint32_t next = 0;  // the one a new key replaces
  for (int32_t k = 0; k < pool.count; ++k) {
    const int32_t key = pool.commands[k].sort_key;
    DrawGroup* g;
    if (held > 0 && held_key[0] == key) {
      g = &s.groups[held_group[0]];
    } else if (held > 1 && held_key[1] == key) {
      g = &s.groups[held_group[1]];
    } else {
      g = group_for(s, key);
      if (g == nullptr) continue;  // no memory for its group: not drawn
      held_key[next] = key;
      held_group[next] = uint32_t(g - s.groups);
      next ^= 1;
      held += held < 2;
    }
    g->indices[g->count++] = uint16_t(k);
  }
  std::sort(s.group_order, s.group_order + s.group_count,
            [](const uint16_t& a, const uint16_t& b) { return draw_group_key_less(&a, &b); });
  uint32_t position = 0;
  for (uint32_t i = 0; i < s.group_count; ++i) {
    // Its indices went in in command order: ascending already.
    const DrawGroup& g = s.groups[s.group_order[i]];
    for (uint32_t j = 0; j < g.count; ++j) s.order[p][position++] = g.indices[j];
  }
  s.length[p] = int32_t(position);
}

}  // namespace

HashIndexIterator hash_index_find(HashIndex* t, uint32_t key) {
  const HashIndexIterator end{t, t->bucket_count};
  if (t->bucket_count == 0) return end;
  uint32_t h = key % t->bucket_count;
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    const HashIndexEntry& e = t->entries[h];
    if (e.state == 0) return end;
    if (e.key == key) return e.state == 1 ? HashIndexIterator{t, h} : end;
    h = probe_next(h, i, t->bucket_count);
  }
  return end;
}

HashIndexEntry* hash_index_insert(HashIndex* t, uint32_t key) {
  if (t->bucket_count == 0) return nullptr;
  uint32_t h = key % t->bucket_count;
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    HashIndexEntry& e = t->entries[h];
    if (e.state == 0 || e.key == key) {
      if (e.state == 0) t->used_count += 1;
      e.state = 1;
      t->live_count += 1;
      return &e;
    }
    h = probe_next(h, i, t->bucket_count);
  }
  return nullptr;
}

void hash_index_reserve(HashIndex* t, uint32_t n) {
  if (n == t->bucket_count) return;
  rehash(t, n >= 1 && n <= 3 ? 3 : smallest_prime_at_least(n));
}

void hash_index_grow(HashIndex* t, uint32_t n) { rehash(t, n <= 2 ? 3 : smallest_prime_at_least(n + 1)); }

uint32_t smallest_prime_at_least(uint32_t n) {
  if (n < 3) return 2;
  if (n % 2 == 0) n += 1;
  for (uint32_t c = n;; c += 2) {
    bool prime = true;
    if (c >= 9)
      for (uint32_t d = 3; uint64_t(d) * d <= c; ++d)
        if (c % d == 0) {
          prime = false;
          break;
        }
    if (prime) return c;
  }
}

void* hash_index_alloc(uint32_t bytes) { return std::malloc(bytes); }
void hash_index_free(void* entries) { std::free(entries); }

void draw_order_index_release(HashIndex* t) {
  hash_index_free(t->entries);
  t->entries = nullptr;
  t->live_count = 0;
}

bool draw_key_less(const int32_t* a, const int32_t* b) { return *a < *b; }

bool draw_group_key_less(const uint16_t* a, const uint16_t* b) {
  const DrawGroup* groups = order_state().groups;
  return draw_key_less(&groups[*a].key, &groups[*b].key);
}

void draw_order_build() {
  DrawOrderState& s = order_state();
  if (!s.release_registered) {
    s.release_registered = 1;
    s.index = HashIndex{};
    exit_thunk_register(&release_at_exit, "draw_hashed_index");
  }
  if (!s.index_ready) {
    hash_index_reserve(&s.index, resc::kOrderIndexReserve);
    s.index_ready = s.index.entries != nullptr;
  }
  // Every build starts from an empty index and no groups, also one that
  // finds both pools empty.
  index_clear(s);
  s.index.live_count = 0;
  s.index.used_count = 0;
  s.group_count = 0;
  // One order per pool: each pool is drawn with its own command indices.
  for (int32_t p = 0; p < resc::kPoolCount; ++p) build_pool_order(s, p);
}

const uint32_t* draw_order(int32_t pool) { return order_state().order[pool]; }
int32_t draw_order_length(int32_t pool) { return order_state().length[pool]; }
HashIndex* draw_order_index() { return &order_state().index; }
uint32_t draw_order_group_count() { return order_state().group_count; }

}  // namespace vantor

// The draw-command pools the UI layers (texts and the widget toolkit) record
// their quads into: one command per quad with the recording state
// (transform, sort key, clip region) copied in, put in sort-key order at the
// end of recording and drawn in batches of compatible quads.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"
#include "render/render_state.h"

namespace vantor {

struct VertexBuffer;

// A visible rectangle in clip space with the matrices that carry the
// commands' transformed corners into it (to_clip) and back (from_clip).
struct ClipRegion {
  ClipRegion();  // both matrices identity
  float rect[4] = {};
  Mat44 from_clip;
  Mat44 to_clip;
};
void clip_region_construct(ClipRegion* region);

struct DrawCommand {
  float rect[4] = {};  // x0, y0, x1, y1
  float uv[4] = {};    // u0, v0, u1, v1
  Vec4 colour0;
  Vec4 colour1;
  RenderState state;
  Mat44 transform;
  int32_t sort_key = 0;
  uint32_t clip_count = 0;
  ClipRegion clip_region;
};

inline constexpr int32_t kDrawPoolCapacity = 3300;
inline constexpr int32_t kDrawBatchQuads = 20;
inline constexpr int32_t kDrawVertexStride = 52;

struct DrawPool {
  DrawCommand commands[kDrawPoolCapacity];
  int32_t count = 0;
};

// Pools 0 and 1 and the index of the one appends go to.
DrawPool* draw_pools();
extern int32_t draw_pool_current;

// Records one quad (x, y, width, height) with texture coordinates and two
// colours in the current pool; a full pool drops it.
void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                              const Vec4* colour0, const Vec4* colour1, const RenderState* state);
// Records one quad that shows the whole texture (a mirrored direction runs
// its coordinates from 1 to 0); nothing when the pool is full or the state
// has no texture.
void draw_pool_append_sprite(float x, float y, float width, float height, const Vec4* colour0, const Vec4* colour1,
                             const RenderState* state, uint8_t mirror_x, uint8_t mirror_y);
// The matrix copied into every later command (null: identity); kept by pointer.
void draw_set_transform(const Mat44* matrix);
void draw_set_sort_key(int32_t key);
int32_t draw_get_sort_key();
// n is 0 or 1; a larger n keeps only the first region.
void draw_set_clip_regions(uint32_t n, const ClipRegion* regions);

void draw_recording_begin();
// Lowers the recording flag and puts each pool's commands in draw order:
// ascending sort key, append order within one key.
void draw_recording_end();
uint8_t draw_recording_active();
// Draws pools 0 to the current one in draw order, then empties both and
// makes pool 0 current.
void draw_pools_render();
// Empties both pools without drawing and makes pool 0 current.
void draw_pools_clear();
// The pools' drawing in the render passes 0 and 10.
void draw_pool_pass_a();
void draw_pool_pass_b();

}  // namespace vantor

// The draw-command pools the UI layers (texts and the widget toolkit) record
// their quads into: one command per quad with the recording state
// (transform, sort key, clip region) copied in, put in sort-key order at the
// end of recording and drawn in batches of compatible quads. Pool 1 can be
// drawn into a render target. Everything runs on the thread that draws the
// frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text/text_drawing.h"
#include "platform/maths/vector_math.h"
#include "render/device/render_state.h"
#include "render/loader/resource_constants.h"

namespace vantor {

struct RenderTarget;
struct Texture;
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
  DrawCommand();  // draw_command_construct
  float rect[4] = {};  // x0, y0, x1, y1
  float uv[4] = {};    // u0, v0 at x0, y0; u1, v1 at x1, y1
  Vec4 colour0;
  Vec4 colour1;
  RenderState state;
  Mat44 transform;  // row vectors
  int32_t sort_key = 0;
  uint32_t clip_count = 0;  // 0 or 1
  ClipRegion clip_region;
};
// Default state, identity transform and identity clip matrices.
void draw_command_construct(DrawCommand* command);

inline constexpr int32_t kDrawPoolCapacity = resource_constants::kPoolCapacity;
inline constexpr int32_t kDrawBatchQuads = resource_constants::kBatchQuads;
inline constexpr int32_t kDrawVertexStride = resource_constants::kVertexStride;

struct DrawPool {
  DrawCommand commands[kDrawPoolCapacity];
  int32_t count = 0;
  // Two sets of batch buffers, picked by the parity; a slot stays null until
  // its buffer is first needed and keeps it after.
  VertexBuffer* vertex_buffers[2 * kDrawPoolCapacity] = {};
  uint32_t buffer_serials[2 * kDrawPoolCapacity] = {};  // of the buffer made for the slot
  uint32_t slot_cursor = 0;                              // first slot of this frame's set not used yet
  RenderTarget* target = nullptr;                        // pool 1's off-screen target, or null
  uint32_t parity = 0;
};

// Pools 0 and 1 and the index of the one appends go to.
// Start-up: both pools built empty, and their exit thunk.
void draw_command_pools_init();
DrawPool* draw_command_pools();
extern int32_t draw_pool_current;

// Records one quad (x, y, width, height) with texture coordinates and two
// colours in the current pool; a full pool drops it.
void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                              const Vec4* colour0, const Vec4* colour1, const RenderState* state);
// A glyph's quad and its outline quad (each x, y, width, height, with the
// same texture coordinates) under transform, the outline one draw order
// below: as setting the transform, two appends with the order lowered and
// put back between them, and clearing the transform.
void draw_pool_append_outlined(const float* quad, const float* outline, const float* uv, const Vec4* colour0,
                               const Vec4* colour1, const Vec4* outline_colour, const RenderState* state,
                               const Mat44* transform);
// draw_pool_append_outlined for each glyph in turn, all with these colours,
// transform and state, each with its own texture (null: the state's). No
// glyphs leave the recording as it was.
void draw_pool_append_outlined_run(const KeptGlyphQuads* glyphs, size_t count, const Vec4* colour0,
                                   const Vec4* colour1, const Vec4* outline_colour, const RenderState* state,
                                   const Mat44* transform);
// A quad showing the whole texture, mirrored as asked; nothing without a
// texture in the state.
void draw_pool_append_sprite(float x, float y, float width, float height, const Vec4* colour0, const Vec4* colour1,
                             const RenderState* state, uint8_t mirror_x, uint8_t mirror_y);
// The two above with the second default render state and the texture (a
// null texture keeps the default's).
void draw_append_textured(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                          const Vec4* colour0, const Vec4* colour1, Texture* texture);
void draw_append_sprite(float x, float y, float width, float height, const Vec4* colour0, const Vec4* colour1,
                        Texture* texture, uint8_t mirror_x, uint8_t mirror_y);
// The matrix copied into every later command (null: identity); kept by pointer.
void draw_set_transform(const Mat44* matrix);
void draw_set_sort_key(int32_t key);
int32_t draw_get_sort_key();
// n is 0 or 1; a larger n keeps only the first region.
void draw_set_clip_regions(uint32_t n, const ClipRegion* regions);
// Later appends go to pool 1, drawn into the target. A second push before
// the pools are rendered or cleared stays on pool 1 and replaces its target.
void draw_pool_push(RenderTarget* target);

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
// Once a rendered frame: the slot cursors back to 0, and the pools in use
// change to their other buffer set.
// The scene's reset: the queued commands dropped, when the pools exist.
void draw_command_collector_reset();
void draw_pools_frame_reset();
void draw_pools_flip();
// The pools' steps of the render passes 0 and 10: the frame reset and the flip.
void draw_pool_pass_a();
void draw_pool_pass_b();

// Draws one pool in the order its last build gave.
void draw_pool_render(int32_t pool);
// Clamps the point's x and y into the rectangle (x0, y0, x1, y1); a moved
// coordinate takes its texture coordinate from the low pair (raised to the
// minimum) or the high pair (lowered to the maximum). Corners on an edge
// stay. 1 when the point moved.
int clip_point_to_rect(Vec4* point, float* uv, const float* rect, const float* low, const float* high);

// --- Draw order -------------------------------------------------------------

struct HashIndexEntry {
  uint32_t state;  // 0 empty, 1 live, 2 deleted
  uint32_t key;
  uint32_t value;
};
// Open addressing with prime bucket counts, probed by running sums of
// squares (h, h, h + 1, h + 5, h + 14, ...).
struct HashIndex {
  HashIndexEntry* entries = nullptr;
  uint32_t bucket_count = 0;
  uint32_t live_count = 0;
  uint32_t used_count = 0;
};
struct HashIndexIterator {
  HashIndex* table;
  uint32_t bucket;  // bucket_count for the end
};
HashIndexIterator hash_index_find(HashIndex* table, uint32_t key);
// The entry taken for an absent key (live), or null when the probing found
// none; the caller writes key and value.
HashIndexEntry* hash_index_insert(HashIndex* table, uint32_t key);
void hash_index_reserve(HashIndex* table, uint32_t n);
void hash_index_grow(HashIndex* table, uint32_t n);
uint32_t smallest_prime_at_least(uint32_t n);
void* hash_index_alloc(uint32_t bytes);
void hash_index_free(void* entries);
void draw_order_index_release(HashIndex* table);
bool draw_key_less(const int32_t* a, const int32_t* b);
bool draw_group_key_less(const uint16_t* a, const uint16_t* b);

// Rewrites each pool's draw order from its commands.
void draw_order_build();
// The pool's order of its last build and how many entries it holds.
const uint32_t* draw_order(int32_t pool);
int32_t draw_order_length(int32_t pool);
// The index the builds group their keys with, and the groups (distinct
// keys) of the last pool a build ordered.
HashIndex* draw_order_index();
uint32_t draw_order_group_count();

}  // namespace vantor

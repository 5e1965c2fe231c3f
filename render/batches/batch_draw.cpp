/*
 * Draws the filled buffers of a primitive batch, one draw call per buffer, through a single
 * template that the public functions call with their primitive kind and vertex stride.
 */
#include "render/batches/batch_draw.h"

#include "render/api/draws.h"

namespace vantor {

namespace {
template <bool kTriangles>
void draw_entries(PrimitiveBatch* b, int32_t stride, int32_t first = 0) {
  if (!b->accepting || !b->draw_switch || b->entries_used <= 0) return;
  // Both limits apply: from entry 2, with 5 used and a capacity of 4, entries 2 and 3 are drawn. A
  // negative start counts as 0.
  for (int32_t i = first < 0 ? 0 : first; i < b->entries_used && i < b->entry_capacity; ++i) {
    const BatchBufferEntry& e = b->entries[i];
    if (e.vertex_count <= 0) continue;
    VertexBuffer* vb = vertex_buffer_ref_get(&e.ref);
    if constexpr (kTriangles)
      draw_triangles(vb, stride, e.vertex_count);
    else
      draw_quads(vb, stride, e.vertex_count, 0);
  }
}
}  // namespace

// The stride is not checked against the batch, so the caller must pick the function that matches
// its vertex size.
void batch_draw_quads32(PrimitiveBatch* batch) { draw_entries<false>(batch, 32); }
void batch_draw_quads32_from(PrimitiveBatch* batch, int32_t first_entry) {
  draw_entries<false>(batch, 32, first_entry);
}
void batch_draw_quads44(PrimitiveBatch* batch) { draw_entries<false>(batch, 44); }
void batch_draw_triangles64(PrimitiveBatch* batch) { draw_entries<true>(batch, 64); }

void draw_hook_noop() {}

}  // namespace vantor

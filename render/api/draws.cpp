/*
 * Issues the device draw calls for vertex and index buffers and skips a binding call when the
 * wanted binding is already recorded. Five file-level caches hold what was last bound: stream 0
 * with its offset and stride, the indices, the declaration and the two shaders. A draw checks its
 * counts first, then binds through the caches, then draws, so a refused draw leaves the device
 * untouched. The caches are right only while bindings go through these functions. The same file
 * fills the index patterns that turn quads into triangle lists.
 */
#include "render/api/draws.h"

#include "render/constants.h"

namespace vantor {
namespace gfx = kiln::gfx;

namespace {
StreamCache g_stream0;
gfx::BufferHeader* g_indices = nullptr;
gfx::VertexDeclaration* g_decl = nullptr;
gfx::Shader* g_vs = nullptr;
gfx::Shader* g_ps = nullptr;

constexpr uint32_t kPointList = 1;
constexpr uint32_t kTriangleList = 4;
constexpr uint32_t kQuadList = 13;

void bind_stream0(VertexBuffer* vb, int32_t stride) {
  gfx::BufferHeader* r = vb->resource;
  // All three fields must match, because the same buffer with another stride is a different
  // binding. The offset is compared with 0 since render_set_stream_source may have left stream 0
  // at another offset.
  if (g_stream0.resource == r && g_stream0.offset == 0 && g_stream0.stride == uint32_t(stride)) return;
  gfx::d3d_set_stream_source(0, r, 0, uint32_t(stride));
  g_stream0 = {r, 0, uint32_t(stride)};
}

void bind_indices(IndexBuffer* ib) { render_set_indices(ib->resource); }
}  // namespace

StreamCache& render_stream0_cache() { return g_stream0; }
gfx::BufferHeader* render_index_cache() { return g_indices; }

void draw_quads(VertexBuffer* vb, int32_t stride, int32_t vertex_count, int32_t start_vertex) {
  if (vb == nullptr || vertex_count < 4) return;
  bind_stream0(vb, stride);
  // This draw takes its vertices in order, so a bound index buffer is dropped and the cache
  // cleared with it. The next indexed draw then binds its buffer again.
  if (g_indices != nullptr) {
    gfx::d3d_set_indices(nullptr);
    g_indices = nullptr;
  }
  gfx::d3d_draw_primitive(kQuadList, uint32_t(start_vertex), uint32_t(vertex_count));
}

void draw_quads_by_count(VertexBuffer* vb, int32_t stride, int32_t quad_count) {
  // A count whose vertices do not fit 32 bits draws nothing.
  if (quad_count > INT32_MAX / 4) return;
  draw_quads(vb, stride, quad_count * 4, 0);
}

void draw_triangles(VertexBuffer* vb, int32_t stride, int32_t vertex_count) {
  if (vb == nullptr || vertex_count < 3) return;
  bind_stream0(vb, stride);
  gfx::d3d_draw_primitive(kTriangleList, 0, uint32_t(vertex_count));
}

void draw_indexed_triangles(VertexBuffer* vb, IndexBuffer* ib, int32_t stride, int32_t vertex_count,
                            int32_t triangle_count) {
  // The upper limit keeps the index count, three for each triangle, within a signed 32-bit range.
  // The vertex count serves only as a check and is not passed to the device.
  if (vb == nullptr || ib == nullptr || vertex_count < 3 || triangle_count < 0 || triangle_count > INT32_MAX / 3)
    return;
  bind_stream0(vb, stride);
  bind_indices(ib);
  gfx::d3d_draw_indexed_primitive(kTriangleList, 0, 0, uint32_t(triangle_count) * 3);
}

// Draws quads as two triangles each, so 10 quads read 60 indices. The start is counted in indices,
// not quads: quad 5 of a buffer begins at index 30.
void draw_indexed_quads(VertexBuffer* vb, IndexBuffer* ib, int32_t stride, int32_t vertex_count, int32_t quad_count,
                        int32_t start_index) {
  if (vb == nullptr || ib == nullptr || vertex_count < 4 || quad_count < 0 || quad_count > INT32_MAX / 6) return;
  bind_stream0(vb, stride);
  bind_indices(ib);
  gfx::d3d_draw_indexed_primitive(kTriangleList, 0, uint32_t(start_index), uint32_t(quad_count) * 6);
}

void draw_points(VertexBuffer* vb, int32_t stride, int32_t point_count, float point_size) {
  if (vb == nullptr || point_count < 1) return;
  // Point sprites are switched on for this one draw and off again after it, so that later draws do
  // not inherit the state. The point size stays as set.
  gfx::d3d_set_point_sprite_enable(1);
  gfx::d3d_set_point_size(point_size);
  bind_stream0(vb, stride);
  gfx::d3d_draw_primitive(kPointList, 0, uint32_t(point_count));
  gfx::d3d_set_point_sprite_enable(0);
}

void vertex_buffer_ref_init(VertexBufferRef* ref) {
  ref->buffer = nullptr;
  ref->usage = 512;
}
VertexBuffer* vertex_buffer_ref_get(const VertexBufferRef* ref) { return ref->buffer; }

void* vertex_buffer_lock_if_set(VertexBufferRef* ref, int32_t offset, int32_t size) {
  return ref->buffer ? vertex_buffer_lock(ref->buffer, offset, size) : nullptr;
}
void vertex_buffer_unlock_if_set(VertexBufferRef* ref) {
  if (ref->buffer) vertex_buffer_unlock(ref->buffer);
}

uint8_t vertex_buffer_has_memory(const VertexBuffer* vb) {
  return vb->resource != nullptr && gfx::buffer_address(*vb->resource) != 0;
}
uint8_t vertex_buffer_has_fetch_word(const VertexBuffer* vb) {
  return vb->resource != nullptr && vb->resource->fetch != 0;
}
uint32_t vertex_buffer_gpu_address(const VertexBuffer* vb) {
  return vb->resource ? gfx::buffer_address(*vb->resource) : 0;
}
uint32_t index_buffer_address_word(const IndexBuffer* ib) { return ib->resource ? ib->resource->fetch : 0; }

// Only stream 0 has a cache; a call for another stream goes to the device every time.
void render_set_stream_source(uint32_t stream, gfx::BufferHeader* r, uint32_t offset, uint32_t stride) {
  if (stream != 0) {
    gfx::d3d_set_stream_source(stream, r, offset, stride);
    return;
  }
  if (g_stream0.resource == r && g_stream0.offset == offset && g_stream0.stride == stride) return;
  gfx::d3d_set_stream_source(0, r, offset, stride);
  g_stream0 = {r, offset, stride};
}

// Acts only if the given buffer is the one bound, so a caller can pass a buffer without first
// asking whether it is in use. The cache is emptied too, or a later bind of an equal pointer would
// be skipped.
void render_unbind_stream0(gfx::BufferHeader* r) {
  if (r == nullptr || r != g_stream0.resource) return;
  gfx::d3d_set_stream_source(0, nullptr, 0, 0);
  g_stream0 = {};
}

void render_clear_stream0() {
  if (g_stream0.resource == nullptr && g_stream0.offset == 0 && g_stream0.stride == 0) return;
  gfx::d3d_set_stream_source(0, nullptr, 0, 0);
  g_stream0 = {};
}

void render_stream_reset() {
  render_clear_stream0();
  render_set_indices(nullptr);
}

void render_set_indices(gfx::BufferHeader* i) {
  if (g_indices == i) return;
  gfx::d3d_set_indices(i);
  g_indices = i;
}
void render_unbind_indices(gfx::BufferHeader* i) {
  if (i != nullptr && i == g_indices) render_set_indices(nullptr);
}

void render_bind_declaration(gfx::VertexDeclaration* d) {
  if (d == g_decl) return;
  gfx::d3d_store_state_word(d);
  g_decl = d;
}
void render_unbind_declaration(gfx::VertexDeclaration* d) {
  if (d != nullptr && d == g_decl) render_bind_declaration(nullptr);
}
void render_bind_vertex_shader(gfx::Shader* vs) {
  if (vs == g_vs) return;
  gfx::d3d_set_shader_slot_b(vs);
  g_vs = vs;
}
void render_unbind_vertex_shader(gfx::Shader* vs) {
  if (vs != nullptr && vs == g_vs) render_bind_vertex_shader(nullptr);
}
void render_bind_pixel_shader(gfx::Shader* ps) {
  if (ps == g_ps) return;
  gfx::d3d_set_shader_slot_a(ps);
  g_ps = ps;
}
void render_unbind_pixel_shader(gfx::Shader* ps) {
  if (ps != nullptr && ps == g_ps) render_bind_pixel_shader(nullptr);
}

void render_wait_idle() { gfx::d3d_block_until_idle(); }

IndexBuffer* shared_quad_index_buffer = nullptr;

// Writes six indices a quad, so the destination needs room for 6 * quad_count. Quad 1 gives 2, 3,
// 5, 5, 4, 2. Indices are 16-bit: the highest is 2k + 3, so 32767 quads fit before the values
// wrap.
void fill_pair_quad_indices(int32_t quad_count, uint16_t* d) {
  for (int32_t k = 0; k < quad_count; ++k) {
    const uint16_t a = uint16_t(2 * k);
    d[0] = a;
    d[1] = uint16_t(a + 1);
    d[2] = uint16_t(a + 3);
    d[3] = uint16_t(a + 3);
    d[4] = uint16_t(a + 2);
    d[5] = a;
    d += 6;
  }
}

void shared_quad_index_buffer_init() {
  if (shared_quad_index_buffer != nullptr) return;
  const int32_t quads = int32_t(render_constants::kSharedQuadCount);
  shared_quad_index_buffer = index_buffer_create(quads * 6 * int32_t(sizeof(uint16_t)), 256);
  auto* idx = static_cast<uint16_t*>(index_buffer_lock(shared_quad_index_buffer, 0, 0));
  if (idx == nullptr) return;
  fill_pair_quad_indices(quads, idx);
  index_buffer_unlock(shared_quad_index_buffer);
}

void shared_quad_index_buffer_release() { index_buffer_destroy(&shared_quad_index_buffer); }
void shared_quad_index_buffer_state_init() { shared_quad_index_buffer = nullptr; }

// Quads here share no vertices: quad 1 owns vertices 4 to 7 and gives 4, 5, 7, 5, 6, 7, split
// along the diagonal from 5 to 7. With 16-bit indices, 16384 quads reach the last value, 65535.
void fill_quad_indices(int32_t quad_count, uint16_t* d) {
  for (int32_t q = 0; q < quad_count; ++q) {
    uint16_t b = uint16_t(4 * q);
    d[0] = b;
    d[1] = uint16_t(b + 1);
    d[2] = uint16_t(b + 3);
    d[3] = uint16_t(b + 1);
    d[4] = uint16_t(b + 2);
    d[5] = uint16_t(b + 3);
    d += 6;
  }
}

void fill_triangle_indices(int32_t triangle_count, uint16_t* d) {
  // The count is widened to 64 bits because three times a large triangle count would overflow 32.
  for (int64_t t = 0; t < int64_t(triangle_count) * 3; ++t) d[t] = uint16_t(t);
}

// Makes no device call, so it suits a device that has nothing bound. On a device with live
// bindings, render_stream_reset is the call that really unbinds the stream and indices.
void render_binding_caches_reset() {
  g_stream0 = {};
  g_indices = nullptr;
  g_decl = nullptr;
  g_vs = nullptr;
  g_ps = nullptr;
}

}  // namespace vantor

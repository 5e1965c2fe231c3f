// Draws over vertex and index buffers, the stream-0, index, declaration and
// shader binding caches (kept whatever the caching switch says), buffer
// references and the index-pattern fillers.
#pragma once

#include <cstdint>

#include "kiln/gfx/gfx.h"
#include "render/api/buffers.h"

namespace vantor {

struct StreamCache {
  kiln::gfx::BufferHeader* resource = nullptr;
  uint32_t offset = 0;
  uint32_t stride = 0;
};
StreamCache& render_stream0_cache();
kiln::gfx::BufferHeader* render_index_cache();

void draw_quads(VertexBuffer* vb, int32_t stride, int32_t vertex_count, int32_t start_vertex);
void draw_quads_by_count(VertexBuffer* vb, int32_t stride, int32_t quad_count);
void draw_triangles(VertexBuffer* vb, int32_t stride, int32_t vertex_count);
void draw_indexed_triangles(VertexBuffer* vb, IndexBuffer* ib, int32_t stride, int32_t vertex_count,
                            int32_t triangle_count);
void draw_indexed_quads(VertexBuffer* vb, IndexBuffer* ib, int32_t stride, int32_t vertex_count,
                        int32_t quad_count, int32_t start_index);
void draw_points(VertexBuffer* vb, int32_t stride, int32_t point_count, float point_size);

void vertex_buffer_ref_init(VertexBufferRef* ref);
VertexBuffer* vertex_buffer_ref_get(const VertexBufferRef* ref);
void* vertex_buffer_lock_if_set(VertexBufferRef* ref, int32_t offset, int32_t size);
void vertex_buffer_unlock_if_set(VertexBufferRef* ref);
uint8_t vertex_buffer_has_memory(const VertexBuffer* vb);
uint8_t vertex_buffer_has_fetch_word(const VertexBuffer* vb);
uint32_t vertex_buffer_gpu_address(const VertexBuffer* vb);
uint32_t index_buffer_address_word(const IndexBuffer* ib);

void render_set_stream_source(uint32_t stream, kiln::gfx::BufferHeader* vb_resource, uint32_t offset,
                              uint32_t stride);
void render_unbind_stream0(kiln::gfx::BufferHeader* vb_resource);
void render_clear_stream0();
// Unbinds the vertex stream and the index buffer when either is bound.
void render_stream_reset();
void render_set_indices(kiln::gfx::BufferHeader* ib_resource);
void render_unbind_indices(kiln::gfx::BufferHeader* ib_resource);

void render_bind_declaration(kiln::gfx::VertexDeclaration* decl);
void render_unbind_declaration(kiln::gfx::VertexDeclaration* decl);
void render_bind_vertex_shader(kiln::gfx::Shader* vs);
void render_unbind_vertex_shader(kiln::gfx::Shader* vs);
void render_bind_pixel_shader(kiln::gfx::Shader* ps);
void render_unbind_pixel_shader(kiln::gfx::Shader* ps);

void render_wait_idle();

void fill_quad_indices(int32_t quad_count, uint16_t* dest);
void fill_triangle_indices(int32_t triangle_count, uint16_t* dest);

// Quad k over the vertex pairs k and k + 1 (vertices 2k to 2k + 3), as the
// triangles (2k, 2k + 1, 2k + 3) and (2k + 3, 2k + 2, 2k).
void fill_pair_quad_indices(int32_t quad_count, uint16_t* dest);
// The index buffer of such quads that strips of vertex pairs share
// (render_constants::kSharedQuadCount of them); made once, by the render
// set-up.
extern IndexBuffer* shared_quad_index_buffer;
void shared_quad_index_buffer_init();
void shared_quad_index_buffer_release();
// The start-up state: none made.
void shared_quad_index_buffer_state_init();

// Forgets every binding cache (a fresh device).
void render_binding_caches_reset();

}  // namespace vantor

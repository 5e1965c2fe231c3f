// Vertex and index buffers of the render layer: each owns a 32-byte device
// header and the GPU memory behind it and sits in a live list from creation
// to destruction, so every one can be released and made again together.
// Dynamic buffers (usage bit 0x200) take fresh frame memory at every lock.
// The drawing hub's vertex buffer sets are primitive batches
// (render/batches).
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/gfx/gfx.h"

namespace vantor {

struct VertexBuffer {
  kiln::gfx::BufferHeader* resource = nullptr;
  uint8_t locked = 0;
  uint32_t format = 0;
  uint32_t usage = 0;
  int32_t length = 0;
  uint32_t serial = 0;  // distinct for every buffer made
};

struct IndexBuffer {
  kiln::gfx::BufferHeader* resource = nullptr;
  uint8_t locked = 0;
  int32_t length = 0;
  uint32_t usage = 0;
};

struct VertexBufferRef {
  VertexBuffer* buffer = nullptr;
  uint32_t usage = 512;
};

std::vector<VertexBuffer*>& live_vertex_buffers();
std::vector<IndexBuffer*>& live_index_buffers();
// How many vertex buffers have been destroyed: holders of cached buffers
// check theirs again when it moved.
uint32_t vertex_buffer_destroy_count();

VertexBuffer* vertex_buffer_create(int32_t length, uint32_t format, uint32_t usage);
IndexBuffer* index_buffer_create(int32_t length, uint32_t usage);
void vertex_buffer_destroy(VertexBuffer** handle);
void index_buffer_destroy(IndexBuffer** handle);
// Null when the buffer has no header or no memory could be had.
void* vertex_buffer_lock(VertexBuffer* vb, int32_t offset, int32_t size);
void vertex_buffer_unlock(VertexBuffer* vb);
void* index_buffer_lock(IndexBuffer* ib, int32_t offset, int32_t size);
void index_buffer_unlock(IndexBuffer* ib);
void vertex_buffer_release_memory(VertexBuffer* vb);
void index_buffer_release_memory(IndexBuffer* ib);
int vertex_buffer_alloc_memory(VertexBuffer* vb);
int index_buffer_alloc_memory(IndexBuffer* ib);

int vertex_buffer_holder_release(VertexBuffer** handle);
int vertex_buffer_holder_recreate(VertexBufferRef* ref, int32_t length, uint32_t format, uint32_t usage);

// The render option byte the batch set-up clears.
extern uint8_t drawing_hub_option_byte;
// 0 while game code rewrites a buffer it draws every frame, 1 otherwise.
extern uint8_t render_flag_byte;
void render_flag_byte_set(uint8_t value);

uint8_t buffer_is_locked(const VertexBuffer* buffer);
uint8_t buffer_is_locked(const IndexBuffer* buffer);
uint8_t vertex_buffer_ref_is_locked(const VertexBufferRef* ref);
void vertex_buffer_fields_init(VertexBuffer* vb, int32_t length, uint32_t format, uint32_t usage);
void index_buffer_fields_init(IndexBuffer* ib, int32_t length, uint32_t usage);
uint32_t render_query_zero();
void render_noop();

}  // namespace vantor

/*
 * Hands out consecutive pieces of a GPU buffer, for vertices or 16-bit indices. A caller appends,
 * fills the returned memory, unlocks, and uses the returned byte offset to find the piece again; a
 * piece that does not fit in the rest starts again at 0. The vertex and index functions differ in
 * their device calls and share append and release.
 */
#include "render/device/dynamic_buffer.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace {

using LockFn = void* (*)(gfx::BufferHeader*, uint32_t, uint32_t, uint32_t);

bool append(DynamicBuffer* r, uint32_t size, void** out_pointer, uint32_t* out_offset, LockFn lock) {
  // A piece larger than the buffer, or a buffer that was never created,
  // cannot be served: refuse rather than hand out memory past the end.
  if (size == 0 || size > r->length || r->buffer == nullptr) return false;
  uint32_t start = r->write_offset;
  // The sum is 64-bit so that it cannot overflow. With length 1000 and offset 900, a piece of 200
  // starts at 0 and leaves the offset at 200.
  if (uint64_t(start) + size > r->length) start = 0;
  // The no-overwrite flag promises that pieces the GPU may still read are left alone, so the
  // buffer must be long enough for a wrap not to reach them.
  auto* base = static_cast<uint8_t*>(lock(&r->buffer->header, 0, 0, gfx::kLockNoOverwrite));
  // A failed lock leaves the write position as it was.
  if (base == nullptr) return false;
  if (start == 0) r->write_offset = 0;
  *out_pointer = base + start;
  *out_offset = start;
  r->locked = 1;
  r->write_offset = start + size;
  return true;
}

void release(DynamicBuffer* r) {
  if (r->buffer != nullptr) {
    gfx::d3d_resource_release(r->buffer);
    // Cleared so that a second release does nothing and append refuses.
    r->buffer = nullptr;
  }
}

}  // namespace

void dynamic_vertex_buffer_create(DynamicBuffer* r, uint32_t length) {
  r->length = length;
  r->buffer = gfx::d3d_create_vertex_buffer(length, gfx::kUsageWriteOnly, 0);
}
void dynamic_vertex_buffer_release(DynamicBuffer* r) { release(r); }
bool dynamic_vertex_buffer_append(DynamicBuffer* r, uint32_t size, void** p, uint32_t* off) {
  return append(r, size, p, off, gfx::d3d_vertex_buffer_lock);
}
void dynamic_vertex_buffer_unlock(DynamicBuffer* r) {
  if (r->buffer != nullptr) gfx::d3d_vertex_buffer_unlock(&r->buffer->header);
  r->locked = 0;
}

void dynamic_index_buffer_create(DynamicBuffer* r, uint32_t length) {
  r->length = length;
  r->buffer = gfx::d3d_create_index_buffer(length, gfx::kUsageWriteOnly, gfx::kIndexFormat16, 0);
}
void dynamic_index_buffer_release(DynamicBuffer* r) { release(r); }
bool dynamic_index_buffer_append(DynamicBuffer* r, uint32_t size, void** p, uint32_t* off) {
  return append(r, size, p, off, gfx::d3d_index_buffer_lock);
}
void dynamic_index_buffer_unlock(DynamicBuffer* r) {
  if (r->buffer != nullptr) gfx::d3d_index_buffer_unlock(&r->buffer->header);
  r->locked = 0;
}

}  // namespace vantor

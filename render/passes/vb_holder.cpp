#include "render/passes/vb_holder.h"

#include "render/api/buffers.h"

namespace vantor {

VertexBufferHolder::~VertexBufferHolder() { vertex_buffer_destroy(&buffer); }

void* VertexBufferHolder::lock() {
  // A failed lock is not counted: a later unlock would reach an unlocked
  // buffer.
  void* p = vertex_buffer_lock(buffer, 0, 0);
  if (p != nullptr) ++lock_count;
  return p;
}

void VertexBufferHolder::unlock() {
  if (lock_count == 0) return;
  --lock_count;
  vertex_buffer_unlock(buffer);
}

uint8_t VertexBufferHolder::is_locked() { return buffer ? buffer_is_locked(buffer) : 0; }

VertexBufferHolder* vb_holder_delete(VertexBufferHolder* holder, uint32_t flags) {
  if (flags & 1) delete holder;
  else holder->~VertexBufferHolder();
  return holder;
}

void vb_holder_noop() {}

}  // namespace vantor

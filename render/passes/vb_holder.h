// A vertex buffer owned by a small polymorphic holder that counts its locks
// and destroys the buffer with itself: the play-field mesh's three streams
// each use a pair of them, drawn and written in turn.
#pragma once

#include <cstdint>

namespace vantor {

struct VertexBuffer;

class VertexBufferHolderBase {
 public:
  virtual ~VertexBufferHolderBase() = default;
};

// Operations in slot order: delete (the destructor), lock, unlock,
// is_locked. The creator makes the buffer and hands it over.
class VertexBufferHolder : public VertexBufferHolderBase {
 public:
  explicit VertexBufferHolder(VertexBuffer* made) : buffer(made) {}
  // Destroys the buffer, locked or not.
  ~VertexBufferHolder() override;
  VertexBufferHolder(const VertexBufferHolder&) = delete;
  VertexBufferHolder& operator=(const VertexBufferHolder&) = delete;

  // One more lock; the whole buffer's write address (null on failure, which
  // is not counted).
  virtual void* lock();
  // Nothing at a count of 0; otherwise one lock fewer and the buffer
  // unlocked (whatever count remains).
  virtual void unlock();
  virtual uint8_t is_locked();

  VertexBuffer* buffer = nullptr;
  int32_t lock_count = 0;
};

// Flags bit 0 frees the holder; without it only the destructor runs and
// the storage stays the caller's. Answers the holder.
VertexBufferHolder* vb_holder_delete(VertexBufferHolder* holder, uint32_t flags);
void vb_holder_noop();

}  // namespace vantor

// The ring of 256 small dynamic vertex buffers that strips of quads borrow
// in turn (16 vertices of 44 bytes each), the index buffer of seven quads
// they share, and the claim, release, lock and draw of one strip. When the
// ring wraps, a claim takes the slot from its previous owner, which stops
// drawing. Main thread only.
#pragma once

#include <cstdint>

#include "render/api/buffers.h"

namespace vantor {

struct Texture;
class ShaderObject;

// A vertex-buffer reference (buffer, creation word) and the holder that
// claimed it last. Ribbons keep one of their own of the same shape.
struct StripBufferSlot {
  VertexBufferRef ref;
  void* owner = nullptr;
};

// The common part of the strip classes of the randomised set-ups.
struct StripObject {
  const void* source = nullptr;  // drawn only while set
  Texture* texture = nullptr;
  StripBufferSlot* slot = nullptr;
  uint32_t vertex_stride = 0;
  uint32_t vertex_capacity = 0;
  uint32_t index_capacity = 0;
  float shader_param_u = 0.0f;
  float shader_param_v = 0.0f;
  float delay = 0.0f;
  uint8_t buffer_lost = 0;
  uint32_t vertex_count = 0;
  uint32_t quad_count = 0;
};

inline constexpr uint32_t kStripRingSlots = 256;
inline constexpr uint32_t kStripSlotVertices = 16;
inline constexpr uint32_t kStripMaxPairs = 8;
inline constexpr uint32_t kStripIndexCount = 42;

extern IndexBuffer* strip_index_buffer;
extern uint32_t strip_ring_cursor;
extern StripBufferSlot strip_ring[kStripRingSlots];
ShaderObject* strip_shader();

// The start-up state: no buffers, the cursor at 0.
void strip_ring_state_init();
// Creates the shared index buffer and every slot's buffer.
void strip_ring_init();
// Destroys them again (the ring's part of the device release).
void strip_ring_release();
StripBufferSlot* strip_slot_claim(StripObject* owner);
// 0, changing nothing, when the pair count is 0 or above 8.
uint8_t strip_claim_buffers(StripObject* strip, uint32_t pairs);
// The same, and the second shader value from the ribbon tuning block.
uint8_t strip_claim_buffers_param(StripObject* strip, uint32_t pairs);
uint8_t strip_release_buffers(StripObject* strip);
void* strip_slot_lock(StripBufferSlot* slot, int32_t offset, int32_t size);
void strip_slot_unlock(StripBufferSlot* slot);
VertexBuffer* strip_slot_buffer(const StripBufferSlot* slot);
void strip_draw(StripObject* strip);
// The first twelve floats (three vectors) 0, the fourteenth 1; the
// thirteenth is left.
void vector_triple_reset(float* record);

}  // namespace vantor

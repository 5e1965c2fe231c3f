/*
 * Lends a fixed set of vertex buffers to strips in rotation and draws a strip as indexed quads
 * from the buffer it holds. strip_ring_init has to create the buffers before strips can draw. A
 * claim then links slot and strip both ways and sets the strip's sizes, and its vertices are
 * written between strip_slot_lock and strip_slot_unlock. The link can be broken from the other
 * side: a later claim on the same slot marks the earlier strip through buffer_lost, which
 * strip_draw tests first.
 */
#include "render/strips/strip_ring.h"

#include <cmath>

#include "render/api/draws.h"
#include "render/api/view_constants.h"
#include "render/constants.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/device/shader_object.h"
#include "render/play/play_source.h"

namespace vantor {

IndexBuffer* strip_index_buffer = nullptr;
uint32_t strip_ring_cursor = 0;
StripBufferSlot strip_ring[kStripRingSlots];

ShaderObject* strip_shader() { return built_in_shader_objects() + render_constants::kStripShaderObject; }

void strip_ring_init() {
  // A second set-up replaces the index buffer; the old one would be lost.
  index_buffer_destroy(&strip_index_buffer);
  strip_index_buffer = index_buffer_create(int32_t(kStripIndexCount * sizeof(uint16_t)), 256);
  if (auto* idx = static_cast<uint16_t*>(index_buffer_lock(strip_index_buffer, 0, 0))) {
    // Neighbouring pairs share an edge, so eight pairs make seven quads, and at six indices each
    // they fill the 42 entries exactly.
    fill_pair_quad_indices(int32_t(kStripMaxPairs - 1), idx);
    index_buffer_unlock(strip_index_buffer);
  }
  for (StripBufferSlot& slot : strip_ring) {
    vertex_buffer_holder_recreate(&slot.ref, int32_t(kStripSlotVertices * 44), 5, 512);
    slot.owner = nullptr;
  }
}

void strip_ring_state_init() {
  // Clears the pointer without destroying anything, so this belongs where no index buffer exists;
  // strip_ring_release is the call that frees one.
  strip_index_buffer = nullptr;
  strip_ring_cursor = 0;
  for (StripBufferSlot& slot : strip_ring) slot = StripBufferSlot{};
}

void strip_ring_release() {
  for (StripBufferSlot& slot : strip_ring) {
    vertex_buffer_holder_release(&slot.ref.buffer);
    slot.owner = nullptr;
  }
  index_buffer_destroy(&strip_index_buffer);
}

StripBufferSlot* strip_slot_claim(StripObject* owner) {
  StripBufferSlot* slot = &strip_ring[strip_ring_cursor];
  // The previous owner is written through its pointer, so a strip must give up its slot with
  // strip_release_buffers before its memory goes away.
  if (slot->owner != nullptr) static_cast<StripObject*>(slot->owner)->buffer_lost = 1;
  slot->owner = owner;
  strip_ring_cursor = (strip_ring_cursor + 1) % kStripRingSlots;
  return slot;
}

uint8_t strip_claim_buffers(StripObject* strip, uint32_t pairs) {
  // The subtraction is unsigned, so one comparison covers both ends: 0 wraps to the largest value
  // and fails, 8 becomes 7 and passes, 9 becomes 8 and fails.
  if (pairs - 1u >= kStripMaxPairs) return 0;
  strip->slot = strip_slot_claim(strip);
  strip->vertex_stride = 44;
  strip->vertex_capacity = 2 * pairs;
  strip->index_capacity = 6 * (pairs - 1);
  return 1;
}

uint8_t strip_claim_buffers_param(StripObject* strip, uint32_t pairs) {
  if (strip_claim_buffers(strip, pairs) == 0) return 0;
  const EffectScatterParams* p = render_play_source().params_link128_link80_get();
  strip->shader_param_v = p != nullptr ? -p->ribbon_tail : 0.0f;
  return 1;
}

uint8_t strip_release_buffers(StripObject* strip) {
  // After the ring has wrapped the slot may belong to another strip, whose claim must stay. Only a
  // slot that still names this strip is freed.
  if (strip->slot != nullptr && strip->slot->owner == strip) strip->slot->owner = nullptr;
  return 1;
}

void* strip_slot_lock(StripBufferSlot* slot, int32_t offset, int32_t size) {
  return vertex_buffer_lock(slot->ref.buffer, offset, size);
}
void strip_slot_unlock(StripBufferSlot* slot) { vertex_buffer_unlock(slot->ref.buffer); }
VertexBuffer* strip_slot_buffer(const StripBufferSlot* slot) { return slot->ref.buffer; }

void strip_draw(StripObject* strip) {
  if (strip->buffer_lost != 0) return;
  VertexBuffer* vb = strip->slot != nullptr ? vertex_buffer_ref_get(&strip->slot->ref) : nullptr;
  if (vb == nullptr) return;
  if (strip->vertex_stride == 0 || strip->vertex_count == 0) return;
  // Written as a negation so that a NaN delay also skips the draw.
  if (!(strip->delay <= 0.0f)) return;
  if (strip->source == nullptr || strip->quad_count == 0) return;
  shader_object_bind(strip_shader(), 1, 1, 1);
  render_set_texture(0, strip->texture);
  render_set_filter_mode(0, 15);
  const float c4[4] = {strip->shader_param_u, strip->shader_param_v, 0.0f, 0.0f};
  shader_constants_set(1, 4, c4, 4);
  draw_indexed_quads(vb, strip_index_buffer, int32_t(strip->vertex_stride), int32_t(strip->vertex_count),
                     int32_t(strip->quad_count), 0);
}

void vector_triple_reset(float* record) {
  for (int i = 0; i < 12; ++i) record[i] = 0.0f;
  // The write reaches index 13, so the record must hold at least fourteen floats.
  record[13] = 1.0f;
}

}  // namespace vantor

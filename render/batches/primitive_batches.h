// The 21 primitive batches. An appender asks a batch for room for a few
// vertices and writes them straight into the vertex buffer the batch keeps
// locked while its owner fills it; the owner closes the batch and draws it
// later in the same frame. Only the batches set up at start-up take
// vertices; the others refuse every request.
#pragma once

#include <cstdint>
#include <string>

#include "render/api/buffers.h"
#include "render/batches/constants.h"

namespace vantor {

// The 32-byte vertex of the quad batches: position, the coordinate across
// the line, colour.
struct PrimitiveVertex {
  float x, y, z, edge;
  float r, g, b, a;
};
static_assert(sizeof(PrimitiveVertex) == 32);

struct BatchBufferEntry {
  int32_t vertex_count = 0;  // written into this buffer this frame
  VertexBufferRef ref;
};

struct PrimitiveBatch {
  uint8_t draw_switch = 0;  // copied from primitive_switches at frame begin
  uint32_t peak_bytes = 0;
  uint32_t allocated_bytes = 0;
  BatchBufferEntry* entries = nullptr;
  int32_t entries_used = 0;  // the current buffer is entry entries_used - 1
  int32_t entry_capacity = 0;
  int32_t vertices_per_buffer = 0;
  std::string name;
  uint8_t accepting = 0;  // set up
  uint8_t has_content = 0;
  int32_t peak_entries = 0;
  int32_t largest_request = 0;
  uint8_t* write_base = nullptr;  // the locked current buffer, null when none is open
  int32_t current_count = 0;
  uint32_t vertex_format = 0;  // vertex layout; its stride is the vertex size
};

extern PrimitiveBatch primitive_batches[batch_constants::kBatchCount];
// The start-up table's entry: one exit thunk per batch, freeing its name.
void batch_names_init();
// Bytes 0-20 the batches' draw switches, 21-33 the appenders' enables.
extern uint8_t primitive_switches[batch_constants::kSwitchCount];
extern uint8_t batch_route_command_pass;
extern uint8_t batch_route_entity_pass;
// 1 between the start of a type-5 object's parts and its first submitted part.
extern uint8_t first_part_flag;
extern uint32_t batch_total_allocated;
extern uint32_t batch_total_peak;
// The two batches the widget toolkit fills.
extern PrimitiveBatch* const ui_batch_a;
extern PrimitiveBatch* const ui_batch_b;

// Copies the draw switches into the batches and resets every batch.
void batch_frame_begin();
void batch_frame_reset(PrimitiveBatch* batch);

// Room for n consecutive vertices of the batch's size, or null (the caller
// drops them). A request never straddles two buffers.
PrimitiveVertex* batch_reserve(PrimitiveBatch* batch, int32_t n);
void* batch_reserve_44(PrimitiveBatch* batch, int32_t n);
void* batch_reserve_64(PrimitiveBatch* batch, int32_t n);
// Locks the next buffer; the last one is never opened (N buffers fill N - 1).
void batch_open_next_buffer(PrimitiveBatch* batch);
// Records the count and unlocks; takes back an open that locked nothing.
void batch_close_buffer(PrimitiveBatch* batch);

// Makes the batch's buffers: buffer_count of vertices_per_buffer vertices.
void batch_setup(PrimitiveBatch* batch, int32_t buffer_count, int32_t vertices_per_buffer, const char* name);
// Batches 17, 0, 14, 2 and 5, in that order.
void primitive_batches_setup();
// Closes every batch that holds a locked buffer (before GPU memory goes).
void primitive_batches_close();
// Destroys every batch's buffers and puts the table back to its start
// state (a fresh device; tests).
void primitive_batches_reset();

// The vertex size of a batch's format.
uint32_t batch_stride(const PrimitiveBatch* batch);

}  // namespace vantor

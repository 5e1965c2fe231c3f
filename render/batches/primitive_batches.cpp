/*
 * Hands out vertex space inside locked vertex buffers. batch_setup creates a batch's buffers once.
 * In each frame the batch is reset, batch_open_next_buffer locks a buffer, reservations advance
 * through it and move to the next one when it is full, and batch_close_buffer stores the vertex
 * count and unlocks. A reservation never opens the first buffer itself, so the owner has to do
 * that before vertices are accepted.
 */
#include "render/batches/primitive_batches.h"

#include <algorithm>
#include <new>

#include "platform/system/exit_table.h"
#include "render/api/draws.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace bc = batch_constants;

PrimitiveBatch primitive_batches[bc::kBatchCount];
uint8_t primitive_switches[bc::kSwitchCount];
uint8_t batch_route_command_pass = 0;
uint8_t batch_route_entity_pass = 0;
uint8_t first_part_flag = 0;
uint32_t batch_total_allocated = 0;
uint32_t batch_total_peak = 0;
PrimitiveBatch* const ui_batch_a = &primitive_batches[2];
PrimitiveBatch* const ui_batch_b = &primitive_batches[5];

namespace {

// One exit thunk per batch's name, each under its own name in the log.
constexpr const char* kBatchNameThunks[bc::kBatchCount] = {
    "batch_name 0",  "batch_name 1",  "batch_name 2",  "batch_name 3",  "batch_name 4",  "batch_name 5",
    "batch_name 6",  "batch_name 7",  "batch_name 8",  "batch_name 9",  "batch_name 10", "batch_name 11",
    "batch_name 12", "batch_name 13", "batch_name 14", "batch_name 15", "batch_name 16", "batch_name 17",
    "batch_name 18", "batch_name 19", "batch_name 20"};

// Swapping with a temporary frees the string's memory at the end of the statement; clear() could
// keep the capacity.
void batch_name_release(void* batch) { std::string().swap(static_cast<PrimitiveBatch*>(batch)->name); }

// The 44-byte range is tested first, so an index past both starts counts as 44.
uint32_t layout_of(int index) {
  if (index >= bc::kFirst44) return bc::kLayout44;
  if (index >= bc::kFirst64) return bc::kLayout64;
  return bc::kLayout32;
}

// The start state: nothing set up, each batch pointing at its format.
void start_state() {
  // Overwrites the entries pointers without freeing anything, so existing buffers must be
  // destroyed beforehand.
  for (int i = 0; i < bc::kBatchCount; ++i) {
    primitive_batches[i] = PrimitiveBatch{};
    primitive_batches[i].vertex_format = layout_of(i);
  }
  std::fill(std::begin(primitive_switches), std::end(primitive_switches), bc::kSwitchDefault);
  batch_route_command_pass = 0;
  batch_route_entity_pass = 0;
  first_part_flag = 0;
  batch_total_allocated = 0;
  batch_total_peak = 0;
}

// Runs start_state during static initialisation. It must stay below the tables it fills, since
// objects in one source file are initialised in order of definition.
struct StartState {
  StartState() { start_state(); }
} g_start_state;

// Walks the full capacity, not just the used entries, because setup creates every buffer up front.
// entry_capacity is left alone here; both callers set it afterwards.
void destroy_entries(PrimitiveBatch* b) {
  for (int32_t i = 0; b->entries != nullptr && i < b->entry_capacity; ++i)
    vertex_buffer_destroy(&b->entries[i].ref.buffer);
  delete[] b->entries;
  b->entries = nullptr;
}

// With 100 vertices per buffer and 90 taken, a request for 20 closes that buffer, opens the next
// and returns its start, leaving 10 vertices unused. The count is then 20.
void* reserve(PrimitiveBatch* b, int32_t n, uint32_t stride) {
  if (!b->accepting) return nullptr;
  // Recorded before the size test, so the statistic also shows requests too large for any buffer.
  if (n >= b->largest_request) b->largest_request = n;
  if (n > b->vertices_per_buffer) return nullptr;
  if (b->entries_used >= b->entry_capacity) return nullptr;
  if (b->current_count + n > b->vertices_per_buffer) {
    batch_close_buffer(b);
    batch_open_next_buffer(b);
  }
  // Tested again because the move to the next buffer may have run out of entries or failed to
  // lock.
  if (b->entries_used >= b->entry_capacity || b->write_base == nullptr) return nullptr;
  uint8_t* result = b->write_base + size_t(b->current_count) * stride;
  b->current_count += n;
  b->has_content = 1;
  return result;
}

}  // namespace

void batch_names_init() {
  for (int i = 0; i < bc::kBatchCount; ++i)
    exit_thunk_register(&batch_name_release, &primitive_batches[i], kBatchNameThunks[i]);
}

uint32_t batch_stride(const PrimitiveBatch* batch) { return vertex_layout_stride(batch->vertex_format); }

// Buffers holding 100 and 20 vertices of 32 bytes count as 3840 bytes. write_base is dropped
// without unlocking, so the batch must be closed first; closing is also what stores the counts
// summed here.
void batch_frame_reset(PrimitiveBatch* b) {
  uint32_t bytes = 0;
  if (b->entries_used > 0 && b->entries != nullptr) {
    uint64_t vertices = 0;
    // entries_used also counts refused opens and can exceed the capacity, so it is clamped before
    // indexing.
    const int32_t used = std::min(b->entries_used, b->entry_capacity);
    for (int32_t i = 0; i < used; ++i) vertices += uint32_t(std::max(0, b->entries[i].vertex_count));
    bytes = uint32_t(std::min<uint64_t>(vertices * batch_stride(b), UINT32_MAX));
  }
  if (bytes > b->peak_bytes) b->peak_bytes = bytes;
  batch_total_peak += b->peak_bytes;
  batch_total_allocated += b->allocated_bytes;
  b->entries_used = 0;
  b->write_base = nullptr;
  b->current_count = 0;
  b->has_content = 0;
}

void batch_frame_begin() {
  for (int k = 0; k < bc::kDrawSwitches; ++k)
    primitive_batches[bc::kSwitchBatch[k]].draw_switch = primitive_switches[k];
  // The totals must be zeroed before the loop below, as each reset adds its batch's share to them.
  batch_total_allocated = 0;
  batch_total_peak = 0;
  for (int k = 0; k < bc::kDrawSwitches; ++k) batch_frame_reset(&primitive_batches[bc::kSwitchBatch[k]]);
}

PrimitiveVertex* batch_reserve(PrimitiveBatch* batch, int32_t n) {
  return static_cast<PrimitiveVertex*>(reserve(batch, n, sizeof(PrimitiveVertex)));
}
// The stride is fixed by the function and not read from the batch, so the caller must pick the one
// that matches the batch's format.
void* batch_reserve_44(PrimitiveBatch* batch, int32_t n) { return reserve(batch, n, 44); }
void* batch_reserve_64(PrimitiveBatch* batch, int32_t n) { return reserve(batch, n, 64); }

void batch_open_next_buffer(PrimitiveBatch* b) {
  const int32_t k = b->entries_used;
  // Raised even when the open is refused, which is how reserve sees a full batch. With a capacity
  // of 3, the first two opens use entries 0 and 1; the third sets this to 3 and every later
  // request gets null.
  b->entries_used = k + 1;
  // Also refuses a batch that has no buffers at all.
  if (b->entries_used >= b->entry_capacity || b->entries == nullptr) {
    b->write_base = nullptr;
    return;
  }
  BatchBufferEntry& e = b->entries[k];
  // Clears the count left from an earlier frame; the new one is stored on closing.
  e.vertex_count = 0;
  b->write_base = static_cast<uint8_t*>(vertex_buffer_lock_if_set(&e.ref, 0, 0));
  b->current_count = 0;
  if (b->entries_used > b->peak_entries) b->peak_entries = b->entries_used;
}

void batch_close_buffer(PrimitiveBatch* b) {
  // A null base is taken for an open that failed, and each such call lowers entries_used by one.
  // primitive_batches_close therefore tests write_base before calling.
  if (b->write_base == nullptr) {
    b->entries_used -= 1;
    return;
  }
  BatchBufferEntry& e = b->entries[b->entries_used - 1];
  e.vertex_count = b->current_count;
  vertex_buffer_unlock_if_set(&e.ref);
  // A reservation after the close must not write into the unlocked buffer.
  b->write_base = nullptr;
}

void batch_setup(PrimitiveBatch* b, int32_t buffer_count, int32_t vertices_per_buffer, const char* name) {
  destroy_entries(b);
  b->vertices_per_buffer = vertices_per_buffer;
  b->entry_capacity = buffer_count;
  b->accepting = 1;
  if (name != nullptr) b->name = name;
  b->allocated_bytes = 0;
  b->entries = buffer_count >= 0 ? new (std::nothrow) BatchBufferEntry[size_t(buffer_count)] : nullptr;
  // The batch still counts as accepting, but a capacity of 0 makes every reservation return null.
  if (b->entries == nullptr) {
    b->entry_capacity = 0;
    return;
  }
  for (int32_t i = 0; i < buffer_count; ++i) {
    BatchBufferEntry& e = b->entries[i];
    e = BatchBufferEntry{0, {nullptr, bc::kBufferUsage}};
    const uint64_t bytes = uint64_t(std::max(0, vertices_per_buffer)) * batch_stride(b);
    // The size is passed on as int32_t, so an empty or larger one is skipped and the entry keeps a
    // null buffer.
    if (bytes == 0 || bytes > uint64_t(INT32_MAX)) continue;
    e.ref.buffer = vertex_buffer_create(int32_t(bytes), b->vertex_format, bc::kBufferUsage);
    if (e.ref.buffer != nullptr) b->allocated_bytes += uint32_t(bytes);
  }
}

void primitive_batches_setup() {
  for (const bc::BatchSetupRow& row : bc::kSetupRows)
    batch_setup(&primitive_batches[row.batch], row.buffers, row.vertices, row.name);
  drawing_hub_option_byte = 0;
}

void primitive_batches_close() {
  for (PrimitiveBatch& b : primitive_batches)
    if (b.write_base != nullptr) batch_close_buffer(&b);
}

void primitive_batches_reset() {
  // Has to come before start_state, which would otherwise overwrite the only pointers to the
  // buffers.
  for (PrimitiveBatch& b : primitive_batches) destroy_entries(&b);
  start_state();
}

}  // namespace vantor

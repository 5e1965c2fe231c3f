// The program-wide data arena: one DataBlock per named object of the loaded
// table files, found by key, and the weak DataHandle that game code keeps
// instead of pointers into loaded data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bases/data_handle.h"
#include "data/formats/flsk.h"
#include "data/formats/schema.h"

namespace vantor {

// A counted array member of a loaded record.
struct DataArray {
  void* data = nullptr;
  uint32_t count = 0;
};

struct DataBlock {
  uint16_t serial = 1;
  uint16_t providers = 0;
  uint32_t references = 0;
  void* data = nullptr;
  uint32_t key = 0;
  const SchemaType* type = nullptr;
  uint32_t slot = 0;              // index in the arena
  DataBlock* next_free = nullptr;
};

extern DataBlock null_data_block;
extern const SchemaType null_schema_type;

struct DataLayoutEntry {
  void* region = nullptr;
  const SchemaType* type = nullptr;
  uint16_t count = 0;
  uint16_t storage_kind = 0;
};

// Lies directly before a block's data.
struct DataLayoutHeader {
  DataLayoutEntry* entries = nullptr;  // also the start of the allocation
  uint32_t count = 0;
  uint32_t total_size = 0;
};
static_assert(sizeof(DataLayoutHeader) == 16);

struct DataArena {
  Schema* schema = nullptr;
  uint32_t capacity = 0;
  uint32_t used = 0;
  std::vector<DataBlock> slots;
  std::vector<DataBlock*> index;  // first `used` entries, ascending by key
  DataBlock* free_list = nullptr;
  void* context = nullptr;
};

struct FlskLoadEntry {
  uint32_t has_instance = 0;
  DataBlock* block = nullptr;
};

struct FlskLoadResult {
  uint32_t count = 0;
  std::vector<FlskLoadEntry> entries;
};

// Receives the address of a word holding the message text.
using FlskReportFn = void (*)(const char* const* message, void* context);

struct FlskReportHolder {
  FlskReportFn callback = nullptr;
  void* context = nullptr;
};

namespace data_arena_detail {
// The program's arena (data_arena_get); here so that the handle
// resolutions below, made many times a frame, inline.
extern DataArena* program_arena;
}  // namespace data_arena_detail

// Handles.
void* data_handle_init(void* address);
// Resolved many times a frame: the slot's place in bytes against the slots'
// bytes, which needs no division for the count; target 0 wraps to a place
// past every arena.
inline DataBlock* data_handle_target(const DataArena* arena, const DataHandle& handle) {
  if (!arena) return &null_data_block;
  const std::size_t at = std::size_t(handle.target - 1u) * sizeof(DataBlock);
  if (at >= arena->slots.size() * sizeof(DataBlock)) return &null_data_block;
  return reinterpret_cast<DataBlock*>(reinterpret_cast<char*>(const_cast<DataBlock*>(arena->slots.data())) + at);
}
inline void* data_arena_resolve(const DataArena* arena, const DataHandle& handle) {
  const DataBlock* b = data_handle_target(arena, handle);
  if (b->serial != handle.serial || !b->data) return nullptr;
  return static_cast<uint8_t*>(b->data) + handle.offset;
}
// Resolves against the program's arena (data_arena_get).
inline void* data_handle_resolve(const DataHandle& handle) {
  return data_arena_resolve(data_arena_detail::program_arena, handle);
}
inline DataBlock* data_handle_block(const DataHandle& handle) {
  return data_handle_target(data_arena_detail::program_arena, handle);
}
// The record when the handle resolves to a loaded record of the named type
// (or of a type built on it at that place); null otherwise. A block made by
// code, without a type, resolves as it is.
void* data_handle_resolve_typed(const DataHandle& handle, const char* type_name);
// The target's key while the serials match, else 0 (the data is not tested).
uint32_t data_handle_block_id(const DataHandle& handle);
inline DataHandle data_handle_null() { return DataHandle{}; }

DataArena* data_arena_get();
void data_arena_set(DataArena* arena);

// Arena.
DataArena* data_arena_create(Schema* schema, uint32_t capacity, void* context);
void data_arena_destroy(DataArena* arena);
DataBlock* data_arena_find(const DataArena* arena, uint32_t key);
DataBlock* data_block_take(DataArena* arena, uint32_t key, const SchemaType* type, bool has_instance);
void data_block_release_data(DataArena* arena, DataBlock* block);
void data_block_free(DataArena* arena, DataBlock* block);
void type_notify(uint32_t event, DataBlock* block, void* context, const SchemaType* type, void* address);

// Loading.
FlskLoadResult* flsk_load(DataArena* arena, const uint8_t* image, uint32_t size, FlskReportHolder* holder);
FlskLoadResult* flsk_load_image(DataArena* arena, Schema* schema, const BufferView& view, FlskReportHolder* holder);
void flsk_unload(DataArena* arena, FlskLoadResult* result);
void flsk_report(FlskReportHolder* holder, const char* format, ...);
void flsk_report_holder_init(FlskReportHolder* holder);

// Base-part location.
void node_tree_locate(DataHandle* out, const DataBlock* block, const SchemaType* wanted);
void schema_base_locate_or_null(DataHandle* out, const DataHandle& source, const SchemaType* type,
                                const SchemaType* wanted);
void schema_base_locate_walk(const DataHandle& source, DataHandle* out, const SchemaType* type,
                             const SchemaType* wanted, uint32_t offset);

// Layout walkers.
void* data_block_data_get(const DataBlock* block);
DataLayoutHeader* data_block_layout_header(const DataBlock* block);
uint32_t data_block_data_size(const DataBlock* block);
const SchemaType* data_block_type_at_address(const DataBlock* block, const void* address);
uint32_t schema_type_reference_count(const SchemaType* type);
void schema_type_reference_collect(const SchemaType* type, uint32_t base_offset, uint32_t*& cursor);
uint32_t data_block_reference_count(const DataBlock* block);
void data_block_reference_collect(const DataBlock* block, uint32_t* list, uint32_t expected);

// True when `count` elements of `type` from `data` on lie inside one value
// region that the loader filled in a block of the program's arena: an array
// the loader has checked against its file.
bool data_array_is_loaded(const void* data, uint64_t count, const SchemaType* type);

// Memory bytes of one element of a storage kind (0 values, 1 pointers, 2 handles).
uint32_t storage_element_size(uint32_t storage_kind, const SchemaType* type);

}  // namespace vantor

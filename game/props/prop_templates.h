// The named templates props are made from: their three record types (the
// base and the emitter and cross kinds, one layout), registered with the
// data loader at game initialisation, the loaded table bound to its handle
// when its data block loads, and the lookup by name.
#pragma once

#include <cstdint>

#include "core/bases/data_handle.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct PropTemplate {
  uint32_t kind = 0;  // 0 emitter, 1 cross, anything else makes no prop
  const char* name = nullptr;
  Vec4 style_vectors[8];
  uint32_t style_word = 0;
  uint8_t lit = 0;
  // Emitter: the three half-extents; cross: bar half-width and half-length.
  float size[3] = {};
};

// As the loader fills a loaded pointer array: the pointers, then the count.
struct PropTemplateTable {
  PropTemplate* const* records = nullptr;
  int32_t count = 0;
};

// The loaded table's handle (null until a block with the table loads).
extern DataHandle prop_template_table;
extern uint8_t prop_template_types_registered;

// The construct operations: the default name, then the kind. Null is
// ignored and answered.
PropTemplate* prop_template_construct(void* record);
PropTemplate* emitter_template_construct(void* record);
PropTemplate* cross_template_construct(void* record);

// The base, emitter, cross and table record types, in that order.
TypeDescriptor* prop_template_descriptor(int index);
// Adds the four types to the program's record-type table, once.
void prop_template_types_register();
// The table type's load callback: event 0 binds the handle to the block's
// table (or to nothing when the block has none); other events do nothing.
void prop_template_table_bind(uint32_t event, DataBlock* block, void* record, void* context);
// The first record of the table whose name equals the text byte for byte;
// null for a null table, a count of 0 or less or no such name.
const PropTemplate* named_record_find(const PropTemplateTable* table, const char* name);
// named_record_find over the loaded table; null while its handle does not
// resolve.
const PropTemplate* prop_template_find(const char* name);

}  // namespace vantor

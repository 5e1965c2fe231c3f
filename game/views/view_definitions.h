// The named view definitions that scripts make view objects from: their
// record type and table, registered with the data loader at game
// initialisation, bound to the data handle view_definitions when the block
// holding the table loads, and found by name.
#pragma once

#include <cstdint>

#include "core/bases/data_handle.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"

namespace vantor {

struct ViewDefinition {
  uint32_t kind = 0;  // 0 a tuned object, 1 a plain one
  const char* name = nullptr;
  float values[3] = {};
};

struct ViewDefinitionTable {
  ViewDefinition* const* records = nullptr;
  int32_t count = 0;
};

extern DataHandle view_definitions;
extern uint8_t view_definition_types_registered;

// The record and table types, in that order.
TypeDescriptor* view_definition_descriptor(int index);
void view_definition_types_register();
// Event 0 binds the handle to the block's table (or to nothing).
void view_definition_table_bind(uint32_t event, DataBlock* block, void* record, void* context);
// The first definition whose name equals the text byte for byte; null for
// none, a null table or a count of 0 or less.
const ViewDefinition* view_definition_search(const ViewDefinitionTable* table, const char* name);
const ViewDefinition* view_definition_find(const char* name);

}  // namespace vantor

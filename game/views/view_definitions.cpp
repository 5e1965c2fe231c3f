/*
 * Describes the definition record and its table to the data loader and looks definitions up by
 * name. Registration hands over both descriptors; the table's one carries
 * view_definition_table_bind as its hook, which stores a handle to the table. view_definition_find
 * resolves that handle on every call instead of keeping a pointer.
 */
#include "game/views/view_definitions.h"

#include <cstddef>
#include <new>

#include "data/formats/descriptor_build.h"
#include "data/formats/named_tables.h"
#include "data/formats/program_types.h"
#include "game/views/constants.h"

namespace vantor {

// The table must match DataArray in size and in the place of its count, so a field added to it
// stops the build.
static_assert(offsetof(ViewDefinitionTable, count) == offsetof(DataArray, count));
static_assert(sizeof(ViewDefinitionTable) == sizeof(DataArray));

DataHandle view_definitions;
uint8_t view_definition_types_registered = 0;

namespace {

using namespace descriptor_build;

TypeDescriptor* record_descriptor() {
  static Built b;
  using V = ViewDefinition;
  // Built on the first call and kept, so registration, the table's record field and later callers
  // share one descriptor.
  static TypeDescriptor* d = build<V>(
      b, "ViewDefinition",
      {field("kind", u32(), offsetof(V, kind), kFieldPrimitive), field("name", text(), offsetof(V, name), kFieldPrimitive),
       field("value0", f32(), offsetof(V, values), kFieldPrimitive),
       field("value1", f32(), offsetof(V, values) + 4, kFieldPrimitive),
       field("value2", f32(), offsetof(V, values) + 8, kFieldPrimitive)},
      [](void* a) {
        // Sets the name alone; kind and values are not written here.
        if (a) static_cast<ViewDefinition*>(a)->name = view_constants::kDefaultName;
      });
  return d;
}

TypeDescriptor* table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<ViewDefinitionTable>(
      b, "ViewDefinitionTable",
      {hook_field(view_definition_table_bind),
       field("records", record_descriptor(), offsetof(ViewDefinitionTable, records), kFieldPointer, 1)},
      [](void* a) { if (a) new (a) ViewDefinitionTable{}; });
  return d;
}

}  // namespace

TypeDescriptor* view_definition_descriptor(int index) {
  return index == 0 ? record_descriptor() : index == 1 ? table_descriptor() : nullptr;
}

void view_definition_types_register() {
  if (view_definition_types_registered) return;
  // Set before the adds, so a repeated call adds nothing twice.
  view_definition_types_registered = 1;
  global_table_add(record_descriptor());
  global_table_add(table_descriptor());
}

void view_definition_table_bind(uint32_t event, DataBlock* block, void*, void*) {
  if (event != 0) return;
  // Starts from an empty handle, so nothing of the earlier binding carries over.
  DataHandle h{};
  node_tree_locate(&h, block, table_descriptor()->compiled);
  view_definitions = h;
}

const ViewDefinition* view_definition_search(const ViewDefinitionTable* table, const char* name) {
  // Covers a null table here, so view_definition_find can pass on the resolved pointer unchecked.
  return table ? named_table_find(table->records, table->count, name) : nullptr;
}

const ViewDefinition* view_definition_find(const char* name) {
  return view_definition_search(static_cast<const ViewDefinitionTable*>(data_handle_resolve(view_definitions)), name);
}

}  // namespace vantor

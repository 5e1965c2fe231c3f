/*
 * Describes the prop template records to the data loader and finds loaded templates by name. One
 * field list backs the base type; the emitter and cross types build on it and differ in the kind
 * their constructors write. Registration hands the four descriptors to the global type table, and
 * the table descriptor carries a hook that points prop_template_table at the loaded block. Lookups
 * go through that handle, so they answer null until the hook has bound a table.
 */
#include "game/props/prop_templates.h"

#include <cstddef>
#include <new>

#include "data/formats/descriptor_build.h"
#include "data/formats/named_tables.h"
#include "data/formats/program_types.h"
#include "game/props/constants.h"

namespace vantor {

// The table has to overlay a DataArray, so both the count's position and the total size must
// agree; a member added to one alone stops the build here.
static_assert(offsetof(PropTemplateTable, count) == offsetof(DataArray, count));
static_assert(sizeof(PropTemplateTable) == sizeof(DataArray));

DataHandle prop_template_table;
uint8_t prop_template_types_registered = 0;

PropTemplate* prop_template_construct(void* record) {
  if (!record) return nullptr;
  auto* t = static_cast<PropTemplate*>(record);
  t->name = prop_constants::kDefaultNameText;
  return t;
}

PropTemplate* emitter_template_construct(void* record) {
  PropTemplate* t = prop_template_construct(record);
  if (t) t->kind = 0;
  return t;
}

PropTemplate* cross_template_construct(void* record) {
  PropTemplate* t = prop_template_construct(record);
  if (t) t->kind = 1;
  return t;
}

namespace {

using namespace descriptor_build;

std::vector<TypeField> template_fields() {
  using T = PropTemplate;
  static const char* const kStyleNames[8] = {"style0", "style1", "style2", "style3",
                                             "style4", "style5", "style6", "style7"};
  std::vector<TypeField> f = {field("kind", u32(), offsetof(T, kind), kFieldPrimitive),
                              field("name", text(), offsetof(T, name), kFieldPrimitive)};
  // Each style vector is a field of its own, placed by index: style3 starts three Vec4 sizes past
  // style_vectors. The order here is the stored one; ScriptProp::init swaps the second and third
  // when it copies them.
  for (int i = 0; i < 8; ++i)
    f.push_back(field(kStyleNames[i], vec4_descriptor(), offsetof(T, style_vectors) + sizeof(Vec4) * size_t(i),
                      kFieldStruct));
  f.push_back(field("style_word", u32(), offsetof(T, style_word), kFieldPrimitive));
  f.push_back(field("lit", u8(), offsetof(T, lit), kFieldPrimitive));
  f.push_back(field("size_x", f32(), offsetof(T, size), kFieldPrimitive));
  f.push_back(field("size_y", f32(), offsetof(T, size) + 4, kFieldPrimitive));
  f.push_back(field("size_z", f32(), offsetof(T, size) + 8, kFieldPrimitive));
  return f;
}

// The loader hands zero-filled storage: the constructor only adds the name
// (and the kind).
TypeDescriptor* base_descriptor() {
  // Function-local statics build the descriptor on the first call and hand back the same pointer
  // afterwards, so the derived types can refer to it whatever the order of calls.
  static Built b;
  static TypeDescriptor* d =
      build<PropTemplate>(b, "PropTemplate", template_fields(), [](void* a) { (void)prop_template_construct(a); });
  return d;
}

TypeDescriptor* emitter_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PropTemplate>(b, "EmitterPropTemplate", {base_field(base_descriptor())},
                                                 [](void* a) { (void)emitter_template_construct(a); });
  return d;
}

TypeDescriptor* cross_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PropTemplate>(b, "CrossPropTemplate", {base_field(base_descriptor())},
                                                 [](void* a) { (void)cross_template_construct(a); });
  return d;
}

TypeDescriptor* table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PropTemplateTable>(
      b, "PropTemplateTable",
      {hook_field(prop_template_table_bind),
       field("records", base_descriptor(), offsetof(PropTemplateTable, records), kFieldPointer, 1)},
      [](void* a) { if (a) new (a) PropTemplateTable{}; });
  return d;
}

}  // namespace

TypeDescriptor* prop_template_descriptor(int index) {
  switch (index) {
    case 0: return base_descriptor();
    case 1: return emitter_descriptor();
    case 2: return cross_descriptor();
    case 3: return table_descriptor();
    default: return nullptr;
  }
}

void prop_template_types_register() {
  if (prop_template_types_registered) return;
  prop_template_types_registered = 1;
  for (int i = 0; i < 4; ++i) global_table_add(prop_template_descriptor(i));
}

void prop_template_table_bind(uint32_t event, DataBlock* block, void*, void*) {
  if (event != 0) return;
  DataHandle h{};
  // The search writes to a fresh handle and the global is replaced whole, so a later block without
  // a table also drops the earlier binding.
  node_tree_locate(&h, block, table_descriptor()->compiled);
  prop_template_table = h;
}

const PropTemplate* named_record_find(const PropTemplateTable* table, const char* name) {
  return table ? named_table_find(table->records, table->count, name) : nullptr;
}

const PropTemplate* prop_template_find(const char* name) {
  return named_record_find(static_cast<const PropTemplateTable*>(data_handle_resolve(prop_template_table)), name);
}

}  // namespace vantor

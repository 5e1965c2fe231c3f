#include "shapes/kind_definitions.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include <spdlog/spdlog.h>

#include "data/formats/descriptor_build.h"
#include "data/formats/program_types.h"
#include "render/play/play_source.h"
#include "shapes/constants.h"
#include "shapes/records/definition_defaults.h"

namespace vantor {

namespace sk = shape_constants;

// The loader writes a loaded array as one DataArray over the pointer and its
// count: the definition and the table must keep that shape.
static_assert(offsetof(KindDefinition, start_point_count) ==
              offsetof(KindDefinition, start_points) + offsetof(DataArray, count));
static_assert(offsetof(KindDefinition, alt_start_points) >= offsetof(KindDefinition, start_points) + sizeof(DataArray));
static_assert(offsetof(KindDefinition, alt_start_point_count) ==
              offsetof(KindDefinition, alt_start_points) + offsetof(DataArray, count));
static_assert(offsetof(KindDefinition, scale) >= offsetof(KindDefinition, alt_start_points) + sizeof(DataArray));
static_assert(offsetof(KindDefinitionTable, count) == offsetof(DataArray, count));
static_assert(sizeof(KindDefinitionTable) == sizeof(DataArray));
static_assert(sizeof(KindStartPoint) == 12);

DataHandle kind_definition_handle;
uint8_t kind_statics_registered = 0;

const KindDefinitionTable* kind_def_table_get() {
  return static_cast<const KindDefinitionTable*>(data_handle_resolve(kind_definition_handle));
}

const KindDefinition* kind_def_search(const KindDefinitionTable* table, const char* name) {
  if (!table || !name || table->count <= 0 || !table->records) return nullptr;
  for (int32_t i = 0; i < table->count; ++i) {
    const KindDefinition* d = table->records[i];
    if (d && d->name && std::strcmp(d->name, name) == 0) return d;
  }
  return nullptr;
}

const KindDefinition* kind_def_find(const char* name) { return kind_def_search(kind_def_table_get(), name); }

void kind_def_table_bind(uint32_t status, DataBlock* tree, void*, void*) {
  if (status != 0) return;
  const TypeDescriptor* table = kind_static(sk::kKindTableStatic);
  node_tree_locate(&kind_definition_handle, tree, table->compiled);
  if (const KindDefinitionTable* t = kind_def_table_get()) spdlog::info(sk::kMsgTableBound, t->count);
}

const FieldRenderBlock* field_render_block_get() {
  const FieldRenderRecord* record = scene_params_override;
  if (!record) {
    const DataHandle* h = render_play_source().field_render_handle();
    record = h ? static_cast<const FieldRenderRecord*>(data_handle_resolve(*h)) : nullptr;
  }
  return record ? static_cast<const FieldRenderBlock*>(data_handle_resolve(record->block)) : nullptr;
}

namespace {

using namespace descriptor_build;

TypeDescriptor* start_point_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<KindStartPoint>(
      b, "KindStartPoint",
      {field("x", f32(), offsetof(KindStartPoint, x), kFieldPrimitive),
       field("y", f32(), offsetof(KindStartPoint, y), kFieldPrimitive),
       field("z", f32(), offsetof(KindStartPoint, z), kFieldPrimitive)},
      [](void* a) { if (a) new (a) KindStartPoint{}; });
  return d;
}

TypeDescriptor* kind_data_descriptor() {
  static Built b;
  static TypeDescriptor* d =
      build<ShapeHandleRecord>(b, "ShapeHandleRecord", {}, [](void* a) { shape_handle_record_construct(a); });
  return d;
}

TypeDescriptor* definition_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {
        field("kind", primitive_descriptor(kCodeU32), offsetof(KindDefinition, kind), kFieldPrimitive),
        field("name", primitive_descriptor(kCodeText), offsetof(KindDefinition, name), kFieldPrimitive),
        field("effects_depth_off", primitive_descriptor(kCodeU8), offsetof(KindDefinition, effects_depth_off),
              kFieldPrimitive),
        field("start_points", start_point_descriptor(), offsetof(KindDefinition, start_points), kFieldStruct, 1),
        field("alt_start_points", start_point_descriptor(), offsetof(KindDefinition, alt_start_points),
              kFieldStruct, 1),
        field("scale", f32(), offsetof(KindDefinition, scale), kFieldPrimitive),
        field("param_vector", vec3_descriptor(), offsetof(KindDefinition, param_vector), kFieldStruct),
        field("param_scalar", f32(), offsetof(KindDefinition, param_scalar), kFieldPrimitive),
        field("data_handle", kind_data_descriptor(), offsetof(KindDefinition, data_handle), kFieldHandle)};
    static const char* values[kKindValueCount] = {"kind_value0", "kind_value1", "kind_value2",
                                                  "kind_value3", "kind_value4", "kind_value5"};
    for (int i = 0; i < kKindValueCount; ++i)
      f.push_back(field(values[i], f32(), offsetof(KindDefinition, kind_values) + 4 * size_t(i), kFieldPrimitive));
    return build<KindDefinition>(b, "KindDefinition", std::move(f), [](void* a) { kind_def_construct(a); });
  }();
  return d;
}

// A kind's own definition type: a definition whose construct writes the kind
// word (no named values of its own yet).
TypeDescriptor* kind_definition_type(int kind) {
  static const char* names[sk::kKindWords] = {
      "KindDefinition1",  "KindDefinition2",  "KindDefinition3",  "KindDefinition4",  "KindDefinition5",
      "KindDefinition6",  "KindDefinition7",  "KindDefinition8",  "KindDefinition9",  "KindDefinition10",
      "KindDefinition11", "KindDefinition12", "KindDefinition13", "KindDefinition14", "KindDefinition15",
      "KindDefinition16", "KindDefinition17", "KindDefinition18"};
  static Built b[sk::kKindWords];
  static TypeDescriptor* d[sk::kKindWords] = {};
  const int i = kind - 1;
  if (!d[i])
    d[i] = build<KindDefinition>(b[i], names[i], {base_field(definition_descriptor())},
                                 kind_def_construct_value(uint32_t(kind)));
  return d[i];
}

TypeDescriptor* render_block_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<FieldRenderBlock>(b, "FieldRenderBlock", {},
                                                     [](void* a) { if (a) new (a) FieldRenderBlock{}; });
  return d;
}

}  // namespace

TypeDescriptor* field_mesh_style_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f;
    auto add = [&](const char* name, size_t off) { f.push_back(field(name, f32(), off, kFieldPrimitive)); };
    add("size", offsetof(FieldMeshStyle, size));
    add("jitter_a", offsetof(FieldMeshStyle, jitter_a));
    add("jitter_b", offsetof(FieldMeshStyle, jitter_b));
    add("depth", offsetof(FieldMeshStyle, depth));
    static const char* rgb[3][3] = {{"link_red", "link_green", "link_blue"},
                                    {"cell_red", "cell_green", "cell_blue"},
                                    {"shading_x", "shading_y", "shading_z"}};
    for (int i = 0; i < 3; ++i) {
      add(rgb[0][i], offsetof(FieldMeshStyle, link_colour) + 4 * size_t(i));
      add(rgb[1][i], offsetof(FieldMeshStyle, cell_colour) + 4 * size_t(i));
      add(rgb[2][i], offsetof(FieldMeshStyle, shading) + 4 * size_t(i));
    }
    add("link_alpha", offsetof(FieldMeshStyle, link_alpha));
    add("link_intensity", offsetof(FieldMeshStyle, link_intensity));
    add("link_half_width", offsetof(FieldMeshStyle, link_half_width));
    add("cell_alpha", offsetof(FieldMeshStyle, cell_alpha));
    static const char* point[4] = {"point_red", "point_green", "point_blue", "point_alpha"};
    for (int i = 0; i < 4; ++i) add(point[i], offsetof(FieldMeshStyle, point_colour) + 4 * size_t(i));
    add("point_size", offsetof(FieldMeshStyle, point_size));
    add("shading_pair_a", offsetof(FieldMeshStyle, shading_pair_a));
    add("shading_w", offsetof(FieldMeshStyle, shading_w));
    add("shading_pair_b", offsetof(FieldMeshStyle, shading_pair_b));
    return build<FieldMeshStyle>(b, "FieldMeshStyle", std::move(f), [](void* a) { if (a) new (a) FieldMeshStyle{}; });
  }();
  return d;
}

namespace {

TypeDescriptor* render_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<FieldRenderRecord>(
      b, "FieldRenderRecord",
      {field("word", primitive_descriptor(kCodeU32), offsetof(FieldRenderRecord, word), kFieldPrimitive),
       field("block", render_block_descriptor(), offsetof(FieldRenderRecord, block), kFieldHandle),
       field("field_mesh_style", field_mesh_style_descriptor(), offsetof(FieldRenderRecord, field_mesh_style),
             kFieldHandle)},
      [](void* a) { if (a) new (a) FieldRenderRecord{}; });
  return d;
}

TypeDescriptor* table_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<KindDefinitionTable>(
      b, "KindDefinitionTable",
      {hook_field(kind_def_table_bind),
       field("records", definition_descriptor(), offsetof(KindDefinitionTable, records), kFieldPointer, 1)},
      [](void* a) { if (a) new (a) KindDefinitionTable{}; });
  return d;
}

}  // namespace

TypeDescriptor* kind_static(int index) {
  if (index < 0 || index >= kKindStaticCount) return nullptr;
  switch (index) {
    case 0: return start_point_descriptor();
    case 1: return definition_descriptor();
    case 2: return kind_data_descriptor();
    case 3: return render_block_descriptor();
    case kFieldRenderRecordStatic: return render_record_descriptor();
    case sk::kKindTableStatic: return table_descriptor();
    default: return kind_definition_type(index - 4);  // entries 5 to 22: kinds 1 to 18
  }
}

void kind_statics_register() {
  if (kind_statics_registered) return;
  kind_statics_registered = 1;
  for (int i = 0; i < kKindStaticCount; ++i) global_table_add(kind_static(i));
  global_table_add(field_mesh_style_descriptor());
}

const SchemaType* kind_start_point_type() { return start_point_descriptor()->compiled; }

}  // namespace vantor

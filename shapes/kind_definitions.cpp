/*
 * Describes the shapes' record layouts to the data layer, field by field with byte offsets, and
 * keeps handles through which loaded records are found again. A descriptor function builds its
 * type on the first call and returns the same pointer afterwards; it calls the functions of the
 * types it refers to, so those are built first whatever the order of registration. The register
 * functions pass the descriptors to the global table. Two types carry a bind hook, which on a load
 * with status 0 locates its record in the tree and points a handle at it. Lookups by name resolve
 * that handle again on each call.
 */
#include "shapes/kind_definitions.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include <spdlog/spdlog.h>

#include "data/formats/descriptor_build.h"
#include "data/formats/named_tables.h"
#include "data/formats/program_types.h"
#include "platform/maths/grid_wave.h"
#include "render/passes/field_blocks.h"
#include "render/play/play_source.h"
#include "shapes/constants.h"
#include "shapes/records/definition_defaults.h"

namespace vantor {

namespace sk = shape_constants;

// The loader writes a loaded array as one DataArray over the pointer and its
// count: the definition and the table must keep that shape.
static_assert(offsetof(KindDefinition, start_point_count) ==
              offsetof(KindDefinition, start_points) + offsetof(DataArray, count));
// The second array must start after the whole pointer and count pair of the first, or writing one
// array would overwrite part of the other.
static_assert(offsetof(KindDefinition, alt_start_points) >= offsetof(KindDefinition, start_points) + sizeof(DataArray));
static_assert(offsetof(KindDefinition, alt_start_point_count) ==
              offsetof(KindDefinition, alt_start_points) + offsetof(DataArray, count));
// The same rule for the member after the second pair: scale must not lie inside the bytes that a
// DataArray write covers.
static_assert(offsetof(KindDefinition, scale) >= offsetof(KindDefinition, alt_start_points) + sizeof(DataArray));
static_assert(offsetof(KindDefinitionTable, count) == offsetof(DataArray, count));
// Equal size as well as an equal count offset, so the table block can be written as one DataArray
// with nothing left over.
static_assert(sizeof(KindDefinitionTable) == sizeof(DataArray));
// Three floats and no padding: elements are 12 bytes apart in a loaded array, so a fourth member
// would shift every point after the first.
static_assert(sizeof(KindStartPoint) == 12);
// The two wave lists follow the same pointer and count rule as the start points, because they too
// are described below as arrays with no separate count field.
static_assert(offsetof(KindDefinition, first_count) == offsetof(KindDefinition, first_list) + offsetof(DataArray, count));
static_assert(offsetof(KindDefinition, second_count) ==
              offsetof(KindDefinition, second_list) + offsetof(DataArray, count));

DataHandle kind_def_table;
// Set by kind_statics_register on its first run, which turns later calls into no-ops.
uint8_t kind_statics_registered = 0;

// Resolves the handle anew instead of keeping a pointer, so callers should fetch the table when
// they need it and not hold it across a load.
const KindDefinitionTable* kind_def_table_get() {
  return static_cast<const KindDefinitionTable*>(data_handle_resolve(kind_def_table));
}

// The null test has to come before the call, since the arguments themselves read the table's
// members.
const KindDefinition* kind_def_table_search(const KindDefinitionTable* table, const char* name) {
  return table ? named_table_find(table->records, table->count, name) : nullptr;
}

// The result points into the loaded table and is not a copy, so it is only good for as long as
// that data stays loaded.
const KindDefinition* kind_def_find(const char* name) { return kind_def_table_search(kind_def_table_get(), name); }

// This function and its descriptor refer to each other: the descriptor stores only the function's
// address, so building it does not run the hook. The compiled type is read here, at load time, and
// tells node_tree_locate which record in the tree to bind.
void default_falloff_set_bind(uint32_t status, DataBlock* tree, void*, void*) {
  if (status != 0) return;
  node_tree_locate(&default_falloff_set_handle, tree, default_falloff_set_descriptor()->compiled);
}

// Gets the table's descriptor through kind_statics because table_descriptor is local to this file
// and defined further down. Both routes give the same pointer, so the type searched for is the one
// that was registered.
void kind_def_table_bind(uint32_t status, DataBlock* tree, void*, void*) {
  if (status != 0) return;
  const TypeDescriptor* table = kind_statics(sk::kKindTableStatic);
  node_tree_locate(&kind_def_table, tree, table->compiled);
  // Logs only when the handle resolves after the locate step, so the message with its count
  // confirms that the table can really be reached.
  if (const KindDefinitionTable* t = kind_def_table_get()) spdlog::info(sk::kMsgTableBound, t->count);
}

// Follows two links, first to the record and then to its block. The override is a plain pointer
// and skips the first handle, but its block is still resolved. If an override is set and its block
// handle is stale the answer is null; there is no falling back to the play source's record.
const FieldRenderBlock* field_render_block_get() {
  const FieldRenderRecord* record = field_render_override;
  if (!record) {
    const DataHandle* h = render_play_source().field_render_handle();
    // A null handle pointer means there is no record to offer, and must be tested before it is
    // dereferenced.
    record = h ? static_cast<const FieldRenderRecord*>(data_handle_resolve(*h)) : nullptr;
  }
  return record ? static_cast<const FieldRenderBlock*>(data_handle_resolve(record->block)) : nullptr;
}

namespace {

using namespace descriptor_build;

// Both statics live as long as the program and are initialised once, so the pointer can be
// compared and kept. The lambda constructs a KindStartPoint in memory that the caller supplies and
// does nothing for null; the other small records below use the same form.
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

// The field list is empty, so no member of the record is described by name; its contents come from
// shape_handle_record_construct alone.
TypeDescriptor* kind_data_descriptor() {
  static Built b;
  static TypeDescriptor* d =
      build<ShapeHandleRecord>(b, "ShapeHandleRecord", {}, [](void* a) { shape_handle_record_construct(a); });
  return d;
}

// Entries ending in 1 are the arrays: start_points, alt_start_points, first_list and second_list.
// Each names only the pointer's offset, and the count beside it has no entry of its own, which is
// why the assertions at the top pin the two together. Start points are stored in place as structs,
// while the wave lists hold handles to their records.
TypeDescriptor* definition_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    // mesh_fade is one array in memory but four named values here, placed at 0, 4, 8 and 12 bytes
    // from its start.
    std::vector<TypeField> f = {
        field("kind", primitive_descriptor(kCodeU32), offsetof(KindDefinition, kind), kFieldPrimitive),
        field("name", primitive_descriptor(kCodeText), offsetof(KindDefinition, name), kFieldPrimitive),
        field("effects_depth_off", primitive_descriptor(kCodeU8), offsetof(KindDefinition, effects_depth_off),
              kFieldPrimitive),
        field("mesh_fade0", f32(), offsetof(KindDefinition, mesh_fade), kFieldPrimitive),
        field("mesh_fade1", f32(), offsetof(KindDefinition, mesh_fade) + 4, kFieldPrimitive),
        field("mesh_fade2", f32(), offsetof(KindDefinition, mesh_fade) + 8, kFieldPrimitive),
        field("mesh_fade3", f32(), offsetof(KindDefinition, mesh_fade) + 12, kFieldPrimitive),
        field("double_sided", primitive_descriptor(kCodeU8), offsetof(KindDefinition, double_sided),
              kFieldPrimitive),
        field("start_points", start_point_descriptor(), offsetof(KindDefinition, start_points), kFieldStruct, 1),
        field("alt_start_points", start_point_descriptor(), offsetof(KindDefinition, alt_start_points),
              kFieldStruct, 1),
        field("scale", f32(), offsetof(KindDefinition, scale), kFieldPrimitive),
        field("param_vector", vec3_descriptor(), offsetof(KindDefinition, param_vector), kFieldStruct),
        field("param_scalar", f32(), offsetof(KindDefinition, param_scalar), kFieldPrimitive),
        field("data_handle", kind_data_descriptor(), offsetof(KindDefinition, data_handle), kFieldHandle),
        field("first_list", grid_wave_def_descriptor(), offsetof(KindDefinition, first_list), kFieldHandle, 1),
        field("second_list", grid_wave_def_descriptor(), offsetof(KindDefinition, second_list), kFieldHandle, 1)};
    // The names must match kKindValueCount. Raising the constant without adding a name still
    // compiles, but leaves a null name at the end of the array.
    static const char* values[kKindValueCount] = {"kind_value0", "kind_value1", "kind_value2",
                                                  "kind_value3", "kind_value4", "kind_value5"};
    // Value i lies 4 * i bytes into kind_values, so kind_value2 is at 8. The names stay neutral
    // because each kind reads the values its own way: ShapedKind1 takes value 0 as its radius,
    // value 1 as its half length and one byte of value 2 as a flag.
    for (int i = 0; i < kKindValueCount; ++i)
      f.push_back(field(values[i], f32(), offsetof(KindDefinition, kind_values) + 4 * size_t(i), kFieldPrimitive));
    return build<KindDefinition>(b, "KindDefinition", std::move(f), [](void* a) { kind_def_construct(a); });
  }();
  return d;
}

// A kind's own definition type: a definition whose construct writes the kind
// word (no named values of its own yet).
TypeDescriptor* kind_definition_type(int kind) {
  // Slot i belongs to kind i + 1, so the order of the names decides which kind word a type name
  // leads to.
  static const char* names[sk::kKindWords] = {
      "KindDefinition1",  "KindDefinition2",  "KindDefinition3",  "KindDefinition4",  "KindDefinition5",
      "KindDefinition6",  "KindDefinition7",  "KindDefinition8",  "KindDefinition9",  "KindDefinition10",
      "KindDefinition11", "KindDefinition12", "KindDefinition13", "KindDefinition14", "KindDefinition15",
      "KindDefinition16", "KindDefinition17", "KindDefinition18"};
  static Built b[sk::kKindWords];
  // A null slot means that the kind's type has not been built yet; it is filled on the first
  // request and reused from then on.
  static TypeDescriptor* d[sk::kKindWords] = {};
  // Kind 1 uses slot 0 and kind 18 slot 17. The range is not tested here: kind_statics passes only
  // 1 to 18, and any new caller has to do the same.
  const int i = kind - 1;
  // The shared definition is the base and no field is added, so the kinds' types differ only in
  // name and in the kind word that their constructor writes.
  if (!d[i])
    d[i] = build<KindDefinition>(b[i], names[i], {base_field(definition_descriptor())},
                                 kind_def_construct_value(uint32_t(kind)));
  return d[i];
}

// A float field per name, at consecutive words from the offset.
void float_fields(std::vector<TypeField>& f, size_t offset, std::initializer_list<const char*> names) {
  // The offset moves 4 bytes per name, so the fifth name lands 16 bytes after the start. The
  // struct must therefore hold an unbroken run of floats, in the order of the names, for the whole
  // list; inserting a member in the middle silently shifts every later name.
  for (const char* name : names) {
    f.push_back(field(name, f32(), offset, kFieldPrimitive));
    offset += 4;
  }
}

// Uses four runs, each starting again from a member's own offset, so a change in one part of the
// struct does not misplace the names of the next. The type is built under the name
// FieldColourBlockA, which differs from its C++ name.
TypeDescriptor* colour_block_a_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {field("word", u32(), offsetof(MeshColourBlockA, word), kFieldPrimitive)};
    float_fields(f, offsetof(MeshColourBlockA, colour), {"colour_r", "colour_g", "colour_b", "colour_a", "alpha_base",
                                                         "alpha_view", "rim_r", "rim_g", "rim_b"});
    float_fields(f, offsetof(MeshColourBlockA, rim_power),
                 {"rim_power", "rim_colour_scale", "rim_alpha_scale", "light_r", "light_g", "light_b"});
    float_fields(f, offsetof(MeshColourBlockA, specular_power),
                 {"specular_power", "specular", "specular_alpha", "back_r", "back_g", "back_b"});
    float_fields(f, offsetof(MeshColourBlockA, light_power),
                 {"light_power", "light_scale", "back_alpha", "light0_x", "light0_y", "light0_z", "light1_x",
                  "light1_y", "light1_z"});
    return build<MeshColourBlockA>(b, "FieldColourBlockA", std::move(f),
                                   [](void* a) { if (a) new (a) MeshColourBlockA{}; });
  }();
  return d;
}

// One run of ten floats starting at colour, the last of them, fade_length, 36 bytes in. Members
// between colour and the end of the run cannot be moved without changing this list too.
TypeDescriptor* colour_block_b_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {field("word", u32(), offsetof(MeshColourBlockB, word), kFieldPrimitive)};
    float_fields(f, offsetof(MeshColourBlockB, colour),
                 {"colour_r", "colour_g", "colour_b", "colour_a", "line_rim", "line_brightness", "ribbon_width",
                  "width_spread", "fade_start", "fade_length"});
    return build<MeshColourBlockB>(b, "FieldColourBlockB", std::move(f),
                                   [](void* a) { if (a) new (a) MeshColourBlockB{}; });
  }();
  return d;
}

// A single run of twenty floats from min_colour, which puts pulse_amplitude 76 bytes after it. It
// passes over several members of NodeStyle, so their order there and the order of the names here
// must change together.
TypeDescriptor* node_style_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {field("word", u32(), offsetof(NodeStyle, word), kFieldPrimitive)};
    float_fields(f, offsetof(NodeStyle, min_colour),
                 {"min_r", "min_g", "min_b", "min_a", "rim_power", "rim_scale", "heat_size",
                  "node_brightness_spread", "kind0_size", "kind0_brightness", "kind0_size_spread",
                  "kind0_brightness_spread", "kind1_size", "kind1_brightness", "kind1_size_spread",
                  "kind1_brightness_spread", "phase_rate", "fade_start", "fade_length", "pulse_amplitude"});
    return build<NodeStyle>(b, "FieldNodeStyle", std::move(f), [](void* a) { if (a) new (a) NodeStyle{}; });
  }();
  return d;
}

// The three styles are linked by handle, not embedded. A caller of field_render_block_get
// therefore still has to resolve the style it wants and allow for a link that does not resolve.
TypeDescriptor* render_block_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<FieldRenderBlock>(
      b, "FieldRenderBlock",
      {field("colour_a", colour_block_a_descriptor(), offsetof(FieldRenderBlock, colour_a), kFieldHandle),
       field("colour_b", colour_block_b_descriptor(), offsetof(FieldRenderBlock, colour_b), kFieldHandle),
       field("node_style", node_style_descriptor(), offsetof(FieldRenderBlock, node_style), kFieldHandle)},
      [](void* a) { if (a) new (a) FieldRenderBlock{}; });
  return d;
}

}  // namespace

// Gives scalar members their own offset instead of using float_fields, so reordering the struct
// needs no change here; only the components of a colour or vector are assumed to be adjacent.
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
    // Goes by component, so the fields are listed as link_red, cell_red, shading_x, link_green and
    // so on. Their place in memory comes from the offset alone: link_green is 4 bytes into
    // link_colour wherever it stands in the list.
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

// Thirteen floats run from offset to floor, which is 48 bytes in. The byte flag tint_enabled ends
// that run, since float_fields can describe only 4-byte floats, and tint starts a new one from its
// own offset, past any padding after the flag.
TypeDescriptor* grid_wave_def_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f;
    float_fields(f, offsetof(GridWaveDef, offset),
                 {"offset_x", "offset_y", "offset_z", "push_amplitude", "jitter_scale", "speed", "lifetime",
                  "push_width", "push_power", "falloff_width", "falloff_power", "time_power", "floor"});
    f.push_back(field("tint_enabled", u8(), offsetof(GridWaveDef, tint_enabled), kFieldPrimitive));
    float_fields(f, offsetof(GridWaveDef, tint), {"tint_r", "tint_g", "tint_b", "tint_a"});
    f.push_back(field("mode", s32(), offsetof(GridWaveDef, mode), kFieldPrimitive));
    f.push_back(field("use_field_position", u8(), offsetof(GridWaveDef, use_field_position), kFieldPrimitive));
    return build<GridWaveDef>(b, "GridWaveDef", std::move(f), [](void* a) { if (a) new (a) GridWaveDef{}; });
  }();
  return d;
}

// The hook entry is what ties the loading of this type to default_falloff_set_bind. The lists are
// arrays of the same wave record type that kind definitions use, whereas each override is a single
// handle.
TypeDescriptor* default_falloff_set_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<DefaultFalloffSet>(
      b, "DefaultFalloffSet",
      {hook_field(default_falloff_set_bind),
       field("first_list", grid_wave_def_descriptor(), offsetof(DefaultFalloffSet, first_list), kFieldHandle, 1),
       field("second_list", grid_wave_def_descriptor(), offsetof(DefaultFalloffSet, second_list), kFieldHandle, 1),
       field("first_override", grid_wave_def_descriptor(), offsetof(DefaultFalloffSet, first_override),
             kFieldHandle),
       field("second_override", grid_wave_def_descriptor(), offsetof(DefaultFalloffSet, second_override),
             kFieldHandle)},
      [](void* a) { if (a) new (a) DefaultFalloffSet{}; });
  return d;
}

namespace {

// Two runs of floats, one from width and one from centre, so the vector's place does not depend on
// the length of the first run.
TypeDescriptor* overlay_params_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {field("word", primitive_descriptor(kCodeU32), offsetof(SceneOverlayParams, word),
                                      kFieldPrimitive)};
    float_fields(f, offsetof(SceneOverlayParams, width),
                 {"width", "height", "quad_value0", "quad_value1", "quad_value2", "quad_value3"});
    float_fields(f, offsetof(SceneOverlayParams, centre), {"centre_x", "centre_y", "centre_z"});
    return build<SceneOverlayParams>(b, "SceneOverlayParams", std::move(f),
                                     [](void* a) { if (a) new (a) SceneOverlayParams{}; });
  }();
  return d;
}

}  // namespace

// All four fields are text. Prop items refer to this record by handle, so several items can share
// one definition.
TypeDescriptor* prop_item_def_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<PropItemDef>(
      b, "PropItemDef",
      {field("resource_name", primitive_descriptor(kCodeText), offsetof(PropItemDef, resource_name), kFieldPrimitive),
       field("resource_file", primitive_descriptor(kCodeText), offsetof(PropItemDef, resource_file), kFieldPrimitive),
       field("first_texture", primitive_descriptor(kCodeText), offsetof(PropItemDef, first_texture), kFieldPrimitive),
       field("second_texture", primitive_descriptor(kCodeText), offsetof(PropItemDef, second_texture),
             kFieldPrimitive)},
      [](void* a) { if (a) new (a) PropItemDef{}; });
  return d;
}

namespace {

// Fourteen floats follow from position without a break: place, angles, scale, colour and last
// parameter, 52 bytes in. The definition link is a handle and lies outside the run.
TypeDescriptor* prop_item_descriptor() {
  static Built b;
  static TypeDescriptor* d = [] {
    std::vector<TypeField> f = {
        field("word", primitive_descriptor(kCodeU32), offsetof(PropItem, word), kFieldPrimitive),
        field("def", prop_item_def_descriptor(), offsetof(PropItem, def), kFieldHandle)};
    float_fields(f, offsetof(PropItem, position),
                 {"x", "y", "z", "angle_x", "angle_y", "angle_z", "scale_x", "scale_y", "scale_z", "red", "green",
                  "blue", "alpha", "parameter"});
    return build<PropItem>(b, "PropItem", std::move(f), [](void* a) { if (a) new (a) PropItem{}; });
  }();
  return d;
}

// The data name and the member name differ for the overlay, which is stored in quad_style. The
// member props holds two DataArrays side by side, so props1 starts one DataArray after props0; the
// items are stored in place, unlike the records reached by handle.
TypeDescriptor* render_record_descriptor() {
  static Built b;
  static TypeDescriptor* d = build<FieldRenderRecord>(
      b, "FieldRenderRecord",
      // A record: a menu item's named link may name a scene definition.
      {base_field(record_root()),
       field("word", primitive_descriptor(kCodeU32), offsetof(FieldRenderRecord, word), kFieldPrimitive),
       field("block", render_block_descriptor(), offsetof(FieldRenderRecord, block), kFieldHandle),
       field("field_mesh_style", field_mesh_style_descriptor(), offsetof(FieldRenderRecord, field_mesh_style),
             kFieldHandle),
       field("overlay", overlay_params_descriptor(), offsetof(FieldRenderRecord, quad_style), kFieldHandle),
       field("props0", prop_item_descriptor(), offsetof(FieldRenderRecord, props), kFieldStruct, 1),
       field("props1", prop_item_descriptor(), offsetof(FieldRenderRecord, props) + sizeof(DataArray), kFieldStruct,
             1)},
      [](void* a) { if (a) new (a) FieldRenderRecord{}; });
  return d;
}

// The elements are pointers to definitions, in line with the records member, so a lookup returns
// the definition itself. The hook runs kind_def_table_bind when a tree with this type is loaded.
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

// The index is a fixed position that other code relies on, such as the bind hook asking for the
// table. An index outside 0 to 23 gives null; every other one gives a descriptor, which is built
// now if this is the first request for it.
TypeDescriptor* kind_statics(int index) {
  if (index < 0 || index >= kKindStaticCount) return nullptr;
  switch (index) {
    case 0: return start_point_descriptor();
    case 1: return definition_descriptor();
    case 2: return kind_data_descriptor();
    case 3: return render_block_descriptor();
    case kFieldRenderRecordStatic: return render_record_descriptor();
    case sk::kKindTableStatic: return table_descriptor();
    // Index 5 gives kind 1 and index 22 gives kind 18. A new static type placed before these
    // entries would need the 4 changed as well.
    default: return kind_definition_type(index - 4);  // entries 5 to 22: kinds 1 to 18
  }
}

void kind_statics_register() {
  if (kind_statics_registered) return;
  // Marked before the loop, so a call made while registration is still running returns at once and
  // adds nothing twice.
  kind_statics_registered = 1;
  for (int i = 0; i < kKindStaticCount; ++i) global_table_add(kind_statics(i));
}

// Separate from the flag of the kind statics, so that either group can be registered without
// marking the other as done.
uint8_t field_render_types_registered = 0;

// Adds nine types, the number kFieldRenderTypeCount states, so both must change together. Some of
// them were already built as dependencies of the kind statics; the same pointers are handed over
// here.
void field_render_types_register() {
  if (field_render_types_registered) return;
  field_render_types_registered = 1;
  global_table_add(field_mesh_style_descriptor());
  global_table_add(colour_block_a_descriptor());
  global_table_add(colour_block_b_descriptor());
  global_table_add(node_style_descriptor());
  global_table_add(grid_wave_def_descriptor());
  global_table_add(default_falloff_set_descriptor());
  global_table_add(overlay_params_descriptor());
  global_table_add(prop_item_def_descriptor());
  global_table_add(prop_item_descriptor());
}

// Reads the compiled member at the time of the call, so the result should be asked for when needed
// and not stored early. The shape factory uses it to check start point lists.
const SchemaType* kind_start_point_type() { return start_point_descriptor()->compiled; }

}  // namespace vantor

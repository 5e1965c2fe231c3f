// The loaded kind definition table and its lookup by name, the callback that
// binds the table when data is loaded, the shapes' record types registered
// with the data layer, and the current field's render block.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "render/resources/scene_params.h"

namespace vantor {

// The table block: count pointers to definitions, as the loader fills a
// loaded pointer array.
struct KindDefinitionTable {
  KindDefinition* const* records = nullptr;
  int32_t count = 0;
};

// The program-wide handle of the loaded table; bound by kind_def_table_bind.
extern DataHandle kind_def_table;

// The table while its handle resolves, else null.
const KindDefinitionTable* kind_def_table_get();
// The first record whose name equals the text byte for byte; null for none,
// a null table or a count of 0 or less.
const KindDefinition* kind_def_table_search(const KindDefinitionTable* table, const char* name);
// kind_def_table_search over the loaded table; null while none is loaded.
const KindDefinition* kind_def_find(const char* name);
// The data-load callback of the table's record type: a loaded tree (status
// 0) binds the handle to its table; other statuses leave the handle alone.
void kind_def_table_bind(uint32_t status, DataBlock* tree, void* record, void* context);

// The data-load callback of the default falloff set's record type: a loaded
// tree (status 0) binds default_falloff_set_handle to its set.
void default_falloff_set_bind(uint32_t status, DataBlock* tree, void* record, void* context);

// The shapes' static record types, in their fixed order: the start point,
// the definition, a definition's linked data, the field render block and
// record, the definition types of kinds 1 to 18, and last the table.
inline constexpr int kKindStaticCount = 24;
inline constexpr int kFieldRenderRecordStatic = 4;
TypeDescriptor* kind_statics(int index);
extern uint8_t kind_statics_registered;
// Hands the 24 static types to the type registry, entry 0 first, once; run
// by the registration of the game's static objects.
void kind_statics_register();
// The record types a field's render record reaches (its mesh style, the
// render block's three style blocks, the grid wave definition, the default
// falloff set, the overlay and the props), once; run right after it.
extern uint8_t field_render_types_registered;
void field_render_types_register();
inline constexpr int kFieldRenderTypeCount = 9;
// The compiled start-point type, while a schema is compiled.
const SchemaType* kind_start_point_type();

// The render block of a field (FieldRenderBlock, read by the render passes)
// is declared with the shape base.
// The current field's render block: the shared parameter block's render
// record (FieldRenderRecord, render/resources/scene_params.h), or the scene's
// override record (field_render_override) when one is set, and its block,
// each handle resolved; null at any stale link.
const FieldRenderBlock* field_render_block_get();
// The descriptor of the field mesh's style record, which a render record
// names; registered with the kind statics.
TypeDescriptor* field_mesh_style_descriptor();
// The grid waves' definition record and the default falloff set.
TypeDescriptor* grid_wave_def_descriptor();
TypeDescriptor* default_falloff_set_descriptor();
// A prop's definition record (PropItemDef), which scene props and the kinds'
// fixed scenery name.
TypeDescriptor* prop_item_def_descriptor();

}  // namespace vantor

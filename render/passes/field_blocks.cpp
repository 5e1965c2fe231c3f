/*
 * Finds the play field's style blocks and default falloff set by resolving their handles afresh on
 * every call, so nothing is cached and callers must expect null.
 */
#include "render/passes/field_blocks.h"

namespace vantor {

DataHandle default_falloff_set_handle;

namespace {
KindDefRecordGetter g_record_getter = nullptr;

// The member pointer picks the handle, but the cast is unchecked: each caller must pair Block with
// the handle that really names such a block.
template <typename Block>
const Block* resolve(const DataHandle FieldRenderBlock::*handle) {
  const FieldRenderBlock* record = kind_def_record_get();
  return record ? static_cast<const Block*>(data_handle_resolve(record->*handle)) : nullptr;
}
}  // namespace

void kind_def_record_hook_set(KindDefRecordGetter getter) { g_record_getter = getter; }

const FieldRenderBlock* kind_def_record_get() { return g_record_getter ? g_record_getter() : nullptr; }

const MeshColourBlockA* mesh_colour_block_a() { return resolve<MeshColourBlockA>(&FieldRenderBlock::colour_a); }
const MeshColourBlockB* mesh_colour_block_b() { return resolve<MeshColourBlockB>(&FieldRenderBlock::colour_b); }
const NodeStyle* mesh_node_style_block() { return resolve<NodeStyle>(&FieldRenderBlock::node_style); }

const DefaultFalloffSet* default_falloff_set_get() {
  return static_cast<const DefaultFalloffSet*>(data_handle_resolve(default_falloff_set_handle));
}

}  // namespace vantor

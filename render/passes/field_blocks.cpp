#include "render/passes/field_blocks.h"

#include "data/formats/data_arena.h"

namespace vantor {

namespace {
KindDefRecordGetter g_record_getter = nullptr;

const MeshColourBlock* resolve(const DataHandle FieldRenderBlock::*handle) {
  const FieldRenderBlock* record = kind_def_record_get();
  return record ? static_cast<const MeshColourBlock*>(data_handle_resolve(record->*handle)) : nullptr;
}
}  // namespace

void kind_def_record_hook_set(KindDefRecordGetter getter) { g_record_getter = getter; }

const FieldRenderBlock* kind_def_record_get() { return g_record_getter ? g_record_getter() : nullptr; }

const MeshColourBlock* mesh_colour_block_a() { return resolve(&FieldRenderBlock::colour_a); }
const MeshColourBlock* mesh_colour_block_b() { return resolve(&FieldRenderBlock::colour_b); }

}  // namespace vantor

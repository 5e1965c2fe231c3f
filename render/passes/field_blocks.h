// The play field's shape-definition record and the colour blocks its first
// two handles name. The record comes from the shapes, which install their
// resolver at start-up.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

// A colour block: a word, then the colour's four floats.
struct MeshColourBlock {
  uint32_t word = 0;
  float colour[4] = {};
};

using KindDefRecordGetter = const FieldRenderBlock* (*)();
// Null restores the default, which has no record.
void kind_def_record_hook_set(KindDefRecordGetter getter);
// The current field's record, or null when any handle on the way is stale.
const FieldRenderBlock* kind_def_record_get();

// Colour block A and B: the record's first and second handle resolved; null
// without a record or at a stale handle.
const MeshColourBlock* mesh_colour_block_a();
const MeshColourBlock* mesh_colour_block_b();

}  // namespace vantor

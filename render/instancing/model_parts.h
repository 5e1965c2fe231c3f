// Registration of a model's parts for instanced drawing: the kind's name
// chooses how many instances one batch takes, how many batches are made at
// once and the blend mode of the faces; every part gets its key, its
// instance set and, once, its instanced mesh.
#pragma once

#include <cstdint>

#include "core/bases/object_definition.h"

namespace vantor {

namespace instancing_constants {
struct KindBatchRow;
}

// The row of the kind's name (compared exactly, first match), else the
// default row.
const instancing_constants::KindBatchRow& model_parts_kind_row(const char* kind_name);

// The kind definition is any record whose first field points to the kind's
// name. Nothing happens when either argument is null.
void instanced_part_register(ObjectDefinition* model, const void* kind_definition);

}  // namespace vantor

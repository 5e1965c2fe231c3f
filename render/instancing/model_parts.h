// Registration of a model's parts for instanced drawing: every part gets the
// key its instances are batched under.
#pragma once

#include "core/object_definition.h"

namespace vantor {

// The kind definition is any record whose first field points to the kind's
// name. Nothing happens when either argument is null.
void model_parts_register(ObjectDefinition* model, const void* kind_definition);

}  // namespace vantor

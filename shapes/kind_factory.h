// The shape-kind factory: a play-field object from a kind definition.
#pragma once

#include "core/bases/shaped_kind.h"

namespace vantor {

// Makes the class the definition's kind word selects (1 to 18 their kind
// classes, any other word the default rectangle) with the mesh spacing, then
// fills the base fields that come from the definition: the start points (the
// alternative list in a single-record play when it has any), the vector, the
// value, the resolved data and the definition itself. Null when the
// allocation fails or there is no definition; the caller owns the result.
ShapedKind* create_kind(const KindDefinition* definition, float spacing);

}  // namespace vantor

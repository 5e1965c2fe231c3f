// Type lookups by name that are made many times a frame, kept per thread.
#pragma once

#include <cstdint>

#include "data/formats/schema.h"

namespace vantor {

// Changes with every schema allocated or freed: what was found in a schema
// stays valid while this stays the same and the schema pointer is the same.
uint32_t schema_epoch();

// schema_type_find_by_name through the per-thread slots that
// data_handle_resolve_typed looks its types up in.
const SchemaType* schema_type_find_by_name_cached(const Schema* schema, const char* name);

}  // namespace vantor

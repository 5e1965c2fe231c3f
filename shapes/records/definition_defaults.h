// The defaults the loader's construct operations write into the shapes'
// records before a file's values are stored: the definition (the base type
// leaves the kind word as the memory held it, each kind's type writes its
// word) and a definition's linked data record. Each takes one record's
// address, writes only the fields that have a default and returns the
// address; a null address writes nothing.
#pragma once

#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "data/formats/schema.h"

namespace vantor {

// A definition's linked data record.
struct ShapeHandleRecord {
  uint32_t words[2];
  DataHandle handle;
  uint32_t values[4];
  DataHandle handles[2];
};

// Every name text at default_name_text, the start lists and the vector
// cleared, the data handle the null handle.
void* kind_def_construct(void* record);
// The same, then the kind word.
template <uint32_t Kind>
void* kind_def_construct_kind(void* record) {
  if (kind_def_construct(record)) static_cast<KindDefinition*>(record)->kind = Kind;
  return record;
}
// The construct of kind 0 to 18 as the loader calls it (null for others).
ValueFunc kind_def_construct_value(uint32_t kind);
// Every word 0 and every handle the null handle.
void* shape_handle_record_construct(void* record);

}  // namespace vantor

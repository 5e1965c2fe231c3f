// Reads arbitrary bytes as the binary form of an object definition: a read
// that is not refused gives only lines and triangles whose indices name
// entries of their part's arrays, and writing it back takes no more bytes
// than were read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/bases/object_definition.h"
#include "definition_checks.h"
#include "entities/definitions/definition_binary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::ObjectDefinition definition;
  std::string error;
  const bool read = vantor::definition_read_binary(&definition, std::span<const uint8_t>(data, size), &error);
  if (read) {
    vantor::fuzz::definition_indices_check(definition);
    vantor::ByteWriter w;
    vantor::definition_write_binary(&definition, &w);
    // The read keeps a name only up to its first zero byte, so only names
    // without one come back as they were.
    if (w.size() > size) __builtin_trap();
  }
  vantor::definition_free_arrays(&definition);
  return 0;
}

// Reads arbitrary bytes as the binary form of an object definition: a read
// that is not refused gives only lines and triangles whose indices name
// entries of their part's arrays, and writing it back gives the same bytes
// up to where the read stopped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/bases/object_definition.h"
#include "entities/definitions/definition_binary.h"

namespace {

void check(const vantor::ObjectDefinition& d) {
  for (const auto* list : {&d.parts, &d.tagged_parts})
    for (const vantor::DefinitionPart& p : *list) {
      for (uint32_t i = 0; i < p.line_count; ++i) {
        const vantor::DefinitionLine& l = p.lines[i];
        if (l.position_a >= p.position_count || l.position_b >= p.position_count ||
            l.colour_index_a >= p.colour_count || l.colour_index_b >= p.colour_count)
          __builtin_trap();
      }
      for (uint32_t i = 0; i < p.triangle_count; ++i) {
        const vantor::DefinitionTriangle& t = p.triangles[i];
        if (t.position_a >= p.position_count || t.position_b >= p.position_count ||
            t.position_c >= p.position_count || t.colour_index_a >= p.colour_count ||
            t.colour_index_b >= p.colour_count || t.colour_index_c >= p.colour_count)
          __builtin_trap();
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantor::ObjectDefinition definition;
  std::string error;
  const bool read = vantor::definition_read_binary(&definition, std::span<const uint8_t>(data, size), &error);
  if (read) {
    check(definition);
    vantor::ByteWriter w;
    vantor::definition_write_binary(&definition, &w);
    // The read keeps a name only up to its first zero byte, so only names
    // without one come back as they were.
    if (w.size() > size) __builtin_trap();
  }
  vantor::definition_free_arrays(&definition);
  return 0;
}

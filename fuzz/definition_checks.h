// The check the definition readers' fuzz targets share: every line and
// triangle of a definition names entries of its part's arrays.
#pragma once

#include <cstdint>

#include "core/bases/object_definition.h"

namespace vantor::fuzz {

inline void definition_indices_check(const ObjectDefinition& d) {
  for (const auto* list : {&d.parts, &d.tagged_parts})
    for (const DefinitionPart& p : *list) {
      for (uint32_t i = 0; i < p.line_count; ++i) {
        const DefinitionLine& l = p.lines[i];
        if (l.position_a >= p.position_count || l.position_b >= p.position_count ||
            l.colour_index_a >= p.colour_count || l.colour_index_b >= p.colour_count)
          __builtin_trap();
      }
      for (uint32_t i = 0; i < p.triangle_count; ++i) {
        const DefinitionTriangle& t = p.triangles[i];
        if (t.position_a >= p.position_count || t.position_b >= p.position_count ||
            t.position_c >= p.position_count || t.colour_index_a >= p.colour_count ||
            t.colour_index_b >= p.colour_count || t.colour_index_c >= p.colour_count)
          __builtin_trap();
      }
    }
}

}  // namespace vantor::fuzz

// Reads arbitrary bytes as an object definition document, without and with
// a kind record that keeps parts as its own: every line and triangle index
// names an entry of its part's arrays.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/bases/object_definition.h"
#include "entities/definitions/definition_load.h"
#include "entities/world/kind_params.h"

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
            t.position_c >= p.position_count || t.colour_index_c >= p.colour_count)
          __builtin_trap();
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const float line[4] = {1, 1, 1, 1}, triangle[4] = {1, 1, 1, 0.5f};
  const char* names[2] = {"a", "hull"};
  vantor::PartGroup group{vantor::DataArray{names, 2}, vantor::DataArray{}};
  vantor::PartSetting setting{"b", {0, 0, 1}, 1, 0, {1, 1, 1, 1}, 0, {1, 1, 1, 1}};
  vantor::KindParamRecord kind{};
  kind.part_settings = vantor::DataArray{&setting, 1};
  kind.part_groups = vantor::DataArray{&group, 1};
  for (const vantor::KindParamRecord* k : {static_cast<const vantor::KindParamRecord*>(nullptr),
                                            static_cast<const vantor::KindParamRecord*>(&kind)}) {
    vantor::ObjectDefinition definition;
    vantor::DefinitionAlpha alpha;
    vantor::definition_read_document(&definition, &alpha, text.c_str(), "fuzz", k, line, triangle);
    check(definition);
    for (size_t i = 1; i < alpha.alpha_values.size(); ++i)
      if (alpha.alpha_values[i] == alpha.alpha_values[i] && !(alpha.alpha_values[i - 1] < alpha.alpha_values[i]))
        __builtin_trap();
    vantor::definition_free_arrays(&definition);
  }
  return 0;
}

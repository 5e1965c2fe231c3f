// Reads arbitrary bytes as an object definition document, without and with
// a kind record that keeps parts as its own: every line and triangle index
// names an entry of its part's arrays.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/bases/object_definition.h"
#include "definition_checks.h"
#include "entities/definitions/definition_load.h"
#include "entities/world/kind_params.h"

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
    vantor::fuzz::definition_indices_check(definition);
    for (size_t i = 1; i < alpha.alpha_values.size(); ++i)
      if (alpha.alpha_values[i] == alpha.alpha_values[i] && !(alpha.alpha_values[i - 1] < alpha.alpha_values[i]))
        __builtin_trap();
    vantor::definition_free_arrays(&definition);
  }
  return 0;
}

// The sample model's definition as the loader reads its document, its kind
// record owning both parts: for the tests and benchmarks that draw it
// without a game data root.
#pragma once

#include <string>

#include "core/bases/object_definition.h"
#include "entities/definitions/definition_load.h"
#include "entities/world/kind_params.h"
#include "tools/sample_level.h"

namespace vantor::tools {

struct SampleModelDefinition {
  SampleModelDefinition() {
    const char* names[2] = {kSampleModelParts[0], kSampleModelParts[1]};
    PartGroup group{DataArray{names, 2}, DataArray{}};
    KindParamRecord kind{};
    kind.part_groups = DataArray{&group, 1};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    DefinitionAlpha alpha;
    const std::string text = sample_model_document();
    definition_read_document(&definition, &alpha, text.c_str(), kSampleModelName, &kind, white, white);
  }
  ~SampleModelDefinition() { definition_free_arrays(&definition); }
  SampleModelDefinition(const SampleModelDefinition&) = delete;
  SampleModelDefinition& operator=(const SampleModelDefinition&) = delete;
  ObjectDefinition definition;
};

}  // namespace vantor::tools

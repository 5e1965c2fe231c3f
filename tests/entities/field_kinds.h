// One play field of every kind: the sample definitions' fields and the scene
// sphere, for tests that hold a rule for every field kind.
#pragma once

#include <memory>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "shapes/kinds/shaped_kind_icosphere.h"
#include "tools/sample_fields.h"

namespace vantor::test {

struct FieldKinds {
  struct Deleter {
    void operator()(ShapedKind* s) const { kind_base_delete(s, 1); }
  };
  FieldKinds() {
    const auto& samples = tools::sample_field_definitions();
    definitions.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      KindDefinition& d = definitions[i];
      d.kind = samples[i].kind;
      d.scale = samples[i].scale;
      for (size_t k = 0; k < samples[i].values.size() && k < size_t(kKindValueCount); ++k)
        d.kind_values[k] = samples[i].values[k];
      fields.emplace_back(create_kind(&d, 1.0f));
    }
    fields.emplace_back(mesh_shape_construct(2, 12.0f));
  }
  std::vector<KindDefinition> definitions;  // the fields point at them
  std::vector<std::unique_ptr<ShapedKind, Deleter>> fields;
};

}  // namespace vantor::test

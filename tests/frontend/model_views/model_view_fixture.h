// Model views on the recording device with a GPU heap and frame ring (their
// buffers take frame memory at every lock): the sample model (a cube and a
// pyramid, read from its document as its kind record owns both parts) in a
// definition cache of the test's own under its definition name, the
// built-in programs and the constant registers; every view a test lists and
// every pooled target go at its end.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../render/api_fixture.h"
#include "core/objects/hashes.h"
#include "entities/definitions/definition_cache.h"
#include "entities/definitions/definition_load.h"
#include "entities/world/kind_params.h"
#include "frontend/model_views/model_view.h"
#include "frontend/model_views/offscreen.h"
#include "platform/system/service_registry.h"
#include "render/device/render_init.h"
#include "render/shaders/built_in_shaders.h"
#include "tools/sample_level.h"

namespace vantor::testing {

// The sample model's definition, as the loader reads it.
struct SampleModel {
  SampleModel() {
    const char* names[2] = {tools::kSampleModelParts[0], tools::kSampleModelParts[1]};
    PartGroup group{DataArray{names, 2}, DataArray{}};
    KindParamRecord kind{};
    kind.part_groups = DataArray{&group, 1};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    DefinitionAlpha alpha;
    const std::string text = tools::sample_model_document();
    definition_read_document(&definition, &alpha, text.c_str(), tools::kSampleModelName, &kind, white, white);
  }
  ~SampleModel() { definition_free_arrays(&definition); }
  ObjectDefinition definition;
};

class ModelViewTest : public ApiTest {
 protected:
  void SetUp() override {
    shader_constants_register_all();
    built_in_shaders_create();
    if (!service_registry) service_registry_create();
    definition_cache_create(&cache_);
    service_registry->slots[definition_cache_slot] = &cache_;
    auto* record = new DefinitionCacheRecord;
    std::strcpy(record->name, tools::kSampleModelDefinition);
    record->object = &model_.definition;
    cache_.records[string_hash31(tools::kSampleModelDefinition)] = record;
  }
  void TearDown() override {
    model_view_list_release(&list_);
    model_view_list_release(&list_2_);
    render_target_pool_clear(&render_target_pool);
    definition_cache_destroy(&cache_);
    service_registry->slots[definition_cache_slot] = nullptr;
  }

  ModelView* sample_view(ModelViewList* list = nullptr, uint8_t upright = 1) {
    return model_view_create(list != nullptr ? list : &list_, tools::kSampleModelDefinition, upright);
  }
  const ObjectDefinition& sample() const { return model_.definition; }

  ModelViewList list_;
  ModelViewList list_2_;

 private:
  SampleModel model_;
  DefinitionCache cache_;
};

}  // namespace vantor::testing

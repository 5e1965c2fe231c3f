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
#include "frontend/model_views/model_view.h"
#include "frontend/model_views/offscreen.h"
#include "platform/system/service_registry.h"
#include "render/device/render_init.h"
#include "render/shaders/built_in_shaders.h"
#include "tools/sample_level.h"
#include "tools/sample_model_read.h"

namespace vantor::testing {

class ModelViewTest : public ApiTest {
 protected:
  void SetUp() override {
    shader_constants_register_all();
    built_in_shader_set().create();
    if (!service_registry) service_registry_create();
    definition_cache_create(&cache_);
    service_registry->slots[menu_service_slot] = &cache_;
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
    service_registry->slots[menu_service_slot] = nullptr;
  }

  ModelView* sample_view(ModelViewList* list = nullptr, uint8_t upright = 1) {
    return model_view_create(list != nullptr ? list : &list_, tools::kSampleModelDefinition, upright);
  }
  const ObjectDefinition& sample() const { return model_.definition; }

  ModelViewList list_;
  ModelViewList list_2_;

 private:
  tools::SampleModelDefinition model_;
  DefinitionCache cache_;
};

}  // namespace vantor::testing

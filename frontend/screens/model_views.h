// The front end's model views: 3-D models shown inside the UI, one instance
// per model view element, drawn by layer from the UI render pass. The set
// keeps the instances it is given; drawing them comes with the models.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct ModelViewInstance {
  std::string model;
  Mat44 world;
  uint8_t visible = 0;
  int32_t layer = 0;
  uint8_t flag = 0;
};

struct ModelViewSet {
  std::vector<std::unique_ptr<ModelViewInstance>> instances;
};

ModelViewSet* model_view_set_get();
// A new instance of the named model, kept by the set.
ModelViewInstance* model_view_set_add(ModelViewSet* set, const char* model, uint8_t flag);
// Forgets and frees the instance; false when the set does not hold it.
bool model_view_set_remove(ModelViewSet* set, ModelViewInstance* instance);
// Draws every instance of the set whose layer is the given one.
void model_view_set_draw_layer(ModelViewSet* set, int32_t layer);

}  // namespace vantor

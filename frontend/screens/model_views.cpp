/*
 * Keeps the front end's model view instances in one shared set; callers add an instance, hold its
 * raw pointer and hand that same pointer back to remove it.
 */
#include "frontend/screens/model_views.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace vantor {

ModelViewSet* model_view_set_get() {
  static ModelViewSet set;
  return &set;
}

ModelViewInstance* model_view_set_add(ModelViewSet* set, const char* model, uint8_t flag) {
  auto instance = std::make_unique<ModelViewInstance>();
  instance->model = model != nullptr ? model : "";
  mat44_identity(&instance->world);
  instance->flag = flag;
  set->instances.push_back(std::move(instance));
  // Each instance has its own heap block, so this pointer stays valid while the vector grows.
  return set->instances.back().get();
}

bool model_view_set_remove(ModelViewSet* set, ModelViewInstance* instance) {
  auto& v = set->instances;
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == instance; });
  if (it == v.end()) {
    spdlog::error("front end: a model view instance the set does not hold was removed");
    return false;
  }
  // Erasing destroys the instance, so the caller's pointer dangles from here on.
  v.erase(it);
  return true;
}

// The instances draw nothing until their models can be drawn.
void model_view_set_draw_layer(ModelViewSet*, int32_t) {}

}  // namespace vantor

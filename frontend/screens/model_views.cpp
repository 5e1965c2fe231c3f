#include "frontend/screens/model_views.h"

namespace vantor {

ModelViewSet* model_view_set_get() {
  static ModelViewSet set;
  return &set;
}

void model_view_set_draw_layer(ModelViewSet*, int32_t) {}

}  // namespace vantor

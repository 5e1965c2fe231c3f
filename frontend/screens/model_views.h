// The front end's model views: 3-D models shown inside the UI, drawn by
// layer from the UI render pass.
#pragma once

#include <cstdint>

namespace vantor {

struct ModelViewSet {};

// The front end's set; it holds no instance until the menu screens add them.
ModelViewSet* model_view_set_get();
// Draws every instance of the set whose layer is the given one.
void model_view_set_draw_layer(ModelViewSet* set, int32_t layer);

}  // namespace vantor

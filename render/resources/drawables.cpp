#include "render/resources/drawables.h"

namespace vantor {

const void* drawable_resource_get(const RenderObject* drawable) {
  return drawable->override_resource ? drawable->override_resource : drawable->resource;
}

void drawable_set_colour(RenderObject* drawable, const float colour[4]) {
  if (!drawable_resource_get(drawable)) return;
  for (int i = 0; i < 4; ++i) drawable->colour[i] = colour[i];
}

void drawable_place(RenderObject* drawable, const Mat44* matrix, float) {
  drawable->matrix = *matrix;
  // The facing byte needs the camera's view direction; until then every
  // placed drawable counts as facing.
  drawable->facing = 1;
}

}  // namespace vantor

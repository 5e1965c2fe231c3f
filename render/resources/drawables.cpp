#include "render/resources/drawables.h"

#include "render/camera/projection.h"
#include "render/resources/constants.h"

namespace vantor {

namespace rc = resource_constants;

const PartDescription* drawable_part_get(const RenderObject* drawable) {
  return drawable->override_part ? drawable->override_part : drawable->part;
}

void drawable_set_matrix(RenderObject* drawable, const Mat44* m) {
  const Mat44& b = camera_world_matrix;
  const float d = m->m[2][0] * b.m[2][0] + (m->m[2][1] * b.m[2][1] + (m->m[2][2] * b.m[2][2] + 0.0f * b.m[2][3]));
  // An unordered comparison culls.
  drawable->culled = rc::kSpriteFacingThreshold > d ? 0 : 1;
  drawable->matrix = *m;
}

void drawable_set_scale(RenderObject* drawable, const float v[4]) {
  const PartDescription* p = drawable_part_get(drawable);
  if (!p) return;
  for (int i = 0; i < 4; ++i) drawable->size[i] = v[i] * rc::kSpriteScaleFactor;
  drawable->half_width = drawable->size[0] * p->scale[0];
  drawable->half_height = drawable->size[1] * p->scale[1];
}

}  // namespace vantor

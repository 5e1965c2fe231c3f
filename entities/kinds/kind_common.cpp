#include "entities/kinds/kind_common.h"

#include "entities/kinds/constants.h"

namespace vantor {

void entity_reflect_motion(WorldObject* object, const Vec4* n) {
  Vec4& v = object->velocity;
  const float d = v.x * n->x + v.y * n->y + v.z * n->z + v.w * n->w;
  if (!(d < 0.0f)) return;
  const float k = kind_constants::kBounceFactor;
  v.x -= d * (k * n->x);
  v.y -= d * (k * n->y);
  v.z -= d * (k * n->z);
  v.w -= d * (k * n->w);
}

}  // namespace vantor

#include "entities/world/view_facing.h"

#include "entities/world/constants.h"
#include "entities/world/world_object.h"
#include "render/camera/projection.h"

namespace vantor {

void view_facing_test(WorldObject* object) { (void)view_facing_test_at(object, world_constants::kViewFacingThreshold); }

int view_facing_test_at(WorldObject* object, float threshold) {
  const float* c = game_camera_world_matrix.m[2];
  const Vec4& n = object->surface_normal;
  // Summed as w, x, z, y; the w term adds nothing but a NaN.
  float d = 0.0f * c[3];
  d = d + n.x * c[0];
  d = d + n.z * c[2];
  d = d + n.y * c[1];
  object->draw_disabled = threshold > d ? 0 : 1;
  return object->draw_disabled;
}

}  // namespace vantor

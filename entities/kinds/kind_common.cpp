#include "entities/kinds/kind_common.h"

#include "entities/kinds/constants.h"
#include "sound/frontend/sound_triggers.h"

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

void kind_sound_157_at_position(WorldObject* object) { sound_trigger_at(kind_constants::kKindSound157, &object->position); }
void kind_op_empty_a(WorldObject*) {}
void kind_op_empty_b(WorldObject*) {}
void kind_op_empty_c(WorldObject*) {}

}  // namespace vantor

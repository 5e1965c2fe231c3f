/*
 * Moves a special object to a random spot around its owner and marks it as not placed, unless its
 * state pins it.
 */
#include "entities/kinds/action_target.h"

#include "entities/kinds/constants.h"
#include "entities/world/world_object.h"
#include "platform/maths/random.h"

namespace vantor {

void special_object_replace(WorldObject* object, const WorldObject* owner) {
  // WorldObject and SpecialActionTarget are separate bases, so this casts across them at run time;
  // a null or unrelated object gives null and is left alone.
  auto* target = dynamic_cast<SpecialActionTarget*>(object);
  if (!target || !owner || target->special_state == 4) return;
  const float r = kind_constants::kSpecialReplaceRadius;
  RandomMt19937& random = game_random();
  const float x = random_float_scaled(&random, r);
  const float y = random_float_scaled(&random, r);
  const float z = random_float_scaled(&random, r);
  object->position = Vec4{owner->position.x + x, owner->position.y + y, owner->position.z + z, owner->position.w};
  target->special_placed = 0;
}

}  // namespace vantor

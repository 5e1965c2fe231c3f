/*
 * Holds the zone list in a function-local static, built on first use, and answers point queries by
 * a linear walk that ends at the node without an owner.
 */
#include "entities/entity/radius_objects.h"

#include "entities/world/world_object.h"

namespace vantor {

OwningObjectList& script_zone_list() {
  static OwningObjectList list;
  return list;
}

void script_zone_list_clear() { owning_list_clear(&script_zone_list()); }

uint8_t object_find_in_radius(const Vec4* point, float extra_radius) {
  const OwningObjectList& list = script_zone_list();
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
    const WorldObject* o = node->owner;
    const float dx = o->position.x - point->x, dy = o->position.y - point->y, dz = o->position.z - point->z,
                dw = o->position.w - point->w;
    // Compared squared, without a root: radius 3 plus extra 1 reaches 4, and a point exactly 4
    // away misses.
    const float reach = o->radius + extra_radius;
    if (dx * dx + dy * dy + dz * dz + dw * dw < reach * reach) return 1;
  }
  return 0;
}

}  // namespace vantor

/*
 * Builds an entity that carries an item's kind and two numbers, linking its owner before the kind
 * parameters are applied.
 */
#include "entities/kinds/item_object.h"

#include <new>

#include "entities/world/definition_binding.h"

namespace vantor {

ItemObject::ItemObject(const Vec4* position, WorldObject* owner, uint32_t kind, int32_t a, int32_t b)
    : Entity(position, kItemObjectType, kItemObjectDataName), item_kind(kind), number_a(a), number_b(b) {
  owner_link = owner;
  entity_apply_kind_params(this);
}

ItemObject* item_object_init(void* storage, const Vec4* position, WorldObject* owner, uint32_t kind, int32_t a,
                             int32_t b) {
  // The storage must be sized and aligned for an ItemObject.
  return new (storage) ItemObject(position, owner, kind, a, b);
}

}  // namespace vantor

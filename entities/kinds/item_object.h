// The placed item object of a participant's pending item: an entity at the
// place, owned by the participant, that keeps the item's kind word and the
// two selected entries' numbers. What the item does on the field comes with
// the item kinds.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

inline constexpr int32_t kItemObjectType = 90;
inline constexpr char kItemObjectDataName[] = "item_object";

class ItemObject : public Entity {
 public:
  ItemObject(const Vec4* position, WorldObject* owner, uint32_t kind, int32_t number_a, int32_t number_b);

  uint32_t item_kind;
  int32_t number_a;
  int32_t number_b;
};

// item_object_init: constructs the item in the storage; returns it.
ItemObject* item_object_init(void* storage, const Vec4* position, WorldObject* owner, uint32_t kind, int32_t number_a,
                             int32_t number_b);

}  // namespace vantor

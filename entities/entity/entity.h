// What the entity population shares with every object that hits it: the
// hit record, and the 32 x 32 wrap-around grid of 32-unit cells in which
// entities are filed by position. The Entity class itself comes with the
// rest of the entity base.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"

namespace vantor {

// What hit an object, and who is credited with it.
struct HitRecord {
  WorldObject* source = nullptr;  // dealt the hit
  WorldObject* owner = nullptr;   // credited with the kill
  uint32_t kind = 0;              // 0 and 2 give no reward; 0, 2 and 4 no statistics
  uint32_t flags = 0;             // 0x11: the kill plays no effects
};

// A grid cell: a list head (its nodes are the filed objects) and a word
// that stays -1.
struct EntityGridCell {
  ObjectListNode head;
  int32_t tail = -1;
};
// The 1,024 cells, row after row (cell = row * 32 + column); null until the
// step that prepares play allocates them.
extern EntityGridCell* entity_grid;
// Allocates the empty grid once; later calls keep it.
void entity_grid_prepare();
// The cell of a point: x and y truncated toward zero (saturating, NaN as the
// lowest integer), shifted right by five and wrapped to 32.
int32_t entity_grid_cell_of(const Vec4* point);

}  // namespace vantor

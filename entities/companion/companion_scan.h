// The companion's box scan over the entity grid.
#pragma once

#include "entities/companion/companion.h"
#include "entities/entity/entity.h"

namespace vantor {

template <typename Visit>
void companion_box_scan(Companion* companion, const Vec4& centre, float h, uint32_t mask, Visit visit) {
  if (!entity_grid) return;
  // Cells are 32 units wide and the 32 by 32 grid wraps. A centre of 10 with h 20 spans -10 to 30,
  // which gives columns 31 and 0; the loops therefore stop on equality, not on order.
  const int32_t c0 = (grid_truncate(centre.x - h) >> 5) & 31, c1 = (grid_truncate(centre.x + h) >> 5) & 31;
  const int32_t r0 = (grid_truncate(centre.y - h) >> 5) & 31, r1 = (grid_truncate(centre.y + h) >> 5) & 31;
  for (int32_t r = r0;; r = (r + 1) & 31) {
    for (int32_t c = c0;; c = (c + 1) & 31) {
      const ObjectListNode& head = entity_grid[r * 32 + c].head;
      for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
        // A broken cell list ends the whole scan.
        if (!node || !node->owner) return;
        auto* e = static_cast<Entity*>(node->owner);
        // The mask names the flags to leave out, not those to find.
        if ((e->flags & mask) != 0 || e == companion) continue;
        if (!visit(e)) return;
      }
      if (c == c1) break;
    }
    if (r == r1) break;
  }
}

}  // namespace vantor

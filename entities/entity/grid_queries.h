// The deferred grid queries that push overlapping entities apart. A kind
// requests one in its fixed-step update (state below 2: the arguments are
// stored and the state set to 1); the entity worker's walk sets the state to
// 2 and calls again, which runs the query: it changes motion vectors only.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

// Neighbours of the same type number; both move.
void entity_grid_query_job(Entity* entity, float radius, float strength);
// The same type, and any object flagged 0x2, which does not move: the
// entity takes the whole push.
void entity_grid_query_job_solid(Entity* entity, float radius, float strength);
// The same type, and the other object, which does not move.
void entity_grid_query_job_linked(Entity* entity, float radius, float strength, WorldObject* other);

// For the worker's walk: the queries read the cells from a copy taken here
// (nothing moves during the walk) until the copy is dropped; without one
// they walk the cells' lists.
void entity_grid_copy_take();
void entity_grid_copy_drop();

// The widest scan of the copy the same-type queries use: sixteen or eight
// records a step where the processor has the registers for it, else four,
// or one at a time. Each makes the same moves in the same order.
enum class SweepLanes : uint8_t { Widest, Eight, Four, One };
void entity_grid_sweep_lanes_limit(SweepLanes lanes);

// The cells a search square visits, in order: (row, column) pairs from
// (r0, c0) to (r1, c1) row by row, each index counting up modulo 32. The
// walk starts from the column before c0, so when c1 is that column the
// first row is passed over.
template <typename Visit>
void entity_grid_cells_walk(int32_t c0, int32_t c1, int32_t r0, int32_t r1, Visit visit) {
  constexpr int32_t kMask = 31;
  int32_t c = (c0 - 1) & kMask;
  int32_t row = r0;
  for (;;) {
    if (c != c1) {
      c = (c + 1) & kMask;
    } else {
      if (row == r1) return;
      row = (row + 1) & kMask;
      c = c0;
    }
    visit(row, c);
  }
}

}  // namespace vantor

#include "entities/entity/entity.h"

#include <cmath>
#include <limits>

#include "entities/entity/constants.h"

namespace vantor {

namespace ec = entity_constants;

EntityGridCell* entity_grid = nullptr;

namespace {

int32_t truncate_saturating(float f) {
  if (std::isnan(f) || f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
}

}  // namespace

int32_t entity_grid_cell_of(const Vec4* p) {
  const int32_t column = (truncate_saturating(p->x) >> ec::kGridCellShift) & (ec::kGridSide - 1);
  const int32_t row = (truncate_saturating(p->y) >> ec::kGridCellShift) & (ec::kGridSide - 1);
  return row * ec::kGridSide + column;
}

void entity_grid_prepare() {
  if (entity_grid) return;
  // Each cell's head points to itself on construction. The grid stays for
  // the rest of the run.
  entity_grid = new EntityGridCell[ec::kGridCells];
}

}  // namespace vantor

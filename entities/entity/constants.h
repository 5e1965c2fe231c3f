// Read-only values of the entity base.
#pragma once

#include <cstdint>

namespace vantor::entity_constants {

// The 32 x 32 grid of 32-unit cells that files entities by position.
inline constexpr int32_t kGridSide = 32;
inline constexpr int32_t kGridCells = kGridSide * kGridSide;
inline constexpr int32_t kGridCellShift = 5;

}  // namespace vantor::entity_constants

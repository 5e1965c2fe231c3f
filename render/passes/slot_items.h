// The render-pass driver's slot table: 24 rows of four sub-slots, each an
// effect item at a position that the row's pass shows.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"

namespace vantor {

inline constexpr int32_t kSlotRows = 24;
inline constexpr int32_t kSlotsPerRow = 4;

struct SlotItem {
  uint8_t used = 0;
  Vec4 position;
};

struct SlotTable {
  SlotItem rows[kSlotRows][kSlotsPerRow];
};

SlotTable& slot_table();
// The first free sub-slot of the row takes the position; a full row or a
// row outside the table ignores it.
void slot_item_add(int32_t row, const Vec4* position);
// Posts an item of the row at the position (no deferring owner: at once).
void slot_item_post(int32_t row, const Vec4* position, int32_t arg_a, int32_t arg_b);
// Frees every sub-slot.
void slot_table_clear();

}  // namespace vantor

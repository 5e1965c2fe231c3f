/*
 * Keeps one table, built on first use, whose rows fill from the front.
 */
#include "render/passes/slot_items.h"

namespace vantor {

SlotTable& slot_table() {
  static SlotTable table;
  return table;
}

// Adding one position twice takes two entries, as nothing compares positions.
void slot_item_add(int32_t row, const Vec4* position) {
  if (row < 0 || row >= kSlotRows || !position) return;
  for (SlotItem& item : slot_table().rows[row]) {
    if (item.used) continue;
    item.used = 1;
    item.position = *position;
    return;
  }
}

void slot_item_post(int32_t row, const Vec4* position, int32_t, int32_t) { slot_item_add(row, position); }

void slot_table_clear() { slot_table() = SlotTable{}; }

}  // namespace vantor

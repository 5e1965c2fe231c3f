#include "render/passes/falloff_slots.h"

namespace vantor {

FalloffRecord* active_falloff_record = nullptr;
FalloffRecord falloff_slot_table[kFalloffSlotRows][kFalloffSubSlots];

void slot_item_add(int32_t row, const Vec4* position) {
  if (row < 0 || row >= kFalloffSlotRows || !position) return;
  for (FalloffRecord& r : falloff_slot_table[row]) {
    if (r.active) continue;
    if (!r.definition) return;
    r.position[0] = position->x;
    r.position[1] = position->y;
    r.position[2] = position->z;
    r.position[3] = position->w;
    r.clock = 0.0f;
    r.active = 1;
    return;
  }
}

void slot_item_post(int32_t row, const Vec4* position, int32_t, int32_t) { slot_item_add(row, position); }

void falloff_records_update(float) {}

}  // namespace vantor

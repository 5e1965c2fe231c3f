// The falloff records of the play field and the per-frame update that
// advances them before each launch of the render passes.
#pragma once

#include "platform/maths/falloff_record.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// The play field's record in force, or null; the simulated meshes fade by
// it while it runs in mode 0 or 1.
extern FalloffRecord* active_falloff_record;

// The slot table: 24 rows of four records. A record takes its definition
// with the play field's falloff set-up.
inline constexpr int32_t kFalloffSlotRows = 24;
inline constexpr int32_t kFalloffSubSlots = 4;
extern FalloffRecord falloff_slot_table[kFalloffSlotRows][kFalloffSubSlots];

// Starts the first idle record of the row at the position; nothing for a row
// outside the table, a full row or an idle record without a definition.
void slot_item_add(int32_t row, const Vec4* position);
// Posts an item of the row at the position; with no deferring owner it is
// added at once.
void slot_item_post(int32_t row, const Vec4* position, int32_t arg_a, int32_t arg_b);

// Once per frame from the launch, on the main thread. pending: the slot
// table arrives with the play field's falloff set-up; nothing advances.
void falloff_records_update(float frame_delta);

}  // namespace vantor

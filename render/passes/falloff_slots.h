// The grid waves of the play field: its own two waves, one wave per wave
// kind of the shared parameter block, and the slot table of 24 kinds of four
// waves each that entity code posts marks into. Once per frame, before the
// render passes run, the main thread steps them and lists the running ones
// for the mesh passes, which light, tint and push the nodes they reach.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/maths/grid_wave.h"
#include "platform/maths/vector_math.h"
#include "render/sim/pow2_array.h"

namespace vantor {

inline constexpr int32_t kFalloffSlotRows = 24;
inline constexpr int32_t kFalloffSubSlots = 4;
inline constexpr int32_t kFalloffKinds = 24;

// The play field's wave in force (field_falloff_first or _second), or null;
// the simulated meshes fade by it while it runs in mode 0 or 1.
extern GridWave* active_falloff_record;
// Row r holds four waves of kind r, set up from the kind's definition with
// the play field's render set-up.
extern GridWave slot_table[kFalloffSlotRows][kFalloffSubSlots];
extern GridWave falloff_record_spare;
extern GridWave field_falloff_first;
extern GridWave field_falloff_second;
extern GridWave falloff_kind_records[kFalloffKinds];
// Where the field's waves start when their definition asks for it; written
// by game flow and entity code.
extern Vec4 field_falloff_position;
// Raised by every first start; the mesh draw turns it into the simulated
// meshes' update switch.
extern uint8_t field_falloff_flag;

// A post held back while the field's wave runs.
struct PendingFalloffPost {
  int32_t row = 0;
  Vec4 position;
};
extern std::deque<PendingFalloffPost> pending_falloff_posts;
// Rebuilt by every update: the field's wave first when it is set (running
// or not), then every running table wave in table order.
extern Pow2Array<GridWave*> active_falloffs;
// 1 when something was running at the last update.
extern uint8_t face_light_enable;

// The start-up table's entry: falloff_records_reset; its exit thunk frees
// the waves' links and the lists.
void falloff_records_init();
// Every wave constructed afresh (its links freed), nothing in force,
// pending or listed, no request raised.
void falloff_records_reset();

// Starts the first idle wave of the row at the position; nothing for a row
// outside the table, a full row or an idle wave without a definition.
void slot_item_add(int32_t row, const Vec4* position);
// slot_item_add, or held back for the next update while the field's wave
// runs.
void slot_item_post(int32_t row, const Vec4* position, int32_t arg_a, int32_t arg_b);
// Once per frame from the launch, on the main thread: nothing while play is
// suspended; otherwise every wave steps, the list is rebuilt and half the
// pending posts (rounded up) reach the table.
void falloff_records_update(float frame_delta);
// Starts the field's first wave when it has a definition; always raises
// field_falloff_flag.
void field_falloff_first_start();
// Starts the field's second wave after the offset; answers when it ends,
// counted from now (0.0 without a definition).
float field_falloff_second_start(float offset);
uint8_t face_light_enable_get();
// active_falloffs as the wave queries walk it.
GridWaveList active_falloff_list();

// Sets up every wave for the play field just built (its mesh in place):
// the field's two from its kind's candidate lists (or the default set's, or
// their overrides), the kind waves and the slot table from the shared
// parameter block's wave kinds.
void field_falloff_setup();

}  // namespace vantor

// The four controller slots: each reads one platform user's controller into
// a state block of its own, once per fixed step; single controls of a slot
// read as floats.
#pragma once

#include <cstdint>

#include "platform/system/user_slot.h"

namespace vantor {

extern PadSlot pad_slots[4];
// The slots found connected by the last pad_poll_all.
extern uint32_t connected_pad_count;

// Reserved 0, user index -1, not connected, a zeroed state block of its own
// (none when it cannot be had: the slot then reads as disconnected).
void pad_slot_init(PadSlot* slot);
void pad_slot_release(PadSlot* slot);
// Reads the slot's controller: connected when the read answers 0; any other
// answer zeroes the state block. A slot without a block is never read.
void pad_poll_slot(PadSlot* slot);
void pad_poll_all();
// The connected flag of slot index (false outside 0-3); the entry's own
// overload is the platform layer's.
bool pad_slot_connected(int32_t index);
// Control 0-3 the sticks, 4-5 the d-pad axes, 6-7 the stick presses, 8-9
// the triggers, 10-17 shoulders, A, B, X, Y, start and back; 0.0 from 18 up.
float gamepad_control_value(const PadSlot& slot, uint32_t control);
// Start-up: each slot reset with a state block of its own, and the exit
// thunk that frees the blocks. Idempotent.
void pad_slots_init();
// Slot i reads platform user i.
void controller_slots_init();

}  // namespace vantor

// The front-end input snapshot: the controller of the active user turned
// into one input record per step.
#pragma once

#include <cstdint>

#include "core/bases/front_end_input.h"
#include "platform/system/user_slot.h"

namespace vantor {

void front_end_input_snapshot(FrontEndInput* record, float step_time);
// The buttons and directions one controller holds, as the snapshot's mask.
uint32_t front_end_pad_mask(const PadSlot& slot);

}  // namespace vantor

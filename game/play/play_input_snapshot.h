// The front-end input snapshot: the controller of the active user turned
// into one input record per step.
#pragma once

#include <cstdint>

#include "core/bases/front_end_input.h"

namespace vantor {

void front_end_input_snapshot(FrontEndInput* record, float step_time);

}  // namespace vantor

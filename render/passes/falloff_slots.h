// The falloff records of the play field and the per-frame update that
// advances them before each launch of the render passes.
#pragma once

#include "platform/falloff_record.h"

namespace vantor {

// The play field's record in force, or null; the simulated meshes fade by
// it while it runs in mode 0 or 1.
extern FalloffRecord* active_falloff_record;

// Once per frame from the launch, on the main thread. pending: the slot
// table arrives with the play field's falloff set-up; nothing advances.
void falloff_records_update(float frame_delta);

}  // namespace vantor

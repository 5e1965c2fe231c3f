// The HUD's program-wide colours: the two team colours the online HUD
// shows (unless the parameter block has its own) and the four participant
// colours of the participants HUD, set at start-up.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

extern Vec4 ui_team_colours[2];
extern Vec4 hud_participant_colours[4];

// The start-up row: the colours from the title's values, and no banner or
// beep pending.
void hud_globals_init();

}  // namespace vantor

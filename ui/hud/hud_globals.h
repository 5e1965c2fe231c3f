// The HUD's program-wide colours: the two team colours the online HUD
// shows (unless the parameter block has its own), the four participant
// colours of the participants HUD and the online HUD's two card colours,
// set at start-up.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

extern Vec4 ui_team_colours[2];
extern Vec4 hud_participant_colours[4];
// Red for the cards of a player on team 0, yellow otherwise.
extern Vec4 ui_text_colour_red;
extern Vec4 ui_text_colour_yellow;

// The start-up row: the colours from the title's values, and no banner or
// beep pending.
void hud_globals_init();

}  // namespace vantor

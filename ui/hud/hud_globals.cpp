/*
 * Holds the colours that HUD code shares as writable variables, with one call that puts them back
 * to their starting values.
 */
#include "ui/hud/hud_globals.h"

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_online.h"

namespace vantor {

namespace hc = hud_constants;

Vec4 ui_team_colours[2] = {hc::kTeamColours[0], hc::kTeamColours[1]};
Vec4 hud_participant_colours[4] = {hc::kParticipantColours[0], hc::kParticipantColours[1], hc::kParticipantColours[2],
                                   hc::kParticipantColours[3]};
Vec4 ui_text_colour_red = {1.0f, 0.0f, 0.0f, 1.0f};
Vec4 ui_text_colour_yellow = {1.0f, 1.0f, 0.0f, 1.0f};

// Writes the same colours as the initialisers above, so a later call undoes any change made to
// them in between.
void hud_globals_init() {
  for (int i = 0; i < 2; ++i) ui_team_colours[i] = hc::kTeamColours[i];
  for (int i = 0; i < 4; ++i) hud_participant_colours[i] = hc::kParticipantColours[i];
  ui_text_colour_red = {1.0f, 0.0f, 0.0f, 1.0f};
  ui_text_colour_yellow = {1.0f, 1.0f, 0.0f, 1.0f};
  hud_banner_request = 0;
  hud_clock_beep_timer = 0.0f;
}

}  // namespace vantor

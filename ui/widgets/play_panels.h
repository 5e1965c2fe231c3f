// What the UI shows around a play: the intro panel of the played entry (its
// hint notice) and the end-of-round screen. Each call is counted, with its
// arguments kept; the end screen's page arrives with the UI's panels.
#pragma once

#include <cstdint>

namespace vantor {

struct PlayPanelsRecord {
  uint32_t intro_shown = 0;
  int32_t intro_entry = -1;
  uint8_t intro_flag = 0;
  float intro_duration = 0.0f;
  uint32_t end_screens = 0;
  uint32_t alone_notices = 0;
  uint32_t team_empty_notices = 0;
};

// Shows the played entry's hint notice for the duration (the entry is the
// hint selector).
void play_intro_panel_show(int32_t entry_id, uint8_t flag, float duration);
// Builds and shows the end-of-round screen. Without a page of its own it is
// done as it opens, and asks for the end sequence at once.
void end_screen_open();

// The online round's end notices: the game flow's notice dialogs (everybody
// else left: message 388; a team is empty: 389), counted as they are pushed.
void online_alone_notice();
void online_team_empty_notice();

const PlayPanelsRecord& play_panels_record();
void play_panels_record_clear();

}  // namespace vantor

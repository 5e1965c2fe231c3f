/*
 * Counts the panels and notices asked for around a play in one shared record, then passes the
 * request on to the hint page, the notice dialogs or the game services.
 */
#include "ui/widgets/play_panels.h"

#include "ui/dialogs/play_notice.h"
#include "ui/notices/hint_notice.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace {
PlayPanelsRecord g_record;
}  // namespace

void play_intro_panel_show(int32_t entry_id, uint8_t flag, float duration) {
  ++g_record.intro_shown;
  g_record.intro_entry = entry_id;
  g_record.intro_flag = flag;
  g_record.intro_duration = duration;
  // The played entry's hint, for the duration.
  (void)hint_page_create(entry_id, flag, duration);
}

void end_screen_open() {
  ++g_record.end_screens;
  ui_game_services().end_sequence_request();
}

void online_alone_notice() {
  ++g_record.alone_notices;
  ui_notice_dialog_a_push();
}
void online_team_empty_notice() {
  ++g_record.team_empty_notices;
  ui_notice_dialog_b_push();
}

const PlayPanelsRecord& play_panels_record() { return g_record; }
// Assigning a fresh record also puts intro_entry back to -1, which a zero fill would not.
void play_panels_record_clear() { g_record = PlayPanelsRecord{}; }

}  // namespace vantor

/*
 * Fills in two menus built on MenuListScreen and the quit questions behind the longer one. In both
 * lists the first two items post the same events through post_action_item, so a change there
 * reaches both. The third item of the longer list pushes one of two modal dialogs, picked by the
 * action that came before the list in the queue, and the matching on_accept carries out the quit.
 */
#include "frontend/menus/pause_lists.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/screens/front_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "game/play/play_phase.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// Items 0 and 1 of both lists post their events; answers whether it did.
bool post_action_item(int32_t index) {
  if (index == 0) {
    action_dispatch_event(&action_state, fc::kPauseListFirstEvent);
    return true;
  }
  if (index == 1) {
    action_dispatch_event(&action_state, fc::kPauseListSecondEvent);
    return true;
  }
  return false;
}

}  // namespace

const char* PlayPauseListScreen::item_label(int32_t index) {
  // The bound is the same 3 that item_count answers; outside it the label is empty and the table
  // is not read.
  if (index < 0 || index >= 3) return "";
  return get_message_text(fc::kPauseListLabels[index]);
}

// The main menu's extras open this list with no play to quit: there quit
// asks the main menu's exit (ending a play that is not there left an empty
// page that nothing could leave).
void PlayPauseListScreen::item_chosen(int32_t index) {
  // The events are tried first and end the call when one was posted; what passes both tests is
  // index 2, the quit item.
  if (post_action_item(index) || index != 2) return;
  if (action_queue_previous_action(action_queue_get()) == fc::kActionMainMenu) {
    ui_modal_push(new ExtrasQuitPrompt, 0);
    spdlog::info("extras: the quit prompt is shown");
  } else
    ui_modal_push(new QuitPlayDialog, 0);
}

const char* ShortPauseMenuScreen::item_label(int32_t index) {
  if (index < 0 || index >= 2) return "";
  return get_message_text(fc::kShortPauseLabels[index]);
}

// The answer is dropped, since this list has no item beyond the two that post events.
void ShortPauseMenuScreen::item_chosen(int32_t index) { post_action_item(index); }

int32_t ShortPauseMenuScreen::user() const { return active_user_index_get(); }

QuitPlayDialog::QuitPlayDialog() : UiMessageDialog(0, 0, get_message_text(fc::kQuitPlayCaptionMessage)) {
  ui_message_dialog_fill(this, get_message_text(fc::kQuitPlayTextMessage), get_message_text(23), get_message_text(24));
}

// Takes the path for ending play, while the extras prompt below takes the exit path instead.
int32_t QuitPlayDialog::on_accept() {
  play_quit_confirmed(this, "pause list");
  return 1;
}

ExtrasQuitPrompt::ExtrasQuitPrompt()
    : UiPromptDialog(0, get_message_text(fc::kExtrasQuitTitleMessage), fc::kExtrasQuitCentreY,
                     fc::kExtrasQuitOpenSound) {
  // Asks the same question text as QuitPlayDialog under a title of its own. The text and the
  // buttons go in before the finishing call.
  ui_prompt_dialog_set_text(this, get_message_text(fc::kQuitPlayTextMessage));
  add_buttons(get_message_text(23), get_message_text(24));
  ui_prompt_dialog_finish(this);
}

int32_t ExtrasQuitPrompt::on_accept() {
  exit_confirm_accept(this);
  return 1;
}

PlayPauseListScreen* play_pause_list_create(int32_t page_id) { return screen_create<PlayPauseListScreen>(page_id); }
ShortPauseMenuScreen* short_pause_menu_create(int32_t page_id) { return screen_create<ShortPauseMenuScreen>(page_id); }
void play_pause_list_open(int32_t page_id) { screen_slide_in<PlayPauseListScreen>(page_id); }
void short_pause_menu_open(int32_t page_id) {
  if (screen_slide_in<ShortPauseMenuScreen>(page_id) != nullptr) spdlog::info("short pause list: open");
}

}  // namespace vantor

/*
 * Runs the pause menu and its restart and quit confirmations. A press is matched by row pointer:
 * resume, like back, shows the overlay, resumes play and sets the user lock to 0, two rows
 * dispatch an action, and the last two push a dialog. Before an action row dispatches, it restarts
 * the action queue and stores the selected row there, so that back can return to it. An accepted
 * restart repeats the play request of the current flow state, and an accepted quit ends play.
 */
#include "frontend/screens/front_screens.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/screens/status_text.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace fc = frontend_constants;

QuitConfirmDialog* quit_dialog_instance = nullptr;

namespace {

ActionQueue* queue() { return action_queue_get(); }

UiMenuColumn* column_of(UiScreen* screen) {
  UiMenuColumn* list = ui_list_widget_create(screen);
  return list;
}

UiListTextEntry* row(UiMenuColumn* list, int32_t message) {
  return ui_list_widget_add_text_item(list, get_message_text(message));
}

}  // namespace

// --- The pause menu ---

PauseMenuScreen::PauseMenuScreen(ElementParams* record) : UiScreen(nullptr, fc::kPauseMenuName, record) {}

void PauseMenuScreen::build() {
  ui_screen_prepare(this);
  root_centre_y = fc::kPauseMenuRootY;
  list = column_of(this);
  resume_row = row(list, 9);
  hold_resume_row = row(list, fc::kPauseHoldResumeMessage);
  second_page_row = row(list, 7);
  if (!play_single_record_test(play_state())) restart_row = row(list, 131);
  quit_row = row(list, 10);
  screen_menu_attach(this, list);
  // The history starts afresh with the pause page, and the menu's own entry follows it, so the
  // order of these two calls matters.
  action_queue_restart(queue(), fc::kActionPausePage, -1);
  action_queue_append(queue(), fc::kActionPauseMenu, 0);
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  auto header = std::make_unique<UiHeaderDescription>();
  str_copy_trunc128(header->first, get_message_text(id_table_lookup(fc::kActionPauseMenu)));
  header->kind = 2;
  params.header_description = std::move(header);
}

void pause_menu_resume() {
  ui_overlay_show(queue(), 1, nullptr);
  play_phase_resume();
  active_user_lock_set(0);
}

bool PauseMenuScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // The base sees the event first; once it has handled one, no row below reacts to it.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr) return false;
  if (item == resume_row) {
    pause_menu_resume();
    return true;
  }
  if (item == hold_resume_row) {
    // As the second page: B on the screen comes back to this menu's row.
    action_queue_restart(queue(), fc::kActionPauseMenu, 1);
    action_queue_set_newest_extra(queue(), list->selected);
    action_dispatch_event(&action_state, fc::kActionHoldToResume);
    return true;
  }
  if (item == second_page_row) {
    action_queue_restart(queue(), fc::kActionPauseMenu, 1);
    // The fresh history has lost the row: B from the page comes back to it.
    action_queue_set_newest_extra(queue(), list->selected);
    action_dispatch_event(&action_state, 14);
    return true;
  }
  // restart_row stays null in single-record play. The null test on item above keeps an event
  // without an item from matching it here.
  if (item == restart_row) {
    ui_modal_push(new RestartConfirmDialog, 0);
    return true;
  }
  if (item == quit_row) {
    // The dialog's constructor sets the global and its destructor clears it, so a press while one
    // is open is taken without pushing a second.
    if (quit_dialog_instance == nullptr) {
      ui_modal_push(new QuitConfirmDialog, 0);
    }
    return true;
  }
  return false;
}

bool PauseMenuScreen::on_back() {
  pause_menu_resume();
  return true;
}

PauseMenuScreen* pause_menu_create(int32_t) {
  return screen_built_from_record<PauseMenuScreen>(fc::kPlainPageHeaderMode, fc::kPauseMenuOpenSound);
}

void pause_menu_open(int32_t argument) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(pause_menu_create(argument), ui_new_element_b());
}

void pause_event_post() { action_dispatch_event(&action_state, fc::kActionPauseMenu); }

// The flow state picks the request: state 5 passes the selected item's key, the others listed pass
// the selected item. State 6, for example, asks for table 1 again; state 4 or an unlisted one
// requests nothing.
void play_flow_restart() {
  switch (flow_state_id_get()) {
    case 1: play_request_item(selected_item_get()); break;
    case 2: play_request_table2(selected_item_get()); break;
    case 3: play_request_table3(selected_item_get()); break;
    case 5: play_request_data(selected_item_key_get()); break;
    case 6: play_request_table1(selected_item_get()); break;
    default: break;
  }
}

QuitConfirmDialog::QuitConfirmDialog() : UiMessageDialog(0, 0, get_message_text(69)) {
  ui_message_dialog_fill(this, get_message_text(249), get_message_text(23), get_message_text(24));
  quit_dialog_instance = this;
}

QuitConfirmDialog::~QuitConfirmDialog() {
  // The comparison keeps the end of one dialog from clearing the pointer to another that has since
  // taken the global.
  if (quit_dialog_instance == this) quit_dialog_instance = nullptr;
}

int32_t QuitConfirmDialog::on_accept() {
  play_quit_confirmed(this, "pause menu");
  return 1;
}

// The dialog is closed first and not read again afterwards. Play ends last, when the overlay has
// already been shown.
void play_quit_confirmed(UiElement* dialog, const char* menu) {
  ui_modal_close_with_sound_b(dialog);
  ui_overlay_show(queue(), 0, nullptr);
  spdlog::info("{}: quit confirmed", menu);
  play_phase_end(1);
}

RestartConfirmDialog::RestartConfirmDialog() : UiMessageDialog(0, 0, get_message_text(491)) {
  ui_message_dialog_fill(this, get_message_text(250), get_message_text(23), get_message_text(24));
}

int32_t RestartConfirmDialog::on_accept() {
  // The close comes before the new play request, and no member of the dialog is used after it.
  ui_modal_close_with_sound_b(this);
  play_flow_restart();
  return 1;
}

}  // namespace vantor

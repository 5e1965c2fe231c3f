/*
 * Builds the grid's item details, the item play screen and the pause menu, and turns their input
 * into play requests, action events and dialogs. Each open function needs a current stage, creates
 * its screen, lays it out and shows it with a transition. Screens lead to one another by clearing
 * the shared action queue, appending the entries wanted and dispatching an event code. Quit and
 * restart go through confirm dialogs, which act only when accepted.
 */
#include "frontend/front_screens.h"

#include <spdlog/spdlog.h>

#include "core/action_queue.h"
#include "core/message_texts.h"
#include "core/text_copy.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_object.h"
#include "frontend/status_text.h"
#include "game/play_phase.h"
#include "game/play_state.h"
#include "game/state_requests.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/action_queue_views.h"
#include "ui/stage_transitions.h"
#include "ui/text_panel.h"
#include "ui/ui_globals.h"
#include "ui/ui_modal_stack.h"
#include "ui/ui_panel_host.h"
#include "ui/ui_stage.h"

namespace vantor {

namespace fc = frontend_constants;

// Set by the dialog's constructor and cleared by its destructor; the pause menu reads it to keep
// to one quit dialog.
QuitConfirmDialog* quit_dialog_instance = nullptr;

namespace {

ActionQueue* queue() { return action_queue_get(); }

// The parameters live only for the duration of this call, so a screen's constructor must take what
// it needs from them and not keep the pointer.
template <class Screen, class... Args>
Screen* make_screen(int32_t open_sound, Args... args) {
  ElementParams params;
  element_params_init(&params, fc::kPlainPageHeaderMode, open_sound);
  auto* screen = new Screen(args..., &params);
  element_params_destroy(&params);
  return screen;
}

UiMenuColumn* column_of(UiScreen* screen) {
  UiMenuColumn* list = ui_list_widget_create(screen);
  return list;
}

// Both callers add their rows first, so the list is measured and the screen centred with the rows
// in place.
void column_attach(UiScreen* screen, UiMenuColumn* list) {
  ui_screen_attach_root(screen, list);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(screen);
}

UiListTextEntry* row(UiMenuColumn* list, int32_t message) {
  return ui_list_widget_add_text_item(list, get_message_text(message));
}

}  // namespace

// --- The grid's item details ---

GridItemDetailsScreen::GridItemDetailsScreen(int32_t, ElementParams* record)
    : UiScreen(nullptr, fc::kGridDetailsName, record), table_kind(selected_table_get()) {
  ui_screen_prepare(this);
  // It has no list: the screen itself takes the pads' input.
  ui_element_set_pointer_target(this, 1);
}

// Starts the selected item through action 9. With no item selected, or a locked one, it plays the
// refusal sound, returns false and leaves the queue's flag alone.
bool grid_details_start() {
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  if (item == nullptr || !front_selected_item_unlocked(&action_state)) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  uint8_t dropped = 0;
  action_table_invoke(&action_state, 9, &dropped);
  action_queue_set_flag(queue(), 1);
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_clear_text(host);
  return true;
}

bool GridItemDetailsScreen::handle_input(int32_t, const UiInputEvent* event) {
  // grid_details_start sets the queue's flag on success, so further presses are ignored from then
  // on and a second confirm cannot start the item twice.
  if (action_queue_flag(queue())) return false;
  const uint32_t key = event->reserved_word;
  if ((key & kUiKeyConfirm) != 0) return grid_details_start();
  if ((key & kUiKeyBack) != 0) {
    if (on_back()) sound_trigger(fc::kSoundRefused);
    return true;
  }
  return false;
}

bool GridItemDetailsScreen::on_back() {
  // Cleared first, so the main menu is the only entry when event 20 goes out.
  action_queue_clear(queue());
  action_queue_append(queue(), fc::kActionMainMenu, -1);
  action_dispatch_event(&action_state, 20);
  return true;
}

GridItemDetailsScreen* grid_details_create(int32_t argument) {
  auto* screen = make_screen<GridItemDetailsScreen>(fc::kGridDetailsOpenSound, argument);
  screen->layout();
  return screen;
}

void grid_details_open(int32_t argument) {
  // Checked before the screen is made, so without a stage nothing is built that would have no
  // owner.
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(grid_details_create(argument), ui_new_element_b());
}

// --- The item play screen ---

ItemPlayScreen::ItemPlayScreen(int32_t, ElementParams* record) : UiScreen(nullptr, fc::kItemPlayName, record) {
  ui_screen_prepare(this);
  list = column_of(this);
  play_button = row(list, fc::kPlayButtonMessage);
  column_attach(this, list);
}

// An allowance of 1 permits play; 0 and negative values refuse it.
bool play_allowance_permits(int32_t allowance) { return allowance > 0; }

bool item_play_request(int32_t allowance) {
  if (!play_allowance_permits(allowance)) {
    sound_trigger(fc::kSoundRefused);
    return false;
  }
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  // The grid's selection comes first; without a grid or a selected item the stored selection is
  // used. A negative number means nothing is selected, and the request ends without a sound.
  const int32_t id = item != nullptr ? item->element_index : selected_item_get();
  if (id < 0) return false;
  spdlog::info("item play: play requested for item {}", id);
  play_request_item(id);
  return true;
}

bool ItemPlayScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // The base class gets the event first; the play button is looked at only if it left the event
  // unhandled.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item != play_button) return false;
  // The record keeps no allowance yet: every user may play.
  return item_play_request(fc::kDefaultPlayAllowance);
}

bool ItemPlayScreen::on_back() {
  action_queue_clear(queue());
  action_dispatch_event(&action_state, 3);
  action_queue_go_back();
  return true;
}

void item_play_screen_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  auto* screen = make_screen<ItemPlayScreen>(fc::kItemPlayOpenSound, page_id);
  screen->layout();
  ui_stage_show(screen, ui_new_element_c());
}

// --- The pause menu ---

PauseMenuScreen::PauseMenuScreen(ElementParams* record) : UiScreen(nullptr, fc::kPauseMenuName, record) {}

// Runs after construction and before the layout, as pause_menu_create does it; until then the
// screen has no rows.
void PauseMenuScreen::build() {
  ui_screen_prepare(this);
  root_centre_y = fc::kPauseMenuRootY;
  list = column_of(this);
  resume_row = row(list, 9);
  second_page_row = row(list, 7);
  // In single-record play the restart row is left out and restart_row is not assigned.
  if (!play_single_record_test(play_state())) restart_row = row(list, 131);
  quit_row = row(list, 10);
  column_attach(this, list);
  // Leaves exactly two entries in the queue, the pause page and then the pause menu.
  action_queue_clear(queue());
  action_queue_append(queue(), fc::kActionPausePage, -1);
  action_queue_append(queue(), fc::kActionPauseMenu, 0);
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  auto header = std::make_unique<UiHeaderDescription>();
  str_copy_trunc128(header->first, get_message_text(id_table_lookup(fc::kActionPauseMenu)));
  header->kind = 2;
  params.header_description = std::move(header);
}

// Shared by the resume row and the back key, so both leave the pause in the same way and release
// the active user lock.
void pause_menu_resume() {
  ui_overlay_show(queue(), 1, nullptr);
  play_phase_resume();
  active_user_lock_set(0);
}

bool PauseMenuScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  // Turned away before the row comparisons, since restart_row may stand for a row that was never
  // built.
  if (item == nullptr) return false;
  if (item == resume_row) {
    pause_menu_resume();
    return true;
  }
  if (item == second_page_row) {
    action_queue_clear(queue());
    action_queue_append(queue(), fc::kActionPauseMenu, 1);
    action_dispatch_event(&action_state, 14);
    return true;
  }
  if (item == restart_row) {
    auto* dialog = new RestartConfirmDialog;
    dialog->layout();
    ui_modal_push(dialog, 0);
    return true;
  }
  if (item == quit_row) {
    // While a quit dialog lives, another press is taken but opens nothing.
    if (quit_dialog_instance == nullptr) {
      auto* dialog = new QuitConfirmDialog;
      dialog->layout();
      ui_modal_push(dialog, 0);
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
  auto* screen = make_screen<PauseMenuScreen>(fc::kPauseMenuOpenSound);
  screen->build();
  screen->layout();
  return screen;
}

void pause_menu_open(int32_t argument) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(pause_menu_create(argument), ui_new_element_b());
}

void pause_event_post() { action_dispatch_event(&action_state, fc::kActionPauseMenu); }

// Asks again for the current selection through the request that belongs to the running flow state.
// State 3, for example, repeats play_request_table3 with the selected item, while state 5 goes by
// the item's key. Any other number, 4 included, starts nothing.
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

QuitConfirmDialog::QuitConfirmDialog() : UiDialogBox(0, 69, 44, fc::kPauseDialogWidth) {
  set_body(get_message_text(249));
  set_prompt(23, 24);
  quit_dialog_instance = this;
}

QuitConfirmDialog::~QuitConfirmDialog() {
  // Only the registered dialog clears the pointer, so a different one keeps its registration.
  if (quit_dialog_instance == this) quit_dialog_instance = nullptr;
}

bool QuitConfirmDialog::accept() {
  // The dialog is closed before the play phase ends, and nothing after this line uses its members.
  ui_modal_close_with_sound(this);
  ui_overlay_show(queue(), 0, nullptr);
  spdlog::info("pause menu: quit confirmed");
  play_phase_end(1);
  return true;
}

RestartConfirmDialog::RestartConfirmDialog() : UiDialogBox(0, 491, 44, fc::kPauseDialogWidth) {
  set_body(get_message_text(250));
  set_prompt(23, 24);
}

bool RestartConfirmDialog::accept() {
  ui_modal_close_with_sound(this);
  // Relies on the selection still being the item in play, as the restart reads it afresh.
  play_flow_restart();
  return true;
}

}  // namespace vantor

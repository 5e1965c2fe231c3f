/*
 * Builds the main menu as a carousel of entries over two title images and turns a confirm press on
 * the selected entry into an action. Building keeps the index of each added entry, and input
 * handling compares the carousel's selection with those indices, so the two must stay in step.
 * Opening creates the screen, registers it as the current menu and shows it with an intro; its
 * destructor takes it out again.
 */
#include "frontend/screens/main_menu_screen.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_files.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "online/services/online_services.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "render/device/render_state.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/text/text_panel.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace cc = carousel_constants;
namespace fc = frontend_constants;

uint8_t main_menu_flag = 0;
const Vec4 main_menu_tint{0.6f, 0.8f, 1.0f, 0.8f};

namespace {

// Set by main_menu_open alone. The destructor clears it only while it still names the dying
// screen, so a newer menu stays registered when an older one is deleted late.
MainMenuScreen* g_current = nullptr;

void notifications_suspend() {
  if (OnlineServices* online = get_online_services()) online->notifications_suspended = 1;
}

// The way into play the entry chose.
void menu_play_kind_set(int32_t kind) {
  // Kinds 0, 1 and 2 are stored as modes 1, 2 and 3. Without a menu object the choice is dropped.
  if (menu_object != nullptr) menu_object->mode = kind + 1;
}

// An item entry that is free, or whose bit the record holds, opens the records.
bool record_mask_any() {
  const PlayerRecordSet* set = player_record_set();
  if (set == nullptr) return false;
  return any_item_available(set->records[size_t(active_user_index_or_zero())]) != 0;
}

UiImage* title_image(MainMenuScreen* screen, const char* texture, int32_t blend) {
  auto* image = new UiImage(cc::kTitleImageClass);
  ui_image_set_texture(image, texture, 0);
  screen->add_child(image);
  ui_element_set_centre(image, cc::kTitleX, cc::kTitleY);
  RenderState* state = ui_image_render_state(image);
  render_state_set_blend_bits(state, blend);
  render_state_set_program(state, ui_image_program_one());
  return image;
}

}  // namespace

MainMenuScreen::MainMenuScreen(int32_t argument, ElementParams* record)
    : UiCarouselScreen(argument, record, cc::kMenuItemHeight) {}

MainMenuScreen::~MainMenuScreen() {
  if (g_current == this) g_current = nullptr;
}

// The order of the add calls sets the order in the carousel. The second argument picks the model
// and is fixed for each entry, so leaving out the third entry moves the later indices but not
// their models: entry_d is at 3 with it and at 2 without, and uses model 3 both times.
void MainMenuScreen::build() {
  notifications_suspend();
  ui_screen_prepare(this);
  root_centre_y = cc::kMenuScreenValue;
  UiMenuColumn* list = ui_list_widget_create(this);
  auto add = [this](int32_t message, int32_t model) {
    return add_item(1, get_message_text(message), nullptr, cc::kMenuEntryModels[model], 0, 1, 0,
                    cc::kMenuBillboardHeight, cc::kMenuBillboardDistance, 0.0f, 0.0f);
  };
  entry_primary = add(58, 0);
  entry_second = add(59, 1);
  // -1 is outside the carousel's index range, so an absent entry matches no real selection in
  // handle_input.
  entry_third = -1;
  if (record_mask_any()) entry_third = add(60, 2);
  entry_d = add(61, 3);
  entry_e = add(62, 4);
  entry_f = add(67, 5);
  entry_exit = add(69, 6);
  entry_achievements = add(63, 7);
  entry_last = add(fc::kMainMenuCreditsMessage, 8);
  ui_screen_attach_root(this, list);
  first_image = title_image(this, cc::kTitleFirstTexture, 3);
  second_image = title_image(this, cc::kTitleSecondTexture, 1);
  ui_image_set_colour(second_image, main_menu_tint);
  user_count_clear();
  user_slots_send_mode(0);
}

// The blend bits and the tint are written again on each update, after the base update, so a change
// made to them elsewhere lasts no longer than the next update.
void MainMenuScreen::update(float dt) {
  UiCarouselScreen::update(dt);
  render_state_set_blend_bits(ui_image_render_state(first_image), 3);
  render_state_set_blend_bits(ui_image_render_state(second_image), 1);
  ui_image_set_colour(second_image, main_menu_tint);
}

void MainMenuScreen::page_restore_argument(int32_t argument) {
  // The entry count varies: nine with the third entry, eight without. An index of 8 kept from the
  // longer menu is therefore refused in the shorter one. A carousel in motion is left alone too.
  if (argument < 0 || argument >= int32_t(items.size()) || argument == selected || move_direction != 0) return;
  carousel_set_selected(this, argument);
}

bool MainMenuScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (action_queue_flag(action_queue_get())) return false;
  // The carousel sees the event first. What it takes ends here with false, so a press that moves
  // the selection cannot also activate an entry.
  if (carousel_screen_handle_input(this, kind, event)) return false;
  if ((event->reserved_word & kUiKeyConfirm) == 0) return false;
  OnlineServices* online = get_online_services();
  const int32_t s = selected;
  if (s == entry_primary) {
    notifications_suspend();
    menu_play_kind_set(0);
    // Everything the play needs is set up before event 23 is dispatched: the mode, the selected
    // table and the cleared request.
    action_table_invoke(&action_state, 3, nullptr);
    selected_table_set(0);
    // A play of one: the users of an earlier local join are not its own.
    frontend_request_set(0, 0);
    action_dispatch_event(&action_state, 23);
    if (event->marker_state != -1 && online != nullptr && !net_member_state_ready(&online->record.network))
      online_services_set_modes(online, 1, 0);
  } else if (s == entry_second) {
    notifications_suspend();
    menu_play_kind_set(1);
    action_dispatch_event(&action_state, 11);
  } else if (s == entry_third) {
    notifications_suspend();
    // Only this entry loads the data file table, and it does so before event 12 goes out.
    data_file_table_load();
    menu_play_kind_set(2);
    action_dispatch_event(&action_state, 12);
  } else if (s == entry_d) {
    action_dispatch_event(&action_state, 32);
  } else if (s == entry_e) {
    action_dispatch_event(&action_state, fc::kActionSettingsMenu);
  } else if (s == entry_f) {
    action_dispatch_event(&action_state, 14);
  } else if (s == entry_exit) {
    // Nothing is left yet: the game state goes only when the dialog is accepted.
    ui_modal_push(new ExitConfirmDialog, 0);
  } else if (s == entry_achievements) {
    achievements_ui_show(0);
  } else if (s == entry_last) {
    action_dispatch_event(&action_state, 40);
  } else {
    // A selection that matches no entry plays no sound and reports the event as unhandled.
    return false;
  }
  sound_trigger(cc::kSoundActivate);
  return true;
}

ExitConfirmDialog::ExitConfirmDialog() : UiMessageDialog(0, 0, get_message_text(111)) {
  ui_message_dialog_fill(this, get_message_text(249), get_message_text(23), get_message_text(24));
}

// The current game state leaves with nothing to follow: the title ends.
void exit_confirm_accept(UiElement* dialog) {
  ui_modal_close_with_sound_b(dialog);
  spdlog::info("main menu: exit confirmed");
  state_manager_leave_current();
}

int32_t ExitConfirmDialog::on_accept() {
  exit_confirm_accept(this);
  return 1;
}

// Builds the screen without registering or showing it; main_menu_current does not know it until
// main_menu_open has run.
MainMenuScreen* main_menu_create(int32_t argument) {
  return screen_built_from_record<MainMenuScreen>(0, cc::kMenuOpenSound, argument);
}

void main_menu_flag_set() { main_menu_flag = 1; }

void main_menu_open(int32_t argument) {
  UiCarouselIntro* intro = carousel_intro_create();
  MainMenuScreen* screen = main_menu_create(argument);
  // Registered before the stage shows it, so code that asks for the current menu during the show
  // already gets this one.
  g_current = screen;
  ui_stage_show(screen, intro);
  // A flag set earlier by main_menu_flag_set lasts until this point and is gone once the menu is
  // open.
  main_menu_flag = 0;
  spdlog::info("main menu: open with {} entries", screen->items.size());
}

// Null before the first opening and again after the registered menu is deleted.
MainMenuScreen* main_menu_current() { return g_current; }

}  // namespace vantor

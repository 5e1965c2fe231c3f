/*
 * Takes user 0 through the sign-in and the record load in numbered steps, then enters the front
 * end. Entering the state starts step 1; from there fixed_update polls the sign-in and the save
 * work, while user_setup_set_state runs a step's entry and stores its number. Step 2 opens the
 * choice screen, step 3 waits for the sign-in, step 4 loads the record and saves it where needed,
 * and step 5 hands over. The choice screen reaches the state through current_user_setup, so
 * initialise has to run before its continue button can move the step on.
 */
#include "frontend/flow/user_setup_state.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/requests/request_module.h"
#include "data/records/save_scheduler.h"
#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/frontend_return.h"
#include "game/flow/state_requests.h"
#include "online/constants.h"
#include "online/services/online_services.h"
#include "online/platform/platform_services.h"
#include "online/platform/platform_step.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/animation/stage_transitions.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_input.h"

namespace vantor {

namespace fc = frontend_constants;

UserSetupState* current_user_setup = nullptr;

namespace {

PlayerRecordSet* record_set() { return player_record_set(); }
// With no record set the slot counts as not loaded, and slot_resave likewise answers 0.
uint8_t slot_loaded(int32_t u) {
  const PlayerRecordSet* set = record_set();
  return set != nullptr ? set->loaded[u] : 0;
}
uint8_t slot_resave(int32_t u) {
  const PlayerRecordSet* set = record_set();
  return set != nullptr ? set->needs_owner_stamp[u] : 0;
}

void front_end_enter() { frontend_return_default(0); }

void step4_entry(UserSetupState* state) {
  state->setup_user = 0;
  if (slot_loaded(0)) {
    front_end_enter();
  } else if (!state->load_requested) {
    // One load at a time: the second entry of step 4 waits for the first.
    profile_slot_load(0);
    state->load_requested = 1;
  }
}

// Both buttons report to the same routine with the screen as its object; the routine tells them
// apart by the element pointer.
UiButtonA* button(SigninChoiceScreen* screen, int32_t message) {
  UiButtonA* button = ui_button_a_create(get_message_text(message));
  ui_button_b_resize(button, fc::kSigninButtonWidth, fc::kSigninButtonHeight);
  ui_element_add_child(screen, button);
  ui_element_set_handler(button, new UiHandlerAdaptor(screen, &signin_choice_screen_on_event));
  return button;
}

// Keeps the lit button and focused in step: a confirm presses whatever focused names, so the two
// must change together.
void focus_on(SigninChoiceScreen* screen, int32_t index) {
  ui_element_set_pointer_inside(screen->continue_button, index == 0 ? 1 : 0);
  ui_element_set_pointer_inside(screen->signin_button, index == 1 ? 1 : 0);
  screen->focused = index;
}

}  // namespace

UserSetupState::~UserSetupState() {
  // Cleared only when it still points here, so destroying an old state cannot unregister a newer
  // one.
  if (current_user_setup == this) current_user_setup = nullptr;
}

void UserSetupState::initialise() { current_user_setup = this; }

void UserSetupState::enter() {
  setup_user = 0;
  // No start press chose a controller: the front end's user takes the
  // first position's.
  if (UserRecord* primary = get_user_record(0); primary != nullptr && primary->slot < 0) {
    primary->slot = 0;
    primary->active = 1;
  }
  ui_overlay_show(action_queue_get(), 0, nullptr);
  play_user_select(0);
  user_setup_set_state(this, 1);
  spdlog::info("user set-up: entered at step {}", setup_step);
}

void UserSetupState::fixed_update(float) {
  switch (setup_step) {
    case 1:
      if (!user_signed_in(setup_user)) {
        user_setup_set_state(this, 2);
        break;
      }
      if (signin_prompt_pending() != 0) {
        // Step 3 is entered and left within this update: the call below moves on to 4, and leaving
        // 3 sets the front end flag back to 1.
        user_setup_set_state(this, 3);
      } else {
        platform_user_take(setup_user);
        frontend_flag_set(1);
      }
      user_setup_set_state(current_user_setup, 4);
      break;
    case 2:
      // The sign-in button does not change the step itself; the pending prompt does so here. The
      // continue button sets step 4 directly.
      if (signin_prompt_pending() != 0) user_setup_set_state(this, 3);
      break;
    case 3: user_setup_signin_step(this); break;
    case 4: user_setup_save_step(this); break;
    default: break;
  }
}

UserSetupState* user_setup_current() { return current_user_setup; }

// Runs the entry of the new step and only then stores it, so an entry still finds the old step in
// setup_step. Null is accepted because callers pass current_user_setup, which is null when no
// set-up state lives.
void user_setup_set_state(UserSetupState* state, int32_t step) {
  if (state == nullptr) return;
  const int32_t old = state->setup_step;
  // The entry of step 3 clears this flag, so a change away from 3 sets it again before the next
  // entry runs.
  if (old == 3) frontend_flag_set(1);
  switch (step) {
    case 1:
      // Nobody signed in: the choice screen asks first.
      if (!user_signed_in(state->setup_user)) break;
      if (signin_prompt_pending() != 0) {
        user_setup_set_state(state, 3);
      } else {
        frontend_flag_set(1);
        platform_user_take(state->setup_user);
        // The nested call stores 4, but the line after the switch then writes 1 over it. The next
        // fixed update therefore finds step 1 with a signed-in user and enters step 4 a second
        // time; load_requested keeps that entry from asking for the load again.
        user_setup_set_state(state, 4);
      }
      break;
    case 2:
      if (signin_prompt_pending() != 0) {
        online_services_set_modes(get_online_services(), 1, 0);
        if (old == 3) frontend_flag_set(1);
        step4_entry(state);
        // Stored here and followed by a return, since the line after the switch would overwrite
        // the 4 with 2.
        state->setup_step = 4;
        return;
      }
      // The choice screen is the opener of event 68, which lies past the
      // action table's rows: it opens here.
      signin_choice_screen_open(0);
      break;
    case 3:
      frontend_flag_set(0);
      // At any level other than 3 the step must first see the system's window appear before it
      // accepts the sign-in.
      state->not_online_pending = user_signin_level(state->setup_user) != 3 ? 1 : 0;
      online_services_set_modes(get_online_services(), 1, 0);
      break;
    case 4: step4_entry(state); break;
    case 5: front_end_enter(); break;
    default: break;
  }
  state->setup_step = step;
}

// Waits in two stages, because a user who is already signed in would otherwise pass before the
// window had opened. With level 2, for example, not_online_pending starts at 1: system_ui_visible
// 0 holds, 1 clears the mark, and the next 0 with a signed-in user leads to step 4. At level 3 the
// first stage is skipped.
void user_setup_signin_step(UserSetupState* state) {
  if (state->not_online_pending) {
    if (system_ui_visible == 1) state->not_online_pending = 0;
    return;
  }
  if (system_ui_visible == 0 && user_signed_in(state->setup_user)) user_setup_set_state(state, 4);
}

// Does one piece of work each time the save work is idle. For an empty slot the first idle pass
// resets the record and issues a save; the next finds load_requested 0 and save_issued 1, and goes
// to step 5 if that save succeeded.
void user_setup_save_step(UserSetupState* state) {
  if (profile_save_busy()) return;
  const int32_t u = state->setup_user;
  if (state->load_requested) {
    // A load that gave up waiting for the scheduler read nothing; it is
    // idle now, so the stored record is loaded after all.
    if (profile_last_load_result() == record_const::kSchedulerBusy) {
      profile_slot_load(u);
      // load_requested stays 1, so the result of the repeated load is examined here too.
      return;
    }
    state->load_requested = 0;
    PlayerRecordSet* set = record_set();
    // Tested before the loaded flag: a slot marked for saving again is written as it stands,
    // without the reset.
    if (slot_resave(u)) {
      state->save_issued = 1;
      if (set != nullptr) profile_slot_flush(*set, u);
    } else if (!slot_loaded(u) && set != nullptr) {
      profile_slot_reset(*set, u);
      state->save_issued = 1;
      profile_slot_flush(*set, u);
    }
    return;
  }
  // A failed save holds the state in step 4; the front end is not entered while the last save
  // counts as failed.
  if (state->save_issued && profile_last_save_failed()) return;
  state->save_issued = 0;
  user_setup_set_state(state, 5);
}

GameState* user_setup_state_make(const StateDescriptor&) { return new UserSetupState; }

SigninChoiceScreen::SigninChoiceScreen(int32_t page_id, ElementParams* record)
    : UiContentPage(reinterpret_cast<void*>(intptr_t(page_id)), fc::kSigninChoiceName, record) {
  panel = new UiFramedWidgetA(fc::kSigninChoicePanelName, 1);
  ui_element_set_handler(panel, new UiHandlerAdaptor(this, &signin_choice_screen_on_event));
  ui_content_page_set_content(this, panel, fc::kSigninChoicePanelWidth, fc::kSigninChoicePanelHeight);
  caption = new UiText;
  ui_text_set_string(caption, get_message_text(fc::kSigninChoiceCaption));
  ui_text_set_halign(caption, 2);
  add_child(caption);
  continue_button = button(this, fc::kSigninContinueMessage);
  signin_button = button(this, fc::kSigninPromptMessage);
  // Comes after both buttons are made, since focus_on writes to each of them.
  focus_on(this, 0);
  ui_element_set_pointer_target(this, 1);
}

void SigninChoiceScreen::layout() {
  UiContentPage::layout();
  ui_element_set_centre(caption, fc::kPlainPageX, fc::kSigninCaptionY);
  for (UiButtonA* b : {continue_button, signin_button})
    ui_button_b_resize(b, fc::kSigninButtonWidth, fc::kSigninButtonHeight);
  ui_element_set_centre(continue_button, fc::kPlainPageX, fc::kSigninContinueY);
  ui_element_set_centre(signin_button, fc::kPlainPageX, fc::kSigninPromptY);
}

bool SigninChoiceScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (kind != kUiInputList || event == nullptr) return UiContentPage::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  if (key & (kUiKeyUp | kUiKeyDown)) {
    // With two buttons up and down do the same: the XOR turns 0 into 1 and 1 into 0, so the focus
    // wraps.
    focus_on(this, focused ^ 1);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  if ((key & kUiKeyConfirm) == 0) return UiContentPage::handle_input(kind, event);
  // A confirm is passed on as a pointer release on the focused button, so pad and pointer share
  // one path.
  signin_choice_screen_on_event(this, focused == 0 ? continue_button : signin_button, kUiPointerReleaseInside, event);
  return true;
}

SigninChoiceScreen* signin_choice_screen_create(int32_t page_id) {
  auto* screen = screen_from_record<SigninChoiceScreen>(1, fc::kPlainPageOpenSound, page_id);
  screen->layout();
  return screen;
}

void signin_choice_screen_open(int32_t page_id) {
  const Vec4 offset{fc::kScreenWidth, 0.0f, 0.0f, 0.0f};
  ui_stage_show(signin_choice_screen_create(page_id), ui_new_element_d(&offset, 0));
}

// The panel uses this routine as well, but matches neither button, so a release on it changes
// nothing.
int32_t signin_choice_screen_on_event(void* object, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<SigninChoiceScreen*>(object);
  if (kind != kUiPointerReleaseInside || screen == nullptr) return 1;
  if (element == screen->signin_button) {
    ui_overlay_show(action_queue_get(), 0, nullptr);
    signin_ui_show(0);
  } else if (element == screen->continue_button) {
    ui_overlay_show(action_queue_get(), 0, nullptr);
    platform_user_take(0);
    user_setup_set_state(current_user_setup, 4);
  }
  return 1;
}

}  // namespace vantor

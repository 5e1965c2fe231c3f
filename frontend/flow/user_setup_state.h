// The direct start's game state: it makes user 0 the front end's user,
// checks the sign-in, has the user's record loaded (reset and saved when
// nothing usable was stored) and enters the front end. The sign-in choice
// screen offers to carry on as the user is or to ask for the platform's
// sign-in.
#pragma once

#include <cstdint>

#include "game/flow/state_manager.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiButtonA;
class UiFramedWidgetA;
class UiText;

class UserSetupState : public GameState {
 public:
  ~UserSetupState() override;
  void initialise() override;            // user_setup_enter
  void enter() override;                 // user_setup_start
  bool release_query() override { return true; }  // user_setup_may_release
  void fixed_update(float dt) override;  // user_setup_step

  int32_t setup_step = 0;
  uint8_t not_online_pending = 0;
  int32_t setup_user = 0;
  uint8_t load_requested = 0;
  uint8_t save_issued = 0;
};

// Null unless a user set-up state lives.
extern UserSetupState* current_user_setup;
UserSetupState* user_setup_current();
void user_setup_set_state(UserSetupState* state, int32_t step);
void user_setup_signin_step(UserSetupState* state);
void user_setup_save_step(UserSetupState* state);

GameState* user_setup_state_make(const StateDescriptor& descriptor);

// A framed panel captioned with the choice over two labelled buttons; the
// pad moves the focus between them and A presses the focused one. The
// panel is the page's content.
class SigninChoiceScreen : public UiContentPage {
 public:
  SigninChoiceScreen(int32_t page_id, ElementParams* record);  // signin_choice_screen_construct
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  // The panel centred, both buttons the same size again, each centred on
  // its place.
  void layout() override;

  UiFramedWidgetA* panel = nullptr;
  UiText* caption = nullptr;
  UiButtonA* continue_button = nullptr;
  UiButtonA* signin_button = nullptr;
  // The button a confirm presses: 0 continue, 1 sign-in.
  int32_t focused = 0;
};

SigninChoiceScreen* signin_choice_screen_create(int32_t page_id);
void signin_choice_screen_open(int32_t page_id);
// The routine behind the screen's handler adaptors: acts on kind 5 only.
int32_t signin_choice_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);

}  // namespace vantor

// The main menu: a carousel of the ways into play, the achievements view and
// the exit, with the two title images over it. While it is open the online
// services' notifications are suspended.
#pragma once

#include <cstdint>

#include "frontend/model/carousel.h"
#include "ui/dialogs/message_dialogs.h"

namespace vantor {

class UiImage;

class MainMenuScreen : public UiCarouselScreen {
 public:
  MainMenuScreen(int32_t argument, ElementParams* record);  // main_menu_construct
  ~MainMenuScreen() override;
  void build();                                             // main_menu_build
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // main_menu_handle_input
  void update(float dt) override;                                       // main_menu_update
  // A step back to the menu faces the entry the player left it on.
  void page_restore_argument(int32_t argument) override;

  UiImage* second_image = nullptr;
  UiImage* first_image = nullptr;
  int32_t entry_primary = -1;
  int32_t entry_second = -1;
  int32_t entry_third = -1;
  int32_t entry_d = -1;
  int32_t entry_e = -1;
  int32_t entry_f = -1;
  int32_t entry_achievements = -1;
  int32_t entry_exit = -1;
  int32_t entry_last = -1;
};

class ExitConfirmDialog : public UiMessageDialog {
 public:
  ExitConfirmDialog();        // exit_confirm_construct: finished, ready to push
  int32_t on_accept() override;  // exit_confirm_accept
};

// The exit's yes: the dialog closes with its sound and the game is left.
void exit_confirm_accept(UiElement* dialog);

extern uint8_t main_menu_flag;
// Sets the flag byte (the main menu's opener clears it).
void main_menu_flag_set();
extern const Vec4 main_menu_tint;

void main_menu_open(int32_t argument);
MainMenuScreen* main_menu_create(int32_t argument);
// The screen on the stage, null when none is open.
MainMenuScreen* main_menu_current();

}  // namespace vantor

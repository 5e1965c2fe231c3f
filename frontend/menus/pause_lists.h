// The pause lists: the three-item list the pause menu's second row opens
// (the volume settings, the options and quit with its confirmation) and
// the short list of the same two actions without quit. Quitting ends play
// and leaves the play screens for a fresh plain layer.
#pragma once

#include <cstdint>

#include "frontend/menus/menu_list_screen.h"
#include "ui/dialogs/message_dialogs.h"

namespace vantor {

class PlayPauseListScreen : public MenuListScreen {
 public:
  using MenuListScreen::MenuListScreen;
  int32_t item_count() override { return 3; }
  const char* item_label(int32_t index) override;  // pause_menu_item_label
  void item_chosen(int32_t index) override;        // pause_menu_item_chosen

  int32_t extra_word = 0;
};

class ShortPauseMenuScreen : public MenuListScreen {
 public:
  using MenuListScreen::MenuListScreen;
  int32_t item_count() override { return 2; }
  const char* item_label(int32_t index) override;  // short_pause_menu_item_label
  void item_chosen(int32_t index) override;        // short_pause_menu_item_chosen
  // The user who controls the front end, -1 for none.
  int32_t user() const;                            // short_pause_menu_user
};

class QuitPlayDialog : public UiMessageDialog {
 public:
  QuitPlayDialog();          // quit_dialog_construct
  int32_t on_accept() override;  // quit_dialog_confirm
};

// The extras list's quit from the main menu: the exit's question, its yes
// and no side by side; yes leaves the game as the main menu's exit does.
class ExtrasQuitPrompt : public UiPromptDialog {
 public:
  ExtrasQuitPrompt();
  int32_t on_accept() override;
};

PlayPauseListScreen* play_pause_list_create(int32_t page_id);
ShortPauseMenuScreen* short_pause_menu_create(int32_t page_id);
// The open routines: the screen slid in on the current stage.
void play_pause_list_open(int32_t page_id);
void short_pause_menu_open(int32_t page_id);

}  // namespace vantor

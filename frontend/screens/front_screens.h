// The front end's screens between the grid and play and back: the pause
// menu with its confirmation dialogs and the result page after play (the
// item screens are in item_screens.h). Each is opened by its row of the
// action queue's action table.
#pragma once

#include <cstdint>

#include "frontend/screens/item_screens.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class PauseMenuScreen : public UiScreen {
 public:
  explicit PauseMenuScreen(ElementParams* record);
  void build();  // pause_menu_build
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;  // pause_menu_back

  UiMenuColumn* list = nullptr;
  UiListTextEntry* resume_row = nullptr;
  UiListTextEntry* hold_resume_row = nullptr;  // the hold-to-resume screen
  UiListTextEntry* second_page_row = nullptr;
  UiListTextEntry* restart_row = nullptr;  // null in single-record play
  UiListTextEntry* quit_row = nullptr;
};
void pause_menu_open(int32_t argument);
PauseMenuScreen* pause_menu_create(int32_t argument);
// Posts event 24: the front end opens the pause menu.
void pause_event_post();
// Issues again the play request that started the running game.
void play_flow_restart();
// The pause menu's rows resume, second page and quit; the quit row's handling.
void pause_menu_resume();

class QuitConfirmDialog : public UiMessageDialog {
 public:
  QuitConfirmDialog();
  ~QuitConfirmDialog() override;
  int32_t on_accept() override;  // quit_confirm_accept
};
extern QuitConfirmDialog* quit_dialog_instance;
// A quit confirmation's yes: the dialog closes with its sound, the stage
// shows a fresh plain layer over an empty queue and play ends (reason 1).
void play_quit_confirmed(UiElement* dialog, const char* menu);

class RestartConfirmDialog : public UiMessageDialog {
 public:
  RestartConfirmDialog();
  int32_t on_accept() override;  // restart_confirm_accept
};

}  // namespace vantor

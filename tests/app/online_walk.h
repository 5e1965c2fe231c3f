// What the online walks of the running title wait on: the front end idle,
// the main menu's and the match mode's selections, and the members the
// lobby's panels list.
#pragma once

#include <cstdint>

#include "core/text/action_queue.h"
#include "frontend/online_screens/member_panels.h"
#include "frontend/online_screens/online_lobby_screen.h"
#include "frontend/online_screens/online_setup_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "title_boot.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host::test {

inline bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

// The carousel's entry once it stands still.
inline int32_t menu_selected() {
  MainMenuScreen* menu = on_stage<MainMenuScreen>();
  return menu != nullptr && queue_idle() && menu->move_direction == 0 ? menu->selected : -2;
}

inline bool menu_on_online_entry() {
  MainMenuScreen* menu = on_stage<MainMenuScreen>();
  return menu_selected() >= 0 && menu->selected == menu->entry_d;
}

// The match mode's selected entry.
inline int32_t root_selected() {
  auto* screen = on_stage<MatchModeScreen>();
  auto* list = screen != nullptr ? dynamic_cast<UiListWidget*>(screen->root) : nullptr;
  return list != nullptr ? list->selected : -2;
}

// The members the lobby's panels list (the session's member lists); -1
// without a lobby.
inline int32_t lobby_members() {
  auto* lobby = on_stage<OnlineLobbyScreen>();
  if (lobby == nullptr) return -1;
  int32_t n = 0;
  for (MemberListPanel* panel : {static_cast<MemberListPanel*>(lobby->panel_left),
                                 static_cast<MemberListPanel*>(lobby->panel_right),
                                 static_cast<MemberListPanel*>(lobby->panel_centre)})
    if (panel != nullptr) n += panel->row_count();
  return n;
}

}  // namespace vantor::host::test

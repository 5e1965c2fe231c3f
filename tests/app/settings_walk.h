// What the title tests that walk the settings with the pad wait for before
// each press: a screen standing on the stage with the front end idle, the
// main menu on an entry, the settings menu on a row. Called on the title
// thread.
#pragma once

#include <cstdint>

#include "frontend/screens/main_menu_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "title_boot.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host::test {

template <class T>
T* idle_on() {
  T* s = on_stage<T>();
  return s != nullptr && front_idle() ? s : nullptr;
}
inline MainMenuScreen* menu_on(int32_t MainMenuScreen::*entry) {
  MainMenuScreen* m = idle_on<MainMenuScreen>();
  return m != nullptr && m->move_direction == 0 && m->selected == m->*entry ? m : nullptr;
}
inline bool settings_on(int32_t row) {
  SettingsMenuScreen* s = idle_on<SettingsMenuScreen>();
  return s != nullptr && s->list->selected == row;
}

}  // namespace vantor::host::test

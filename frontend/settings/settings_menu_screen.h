// The settings menu the main menu's options open: one row per settings
// screen and per further screen it offers, each posting the front-end
// event that opens its screen.
#pragma once

#include <cstdint>
#include <iterator>

#include "frontend/constants.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiMenuColumn;
class UiListTextEntry;

class SettingsMenuScreen : public UiScreen {
 public:
  explicit SettingsMenuScreen(int32_t owner);
  void build();
  void focus_gained() override;
  bool on_back() override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  UiMenuColumn* list = nullptr;
  UiListTextEntry* rows[std::size(frontend_constants::kSettingsMenuRows)] = {};
};

SettingsMenuScreen* settings_menu_create(int32_t owner);
void settings_menu_open(int32_t owner);

}  // namespace vantor

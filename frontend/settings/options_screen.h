// The options screen: a six-way choice stepped with a next and a previous
// button (left and right on a pad), written to the active player's record
// at each step, and two on/off checks that reach the record, which is then
// saved, only when the player leaves through the close control (B on a pad,
// or A while no check has the focus). On a pad down and up move the focus
// from the choice to the checks and back, and A clicks the focused check.
// Without a controlling user it shows the defaults and writes nothing.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiButtonA;
class UiText;
class UiTitledPanelB;
class UiToggle;

// Its titled panel, with the close marker, is the page's content.
class OptionsScreen : public UiContentPage {
 public:
  explicit OptionsScreen(int32_t page_id);  // options_screen_construct
  void build() {}
  void layout() override;  // options_screen_refresh
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;

  UiTitledPanelB* panel = nullptr;
  UiElement* close_control = nullptr;  // the panel's marker
  UiText* caption = nullptr;
  UiText* choice_text = nullptr;
  UiButtonA* next_button = nullptr;
  UiButtonA* previous_button = nullptr;
  int32_t choice = 0;
  UiText* first_check_label = nullptr;
  UiToggle* first_check = nullptr;
  UiText* second_check_label = nullptr;
  UiToggle* second_check = nullptr;
  UiToggle* focused_check = nullptr;  // the pad's; null while on the choice
};

OptionsScreen* options_screen_create(int32_t page_id);
void options_screen_open(int32_t page_id);
// Every adaptor of the screen reaches it; answers 1.
int32_t options_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);

}  // namespace vantor

// The two-slider settings screen: both sliders open at their defaults;
// confirm stores them in the local player's record, lets the view rebuild,
// saves the record and steps back; back leaves the record as it was.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiListTextEntry;
class UiMenuColumn;
class UiSlider;

class SliderSettingsScreen : public UiScreen {
 public:
  explicit SliderSettingsScreen(int32_t owner);  // slider_screen_construct
  void build();                                  // slider_screen_build
  bool on_back() override;                       // slider_screen_back
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // slider_screen_on_item
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  void update(float dt) override;

  UiMenuColumn* list = nullptr;
  UiListTextEntry* first_slider_item = nullptr;
  UiListTextEntry* second_slider_item = nullptr;
  UiListTextEntry* confirm_item = nullptr;
  UiSlider* first_slider = nullptr;
  UiSlider* second_slider = nullptr;
};

SliderSettingsScreen* slider_screen_create(int32_t owner);
void slider_screen_show(int32_t owner);

}  // namespace vantor

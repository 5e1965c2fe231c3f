// The option screen with layout panels: one two-way option of the active
// player, stepped with left and right on its row, and beside it the panel of
// the current choice (a picture with four labels). Done stores the choice
// in the record, saves it and steps back. A hidden page of ten lines is
// built too; only the page mode places it.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

class UiFramedWidgetA;
class UiListTextEntry;
class UiMenuColumn;
class UiText;

class OptionLayoutPanel : public UiImage {
 public:
  OptionLayoutPanel(int32_t variant);
  void build();   // option_panel_build
  void place();   // option_panel_layout
  float content_width();  // option_panel_content_width

  UiText* top_left = nullptr;
  UiText* bottom_right = nullptr;
  UiText* bottom_left = nullptr;
  UiText* top_right = nullptr;
  int32_t variant;
};

class OptionLayoutScreen : public UiScreen {
 public:
  explicit OptionLayoutScreen(int32_t owner);  // option_screen_construct
  void build();                                // option_screen_build
  void layout() override;                      // option_screen_layout
  void update(float dt) override;              // option_screen_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // option_screen_input
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // option_screen_item_activated

  UiMenuColumn* list = nullptr;
  UiListTextEntry* option_item = nullptr;
  UiListTextEntry* done_item = nullptr;
  uint8_t option_selector = 0;  // 1: left and right step the option
  uint8_t selection = 0;
  UiFramedWidgetA* panel_frame = nullptr;
  OptionLayoutPanel* panels[2] = {};
  UiFramedWidgetA* page_frame = nullptr;
  UiText* page_lines[10] = {};
  int32_t mode = 0;
};

OptionLayoutScreen* option_screen_create(int32_t owner);
void option_screen_open(int32_t owner);
void option_screen_refresh(OptionLayoutScreen* screen);
void option_screen_step(OptionLayoutScreen* screen, int32_t direction);

}  // namespace vantor

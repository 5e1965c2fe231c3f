// The menu screens that are a column of labelled buttons inside a framed
// panel with a close control; the panel is the page's content, kept in the
// middle of the screen. A concrete menu answers how many items it
// has, their labels, what a press on one does and what the close control
// does before the screen steps back. The buttons are built once, when the
// screen starts, for the item count at that moment. On a pad, up and down
// move the focus over the items (it starts on the first), A presses the
// focused one and B the close control.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiButtonA;
class UiFramedWidgetA;
class UiText;

class MenuListScreen : public UiContentPage {
 public:
  explicit MenuListScreen(int32_t page_id);  // menu_list_screen_construct
  void build();                              // menu_list_screen_build_items (start)
  void layout() override;                    // the panel centred, then the column
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  // A step back puts the pad's focus on the item the menu was left by.
  void page_restore_extra(int32_t extra) override;

  virtual int32_t item_count() = 0;
  virtual const char* item_label(int32_t index) = 0;
  virtual void item_chosen(int32_t index) = 0;
  // Runs before the screen steps back.
  virtual void back_chosen() {}

  UiFramedWidgetA* panel = nullptr;
  UiText* caption = nullptr;
  UiButtonA* close_control = nullptr;
  std::vector<UiButtonA*> items;
  int32_t focus = -1;  // the pad's item; the first once built, -1 with none
};

// The menus' framed panel of the style and size as the page's content
// (centred by the page's layout), with its caption text (placed by the
// screen) above it.
struct MenuFrame {
  UiFramedWidgetA* panel;
  UiText* caption;
};
MenuFrame menu_frame_add(UiContentPage* page, int32_t style, float width, float height, int32_t caption_message);

// A pad's A presses the focused element (none: nothing), its B the close
// control, through the screen's event routine; true when one was pressed.
bool pad_press_focused(void* screen, UiHandlerRoutine routine, UiElement* focused, UiElement* close_control,
                       const UiInputEvent* event);

// Every adaptor of the screen reaches it; answers 1.
int32_t menu_list_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);

}  // namespace vantor

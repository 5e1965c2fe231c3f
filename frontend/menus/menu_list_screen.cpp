/*
 * Runs a column of buttons whose number, labels and effects come from a derived menu through
 * virtual calls. The constructor makes the frame and the close control, build adds the item
 * buttons, and layout places them. Pointer releases arrive through the adaptors and pad presses
 * through pad_press_focused, and both end in menu_list_screen_on_event, which tells the buttons
 * apart by their address. The items vector and the focus index are shared by all of these steps,
 * so an item's index means the same in each.
 */
#include "frontend/menus/menu_list_screen.h"

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/screens/screen_pattern.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

UiButtonA* adapted_button(MenuListScreen* screen, const char* label) {
  UiButtonA* button = ui_button_a_create(label);
  ui_element_set_handler(button, new UiHandlerAdaptor(screen, &menu_list_screen_on_event));
  ui_element_add_child(screen, button);
  return button;
}

// Both indices are checked against the vector, so -1 or an index beyond the end simply lights
// nothing. The old item is cleared before the new one is set, so focusing the same item again
// leaves it lit.
void focus_on(MenuListScreen* screen, int32_t index) {
  if (screen->focus >= 0 && size_t(screen->focus) < screen->items.size())
    ui_element_set_pointer_inside(screen->items[size_t(screen->focus)], 0);
  screen->focus = index;
  if (index >= 0 && size_t(index) < screen->items.size()) ui_element_set_pointer_inside(screen->items[size_t(index)], 1);
}

}  // namespace

// The items are left to build because item_count and item_label are pure virtual here, and a call
// made while the base is being constructed does not reach the derived menu.
MenuListScreen::MenuListScreen(int32_t)
    : UiContentPage(nullptr, fc::kMenuListName, ScreenRecord(1, fc::kMenuListOpenSound).get()) {
  const MenuFrame frame =
      menu_frame_add(this, 2, fc::kMenuListPanelWidth, fc::kMenuListPanelHeight, fc::kMenuListCaptionMessage);
  panel = frame.panel;
  caption = frame.caption;
  close_control = adapted_button(this, get_message_text(fc::kMenuListCloseMessage));
  ui_element_set_pointer_target(this, 1);
}

// Also used by screens that are not a MenuListScreen, so the caption is returned unplaced and the
// caller has to position it.
MenuFrame menu_frame_add(UiContentPage* page, int32_t style, float width, float height, int32_t caption_message) {
  auto* panel = new UiFramedWidgetA(fc::kMenuListPanelName, style);
  ui_content_page_set_content(page, panel, width, height);
  ui_content_page_recentre(page);
  auto* caption = new UiText;
  ui_text_set_halign(caption, 2);
  ui_text_set_string(caption, get_message_text(caption_message));
  ui_element_add_child(page, caption);
  return {panel, caption};
}

void MenuListScreen::build() {
  const int32_t n = item_count();
  items.clear();
  items.reserve(n > 0 ? size_t(n) : 0u);
  for (int32_t i = 0; i < n; ++i) items.push_back(adapted_button(this, item_label(i)));
  // The pad's focus shows from the start, on the first item.
  focus_on(this, n > 0 ? 0 : -1);
}

// Has to run after build: while items is empty the check fails and the index is dropped.
void MenuListScreen::page_restore_extra(int32_t extra) {
  if (extra >= 0 && size_t(extra) < items.size()) focus_on(this, extra);
}

void MenuListScreen::layout() {
  UiContentPage::layout();
  ui_element_set_position(caption, fc::kMenuListX, fc::kMenuListTop - fc::kMenuListStep, 0.0f);
  // The rows go down from the top, one step each, added up in single precision.
  float y = fc::kMenuListTop;
  for (UiButtonA* button : items) {
    ui_element_set_centre(button, fc::kMenuListX, y);
    y += fc::kMenuListStep;
  }
  ui_element_set_centre(close_control, fc::kMenuListX, fc::kMenuListCloseY);
}

bool MenuListScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (kind != kUiInputList || event == nullptr) return UiContentPage::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  const int32_t n = int32_t(items.size());
  if ((key & (kUiKeyUp | kUiKeyDown)) != 0 && n > 0) {
    // Up adds n - 1 instead of subtracting 1, so the remainder is never taken of a negative
    // number. With 4 items, up from 0 gives 3 % 4 = 3, and down from 3 gives 4 % 4 = 0. Down wins
    // when both keys are set.
    const int32_t step = (key & kUiKeyDown) != 0 ? 1 : n - 1;
    focus_on(this, focus < 0 ? 0 : (focus + step) % n);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  UiElement* focused = focus >= 0 && focus < n ? items[size_t(focus)] : nullptr;
  if (pad_press_focused(this, &menu_list_screen_on_event, focused, close_control, event)) return true;
  return UiContentPage::handle_input(kind, event);
}

bool pad_press_focused(void* screen, UiHandlerRoutine routine, UiElement* focused, UiElement* close_control,
                       const UiInputEvent* event) {
  const uint32_t key = event->reserved_word;
  // A goes before B, and A with nothing focused presses nothing even if B is set as well. The
  // routine is called directly, with the release kind that the screens' event routines act on. The
  // caller has to rule out a null event first.
  UiElement* pressed = (key & kUiKeyConfirm) != 0 ? focused : (key & kUiKeyBack) != 0 ? close_control : nullptr;
  if (pressed == nullptr) return false;
  routine(screen, pressed, kUiPointerReleaseInside, event);
  return true;
}

int32_t menu_list_screen_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<MenuListScreen*>(target);
  if (kind != kUiPointerReleaseInside || element == nullptr) return 1;
  if (element == screen->close_control) {
    // The menu's own step runs while the screen is still the current one, and the routine returns
    // right after on_back without touching the screen again.
    screen->back_chosen();
    screen->on_back();
    return 1;
  }
  for (int32_t i = 0; i < screen->item_count(); ++i) {
    // item_count is asked anew on each pass and may differ from the count the buttons were built
    // for, hence the size check before indexing.
    if (size_t(i) >= screen->items.size() || element != screen->items[size_t(i)]) continue;
    // A step back from what the item opens builds this menu again: it takes
    // its focus back from the menu's own entry in the queue.
    action_queue_set_newest_extra(action_queue_get(), i);
    // Comes after the index is stored, because the choice may open another page, and then the
    // newest entry in the queue might no longer be this menu's.
    screen->item_chosen(i);
  }
  return 1;
}

}  // namespace vantor

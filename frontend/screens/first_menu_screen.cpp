/*
 * Builds a screen around a three-item menu list, shows it on the stage, and logs the index of each
 * delivered item in chosen, where the caller can read it through the returned pointer.
 */
#include "frontend/screens/first_menu_screen.h"

#include "ui/constants.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
constexpr const char kScreenName[] = "first_menu_screen";
}  // namespace

FirstMenuScreen::FirstMenuScreen(ElementParams* record, const char* const texts[3])
    : UiScreen(nullptr, kScreenName, record) {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  for (int i = 0; i < 3; ++i) items[i] = ui_list_widget_add_text_item(list, texts[i]);
  ui_screen_attach_root(this, list);
  // The column takes its size at its first update; centre it then.
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
}

bool FirstMenuScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // The base class goes first, and an event it takes is not logged. Otherwise the item is matched
  // by pointer, whatever the event kind, and repeats are appended again.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  for (int32_t i = 0; i < 3; ++i) {
    if (item != items[i]) continue;
    chosen.push_back(i);
    return true;
  }
  return false;
}

FirstMenuScreen* first_menu_screen_show(const char* const texts[3]) {
  ElementParams params;
  element_params_init(&params, 0, uc::kPageSilent);
  auto* screen = new FirstMenuScreen(&params, texts);
  element_params_destroy(&params);
  ui_stage_show(screen, ui_new_element_c());
  return screen;
}

}  // namespace vantor

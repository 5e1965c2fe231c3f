#include "frontend/settings/settings_menu_screen.h"

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/screens/screen_pattern.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

SettingsMenuScreen::SettingsMenuScreen(int32_t)
    : UiScreen(nullptr, fc::kSettingsMenuName, ScreenRecord(1, fc::kSettingsOpenSound).get()) {}

void SettingsMenuScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  for (size_t i = 0; i < std::size(rows); ++i)
    rows[i] = ui_list_widget_add_text_item(list, get_message_text(fc::kSettingsMenuRows[i].message));
  screen_menu_attach(this, list);
}

namespace {

// The information pages are dialogs over this menu: their rows stay queued
// after they close, and go with the menu's next step.
void drop_info_pages(ActionQueue* queue) {
  while (queue->count > 1) {
    const int32_t last = action_queue_last_action(queue);
    if (last != fc::kActionInfoPagesA && last != fc::kActionInfoPagesB) break;
    --queue->count;
  }
}

}  // namespace

// Back from the pages: the header is built from the queue's newest rows,
// which would still name the closed pages.
void SettingsMenuScreen::focus_gained() {
  drop_info_pages(action_queue_get());
  UiScreen::focus_gained();
}

bool SettingsMenuScreen::on_back() {
  drop_info_pages(action_queue_get());
  return action_queue_go_back();
}

// Else the first B of the page opened next went back to a closed page.
// The rows chosen while the pages were queued were recorded on them: the
// menu's own entry gets the row again, for the step back to this menu.
bool SettingsMenuScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  for (size_t i = 0; i < std::size(rows); ++i) {
    if (item == nullptr || item != rows[i]) continue;
    ActionQueue* queue = action_queue_get();
    drop_info_pages(queue);
    action_queue_set_newest_extra(queue, int32_t(i));
    action_dispatch_event(&action_state, fc::kSettingsMenuRows[i].action);
    return true;
  }
  return false;
}

SettingsMenuScreen* settings_menu_create(int32_t owner) { return screen_create<SettingsMenuScreen>(owner); }
void settings_menu_open(int32_t owner) { screen_show_on<SettingsMenuScreen>(&ui_new_element_b, owner); }

}  // namespace vantor

#include "ui/toolkit/ui_screen.h"

#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
void tell_attached(UiElement* root) {
  if (auto* list = dynamic_cast<UiListWidget*>(root)) list->on_attached();
}
void make_panel() { ui_text_panel_create(0, nullptr, nullptr, 0, nullptr, 0); }
}  // namespace

UiScreen::UiScreen(void* owner, const char* name, ElementParams* record) : UiPage(owner, name, record) {}

bool UiScreen::on_item_event(UiElement*, int32_t, const UiInputEvent*) { return false; }

void UiScreen::update_bounds() { ui_page_bounds_whole_screen(this); }

void UiScreen::page_restore_extra(int32_t extra) {
  auto* list = dynamic_cast<UiListWidget*>(root);
  // A list that has run an update is on the page being left, not the new one.
  if (list == nullptr || list->announced != -1) return;
  if (extra > 0 && extra < list->count) list->select_index(extra);
}

void ui_screen_noop(UiScreen*) {}

void ui_screen_prepare(UiScreen* screen) {
  ui_page_set_flag_80(screen);
  screen->root_centre_y = uc::kScreenRootY;
}

void ui_screen_set_header(UiScreen* screen, UiElement* header, float width, float height) {
  screen->header = header;
  screen->add_child(header);
  header->set_size(width, height);
  header->layout();
}

void ui_screen_attach_root(UiScreen* screen, UiElement* root) {
  make_panel();
  screen->root = root;
  ui_element_set_handler(root, new UiHandlerAdaptor(screen, &ui_screen_item_event_callback));
  tell_attached(root);
  screen->add_child(root);
}

void ui_screen_replace_root(UiScreen* screen, UiElement* root) {
  make_panel();
  if (screen->root != nullptr) ui_element_remove_child(screen, screen->root);
  screen->add_child(root);
  screen->root = root;
  // A root attached before keeps one adaptor, not one per attachment.
  if (UiEventHandler* old = ui_element_get_handler(root)) old->destroy(1);
  ui_element_set_handler(root, new UiHandlerAdaptor(screen, &ui_screen_item_event_callback));
  tell_attached(root);
}

void ui_screen_centre_elements(UiScreen* screen) {
  ui_page_clear_flag_40(screen);
  if (screen->header != nullptr) ui_element_set_centre(screen->header, uc::kScreenCentreX, uc::kScreenHeaderY);
  if (screen->root == nullptr) return;
  // A column not yet measured has no size to centre: it would hang from the
  // centre point, right of the middle and down towards the footer.
  auto* list = dynamic_cast<UiMenuColumn*>(screen->root);
  if (list != nullptr && list->built != 0 && list->dirty != 0) ui_menu_list_measure(list);
  ui_element_set_centre(screen->root, uc::kScreenCentreX, screen->root_centre_y);
}

int32_t ui_screen_item_event_callback(void* target, UiElement* item, int32_t kind, const UiInputEvent* event) {
  return static_cast<UiScreen*>(target)->on_item_event(item, kind, event) ? 1 : 0;
}

}  // namespace vantor

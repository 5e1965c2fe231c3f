// The screen base of the menu screens: a page that owns an optional header
// element and a root element (as a rule a menu list) and learns of the
// user's choices through on_item_event, which the root's handler adaptor
// reaches.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiScreen : public UiPage {
 public:
  UiScreen(void* owner, const char* name, ElementParams* record);

  // A chosen item of the root: the item, kind 1 and the input event that
  // chose it. The base answers false.
  virtual bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event);
  // ui_screen_update_bounds: the whole screen, whatever the children.
  void update_bounds() override;
  // A step back builds the page anew: its menu column goes back to the row
  // the player left it on (the column's own record in the queue).
  void page_restore_extra(int32_t extra) override;

  UiElement* header = nullptr;  // child; the screen's panel
  UiElement* root = nullptr;    // child
  float root_centre_y = 0.0f;
};

// The first step of a screen's set-up: page flag 0x80, the default root y.
void ui_screen_prepare(UiScreen* screen);
// ui_screen_set_panel: a header set before stays attached; the field names
// only the latest.
void ui_screen_set_header(UiScreen* screen, UiElement* header, float width, float height);
// The screen class's empty operation.
void ui_screen_noop(UiScreen* screen);
// A fresh text panel, the root with an adaptor that reaches on_item_event,
// the root told it is attached, then added as the screen's child.
void ui_screen_attach_root(UiScreen* screen, UiElement* root);
// The old root is only detached (the caller keeps it).
void ui_screen_replace_root(UiScreen* screen, UiElement* root);
// Header and root centred on the screen's centre x.
void ui_screen_centre_elements(UiScreen* screen);
int32_t ui_screen_item_event_callback(void* target, UiElement* item, int32_t kind, const UiInputEvent* event);

}  // namespace vantor

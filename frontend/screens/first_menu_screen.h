// The first menu screen: a screen whose root is a three-item menu column,
// shown on the main stage. It remembers the items the column delivers.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/widgets/ui_list_widget.h"
#include "ui/toolkit/ui_screen.h"

namespace vantor {

class FirstMenuScreen : public UiScreen {
 public:
  FirstMenuScreen(ElementParams* record, const char* const texts[3]);
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;

  UiMenuColumn* list = nullptr;
  UiListTextEntry* items[3] = {};
  // The index of every item delivered, in order.
  std::vector<int32_t> chosen;
};

// Builds the screen and shows it on the current stage with a cut.
FirstMenuScreen* first_menu_screen_show(const char* const texts[3]);

}  // namespace vantor

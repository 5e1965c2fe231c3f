// The carousel menu list: the menu list's second kind, which shows its
// entries on a strip that scrolls (and turns them) so that the selected
// entry comes to the middle. Previous and next move the selection one entry
// at a time, without wrapping; a press during a move starts the next move
// from the offset reached so far. Accepting, back and the confirmation
// flash are the menu list's.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_list_widget.h"

namespace vantor {

class UiMenuCarousel : public UiListWidget {
 public:
  explicit UiMenuCarousel(UiPage* owner);  // ui_menu_carousel_construct
  bool append(UiListEntry* entry) override;  // ui_menu_carousel_add_item: onto the strip
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_menu_carousel_on_input
  void update(float dt) override;  // the move, the strip's entries, the cursor and hints
  void select_index(int32_t index) override;

  uint8_t input_active = 0;
  int32_t target_index = -1;  // the index the last move aimed at; -1 none
  float scroll = 0.0f;
  float scroll_from = 0.0f;
  float scroll_to = 0.0f;
  float scroll_time = 0.0f;
  UiElement* strip = nullptr;  // child; holds the entries
  float row_height = 0.0f;     // the panel's: the tallest entry's
};

// A new carousel with its strip, taking input.
UiMenuCarousel* ui_menu_carousel_create(UiPage* owner);
float ui_menu_carousel_offset_of(int32_t index);
// The panel one row high at the list's width, the strip on its middle.
void ui_menu_carousel_measure(UiMenuCarousel* list);

}  // namespace vantor

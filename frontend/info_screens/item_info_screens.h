// The item info screens over the menu object's grid: the item callout kept
// filled for the selected item and shown only in the grid's mode 3 while no
// action is pending; accept hands the selected item on (action 10).
// ItemInfoScreen refuses a locked item with sound 26 and shows message 534
// for an item that is not available; OpenItemInfoScreen takes every item,
// selects parameter sub-table 2 and goes back by closing the front-end
// panel.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiItemCallout;

class ItemInfoScreen : public UiScreen {
 public:
  explicit ItemInfoScreen(int32_t owner);  // item_info_screen_construct
  void build();                            // item_info_screen_build
  void update(float dt) override;          // item_info_screen_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // item_info_screen_on_input
  // Whether the selected item may be taken.
  virtual bool item_available();
  virtual bool accepts_locked() const { return false; }
  virtual float dialog_float() const;

  UiItemCallout* dialog = nullptr;
  const void* last_item = nullptr;

 protected:
  ItemInfoScreen(int32_t owner, const char* descriptor);
};

class OpenItemInfoScreen : public ItemInfoScreen {
 public:
  explicit OpenItemInfoScreen(int32_t owner);  // open_item_screen_construct
  void build();                                // open_item_screen_build
  bool on_back() override;                     // open_item_screen_back
  bool item_available() override { return true; }
  bool accepts_locked() const override { return true; }
  float dialog_float() const override;
};

void item_info_screen_refresh(ItemInfoScreen* screen);
ItemInfoScreen* item_info_screen_create(int32_t owner);
void item_info_screen_show(int32_t owner);
OpenItemInfoScreen* open_item_screen_create(int32_t owner);
void open_item_screen_show(int32_t owner);

}  // namespace vantor

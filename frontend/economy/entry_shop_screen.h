// The entry shop: a carousel of the listed profile entries of the active
// record, each with its name, its text and its level, and two rows under it:
// choose the shown entry, and unlock or upgrade it for its price in coins
// (the entry screens' one payment rule: short, the shortfall notice opens
// and nothing changes). Paging writes the record's selected entry and wraps
// at both ends.
#pragma once

#include <cstdint>

#include "frontend/model/carousel.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {
class UiText;
}

namespace vantor {

// The entries the shop lists, in carousel order, ended by -1.
extern int32_t entry_shop_listed_entries[7];
void entry_shop_listed_entries_init();

class EntryShopScreen : public UiCarouselScreen {
 public:
  EntryShopScreen(int32_t page_id, ElementParams* record);  // entry_shop_construct
  void build();                                            // entry_shop_build
  void update(float dt) override;                          // entry_shop_step
  int32_t select_next() override;                          // entry_shop_next
  int32_t select_previous() override;                      // entry_shop_previous
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // entry_shop_activate
  bool on_back() override;                                                               // entry_shop_back
  // The info key opens the shown entry's details; a locked one refuses.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  UiMenuColumn* list = nullptr;
  UiListTextEntry* choose_row = nullptr;
  UiListTextEntry* action_row = nullptr;
  uint8_t refresh_pending = 1;
  int32_t action_mode = 0;  // 0 nothing, 1 unlock, 3 upgrade, 4 no level left, 5 finish now
  int32_t listed_count = 0;
  int32_t carousel_position = 0;
  UiText* balance_text = nullptr;  // the record's coins, over the carousel
};

EntryShopScreen* entry_shop_create(int32_t page_id);
void entry_shop_open(int32_t page_id);
// The action row's text and mode for the entry at the carousel position.
void entry_shop_update_action_row(EntryShopScreen* screen);
void entry_shop_update_choose_row(EntryShopScreen* screen);
// The balance line: the coins the active record holds.
void entry_shop_update_balance(EntryShopScreen* screen);
// The listed entry at the carousel position (the record's selection).
int32_t entry_shop_shown_entry(const EntryShopScreen* screen);
// The entry the shop opens on for the active record: its selected entry
// when owned, else the first owned listed one, else the first listed one;
// -1 when nothing is listed.
int32_t entry_shop_opening_entry();
// An entry's details page: a record row labelled with the entry's name, its
// text and its level, unlock and timing captions, closed by its button or
// back.
class UiRecordRow;
UiRecordRow* entry_info_dialog_create(int32_t page_id, int32_t index);

}  // namespace vantor

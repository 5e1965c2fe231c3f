// The entry shop: a carousel of the listed profile entries of the active
// record, each with its name, its text and its level bar, and two rows under
// it: choose the shown entry, and unlock or upgrade it for its price in
// coins (a row that costs more than the balance takes no press). Paging
// writes the record's selected entry and wraps at both ends; a purchase is
// saved when the stage takes the shop away.
#pragma once

#include <cstddef>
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
  // The info key opens the selected entry's details; a locked one refuses.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // entry_shop_input
  void on_stage_leave_begin(UiStageRef* stage) override;               // entry_shop_stage_notify

  UiMenuColumn* list = nullptr;
  UiListTextEntry* action_row = nullptr;
  UiListTextEntry* choose_row = nullptr;
  uint8_t refresh_pending = 1;
  uint8_t record_dirty = 0;  // a purchase waits for the flush
  int32_t chosen_position = -1;  // in a session: the entry last shown as chosen
  // 0 nothing, 1 unlock, 2 unlock short, 3 upgrade, 4 no level left
  int32_t action_mode = 0;
  int32_t listed_count = 0;
  int32_t carousel_position = 0;
};

EntryShopScreen* entry_shop_create(int32_t page_id);
void entry_shop_open(int32_t page_id);
// The card's two texts of an entry by its state, and its level bar's two
// values (the bar shows for owned entries only).
void entry_shop_item_texts(EntryShopScreen* screen, char* first, char* second, int32_t position, size_t size,
                           const uint8_t* entry, float* bar_first, float* bar_second);
// The action row's text, mode and enable state for the entry (null: none).
void entry_shop_update_action_row(EntryShopScreen* screen, const uint8_t* entry);
void entry_shop_update_choose_row(EntryShopScreen* screen, const uint8_t* entry);
// In a session the choose row marks the entry index chosen last.
void entry_shop_show_choice(EntryShopScreen* screen, int32_t index, uint8_t force, const uint8_t* entry);
// The listed entry at the carousel position (the record's selection).
int32_t entry_shop_shown_entry(const EntryShopScreen* screen);
// The entry the shop opens on for the active record: its selected entry
// when owned, else the first owned listed one, else the first listed one;
// -1 when nothing is listed.
int32_t entry_shop_opening_entry();
// An entry's details page of the page: a record row under the page's
// caption, labelled with the entry's name, its text and its level, unlock
// and timing captions, closed by its button or back.
class UiRecordRow;
struct UiHeaderDescription;
UiRecordRow* entry_info_dialog_create(int32_t page_id, const UiHeaderDescription* caption, int32_t index);

}  // namespace vantor

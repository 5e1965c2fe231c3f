// The item shop: a carousel of the game's items (the record's six upgrade
// entries, in the shop's order) with a use row, which makes the shown item
// the chosen one, and a buy row, which buys it or raises its level for its
// price in coins. Paging writes the record's selected item and wraps at both
// ends; the info key opens the shown item's details.
#pragma once

#include <cstdint>

#include "frontend/constants.h"
#include "frontend/model/carousel.h"
#include "game/play/play_session.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

// The item ids the shop shows, in carousel order, ended by -1.
extern int32_t item_shop_item_ids[7];
void item_shop_item_ids_init();

class UiEffectElement;

class ItemShopScreen : public UiCarouselScreen {
 public:
  ItemShopScreen(int32_t page_id, ElementParams* record);  // item_shop_construct
  void build();                                           // item_shop_build
  void update(float dt) override;                         // item_shop_update
  bool handle_input(int32_t kind, const UiInputEvent* event) override;                   // item_shop_handle_input
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // item_shop_item_chosen
  int32_t select_next() override;                                                        // item_shop_select_next
  int32_t select_previous() override;  // item_shop_select_previous
  bool on_back() override;

  UiMenuColumn* list = nullptr;
  UiListTextEntry* buy_row = nullptr;
  UiListTextEntry* use_row = nullptr;
  uint8_t refresh_pending = 1;
  int32_t shop_mode = 0;  // 0 nothing, 1 buy, 2 buy refused, 3 upgrade, 4 no level left
  int32_t entry_count = 0;
  int32_t selected_position = 0;
  // The burst glued to the entry whose level was just raised, shown for a
  // while after each raise.
  UiEffectElement* level_effect = nullptr;
  float level_effect_left = 0.0f;
};

ItemShopScreen* item_shop_create(int32_t page_id);
void item_shop_open(int32_t page_id);
void item_shop_request_refresh(ItemShopScreen* screen);
// The card text and caption of item id (size bytes each) and its two bar
// values: its level against the level maximum while owned, else no bar.
void item_shop_item_texts(char* card_text, char* caption, int32_t id, size_t size, const uint8_t* entry,
                          float* bar_first, float* bar_second);
void item_shop_refresh_buy_row(ItemShopScreen* screen, const uint8_t* entry);
void item_shop_refresh_use_row(ItemShopScreen* screen, const uint8_t* entry);
// The play item in force blocks the player's items.
bool play_item_blocks_items();
// The shown item's details: a detail row titled with the item's name, its
// description and its caption with its level, and its price, closed by its
// button or back; the shop's header comes back when it closes.
class UiDetailRow;
UiDetailRow* item_details_dialog_create(ItemShopScreen* screen, const frontend_constants::ItemTuning* tuning,
                                        const uint8_t* entry);

}  // namespace vantor

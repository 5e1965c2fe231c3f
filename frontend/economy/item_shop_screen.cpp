/*
 * Shows the listed items as cards over a use row and a buy row, and turns presses into a purchase,
 * a level-up or the choice of an item for the play. The record's selected_upgrade_entry links the
 * parts: paging writes it before the rows are refreshed, and the buy row's price is looked up by
 * it. item_shop_refresh_buy_row leaves its verdict in shop_mode, and the next press acts on that
 * mode, so a press on the buy row ends with a refresh. item_shop_item_ids_init has to run before
 * build, or no card is added. A paid purchase saves the record at once.
 */
#include "frontend/economy/item_shop_screen.h"

#include <memory>

#include "ui/elements/ui_effect_element.h"

#include "ui/records/detail_rows.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/json_requests.h"
#include "data/requests/request_values.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/play_item_handle.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/screens/status_text.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace fc = frontend_constants;

// Item ids in card order. build stops at the first -1 or after six slots, so the starting values
// mean an empty shop.
int32_t item_shop_item_ids[7] = {-1, -1, -1, -1, -1, -1, -1};

void item_shop_item_ids_init() {
  for (int32_t i = 0; i < 7; ++i) item_shop_item_ids[i] = fc::kItemShopIds[i];
  // Also forgets the item chosen for the play, so a choice made earlier does not outlast a new
  // list.
  chosen_item_id = -1;
}

namespace {

constexpr size_t kTextSize = 128;

bool id_ok(int32_t id) { return id >= 0 && id < kUpgradeEntries; }

PlayerRecord* record() { return active_player_record_get(); }

// Null for an id without tuning, -1 among them; callers have to test for it before they use the
// keys.
const fc::ItemTuning* tuning_of(int32_t id) {
  for (const fc::ItemTuning& t : fc::kItemTuning)
    if (t.id == id) return &t;
  return nullptr;
}

// Points into the record itself, so a write through the pointer changes the player's data. The
// range test keeps the offset inside the upgrade entries.
uint8_t* entry_of(int32_t id) {
  PlayerRecord* r = record();
  return r != nullptr && id_ok(id) ? r->at(PlayerRecord::upgrade(id)) : nullptr;
}

int32_t selected_id() {
  const PlayerRecord* r = record();
  return r != nullptr ? r->i32(rec::selected_upgrade_entry) : -1;
}

uint8_t* selected_entry() {
  PlayerRecord* r = record();
  return r != nullptr ? profile_selected_entry8(*r) : nullptr;
}

uint32_t state_of(const uint8_t* entry) { return item_entry_state(entry, play_item_blocks_items()); }
// An entry's words are big-endian: the level sits at byte 4, behind the state word at byte 0 that
// a purchase writes.
uint32_t level_of(const uint8_t* entry) { return entry != nullptr ? load_be32(entry + 4) : 0; }

// Gives 0 without a record or for an id out of range, so a 0 here does not prove that the item is
// free.
int32_t price_of(int32_t id) {
  const PlayerRecord* r = record();
  return r != nullptr && id_ok(id) ? upgrade_entry_cost(*r, id) : 0;
}

// Coins equal to the price are enough: 200 cover a price of 200, and 199 do not. Without a record
// nothing is covered.
bool covers(int32_t price) {
  const PlayerRecord* r = record();
  return r != nullptr && uint32_t(r->i32(rec::credits)) >= uint32_t(price);
}

void set_enabled(UiElement* element, bool on) {
  if (element != nullptr) ui_element_set_enabled(element, on ? 1 : 0);
}

void row_text(ItemShopScreen* screen, UiListTextEntry* row, const char* text) {
  if (screen->list != nullptr && row != nullptr) ui_list_widget_set_item_text(screen->list, row, text);
}

// The shown item after a move: the record's selection follows it.
int32_t moved(ItemShopScreen* screen, int32_t position) {
  screen->selected_position = position;
  // Written before the refreshes, because selected_entry() and the buy row's price lookup both go
  // through the record's selection.
  if (PlayerRecord* r = record()) r->set_i32(rec::selected_upgrade_entry, item_shop_item_ids[position]);
  const uint8_t* entry = selected_entry();
  item_shop_refresh_buy_row(screen, entry);
  item_shop_refresh_use_row(screen, entry);
  return 1;
}

void caption_refresh(ItemShopScreen* screen, const uint8_t* entry) {
  // selected belongs to the carousel base and may not name a card, for instance when none was
  // added.
  if (screen->selected < 0 || screen->selected >= int32_t(screen->items.size())) return;
  char card[kTextSize];
  char caption[kTextSize];
  float first = 0.0f, second = 0.0f;
  // The caption is the part wanted here; the name is worked out too but dropped, since a purchase
  // does not change it.
  item_shop_item_texts(card, caption, selected_id(), kTextSize, entry, &first, &second);
  UiCarouselItem* shown = screen->items[size_t(screen->selected)];
  carousel_item_set_caption(shown, caption);
  carousel_item_set_bar(shown, float(level_of(entry)), float(fc::kItemShopLevelMax));
}

}  // namespace

// Tells whether the selected play item rules items out. The handle is resolved on each call, and
// one that resolves to nothing blocks nothing. state_of passes the answer on, so a change of play
// item can change the state of each entry.
bool play_item_blocks_items() {
  DataHandle handle;
  selected_play_item_handle(&handle);
  const PlayItemRecord* item = play_item_resolve(handle);
  return item != nullptr && item->option_byte != 0;
}

// Fills the card's name from the id and its caption and bar from the entry's state. Both buffers
// must hold size bytes. The caption is a hint for a locked item, a price for one on sale and the
// owned text otherwise.
void item_shop_item_texts(char* card_text, char* caption, int32_t id, size_t size, const uint8_t* entry,
                          float* bar_first, float* bar_second) {
  *bar_first = fc::kItemShopNoBar;
  *bar_second = fc::kItemShopNoBar;
  const fc::ItemTuning* tuning = tuning_of(id);
  // Emptied first because an item without tuning writes no caption in the locked and owned cases.
  caption[0] = 0;
  switch (state_of(entry)) {
    case 0:
      if (tuning != nullptr)
        std::snprintf(caption, size, fc::kItemShopPlainFormat, text_lookup_by_key(tuning->locked_key));
      break;
    case 5: std::snprintf(caption, size, fc::kItemShopPlainFormat, get_message_text(fc::kItemShopBlockedMessage)); break;
    case 1: std::snprintf(caption, size, fc::kItemShopCaptionPriceFormat, price_of(id)); break;
    default:
      if (tuning != nullptr)
        std::snprintf(caption, size, fc::kItemShopPlainFormat, text_lookup_by_key(tuning->owned_key));
      *bar_first = float(level_of(entry));
      *bar_second = float(fc::kItemShopLevelMax);
      break;
  }
  // Names are found by offset: id 3 reads the message three after the first. The name messages
  // therefore have to be consecutive and in id order.
  std::snprintf(card_text, size, fc::kItemShopPlainFormat, get_message_text(fc::kItemShopFirstNameMessage + id));
}

// Sets the label, shop_mode and enable state together: 0 locked, 1 buy, 2 buy but short of coins,
// 3 upgrade, 4 top level. The price comes from the record's selection and not from the entry
// passed in, so callers have to pass the selected entry.
void item_shop_refresh_buy_row(ItemShopScreen* screen, const uint8_t* entry) {
  char text[kTextSize] = {};
  bool enabled = false;
  const uint32_t state = state_of(entry);
  const uint32_t level = level_of(entry);
  if (state == 1) {
    // For sale: the row buys it when the coins cover the price.
    const int32_t price = price_of(selected_id());
    std::snprintf(text, sizeof text, fc::kItemShopPriceLineFormat, get_message_text(fc::kItemShopBuyMessage), price);
    enabled = covers(price);
    // With a price of 200 and 150 coins the mode is 2 and the row is disabled, yet it still shows
    // the price.
    screen->shop_mode = enabled ? 1 : 2;
  } else if (state != 3) {
    // Any state other than 1 and 3 ends here, a blocked item's included, and the row stays
    // disabled.
    std::snprintf(text, sizeof text, fc::kItemShopLockedLineFormat, get_message_text(fc::kItemShopPriceMessage),
                  get_message_text(fc::kItemShopLockedMessage));
    screen->shop_mode = 0;
  } else if (int32_t(level) > fc::kItemShopLevelMax - 1) {
    // The last upgrade is sold at one level below the maximum. If the maximum were 6, level 5
    // would still get a price and level 6 this text.
    std::snprintf(text, sizeof text, fc::kItemShopPlainFormat, get_message_text(fc::kItemShopTopMessage));
    screen->shop_mode = 4;
  } else {
    const int32_t price = price_of(selected_id());
    std::snprintf(text, sizeof text, fc::kItemShopPriceLineFormat, get_message_text(fc::kItemShopPriceMessage), price);
    // Stays 3 when the coins fall short; the disabled row and a second check on the press hold the
    // upgrade back.
    screen->shop_mode = 3;
    enabled = covers(price);
  }
  set_enabled(screen->buy_row, enabled);
  row_text(screen, screen->buy_row, text);
}

// Changes the enable state alone; the label set in build stays. An item for sale, locked or
// blocked cannot be used.
void item_shop_refresh_use_row(ItemShopScreen* screen, const uint8_t* entry) {
  set_enabled(screen->use_row, entry != nullptr && state_of(entry) == 3);
}

ItemShopScreen::ItemShopScreen(int32_t page_id, ElementParams* params)
    : UiCarouselScreen(page_id, params, fc::kItemShopItemHeight) {}

// Adds the rows, then the cards, then places the carousel and refreshes the rows. The loop may set
// the record's selection, so the refreshes have to follow it.
void ItemShopScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  use_row = ui_list_widget_add_text_item(list, get_message_text(fc::kItemShopUseMessage));
  buy_row = ui_list_widget_add_text_item(list, get_message_text(fc::kItemShopBuyMessage));
  root_centre_y = fc::kItemShopRowsY;
  ui_screen_attach_root(this, list);
  PlayerRecord* r = record();
  // True while the record has a profile entry selected. Without one, the cards get no model and
  // the loop leaves the item selection as it is.
  const bool timed = r != nullptr && profile_selected_entry32(*r) != nullptr;
  entry_count = 0;
  selected_position = 0;
  const char* model = nullptr;
  for (int32_t t = 0; t < 6 && item_shop_item_ids[t] != -1; ++t) {
    const int32_t id = item_shop_item_ids[t];
    if (timed) {
      // With nothing selected yet, the first listed item becomes the selection, and the next line
      // then finds it at position 0.
      if (r->i32(rec::selected_upgrade_entry) == -1) r->set_i32(rec::selected_upgrade_entry, id);
      // entry_count is raised at the end of the pass, so here it is still the position of the card
      // being added.
      if (r->i32(rec::selected_upgrade_entry) == id) selected_position = entry_count;
      if (id_ok(id)) model = fc::kItemShopModelNames[id];
    }
    char card[kTextSize];
    char caption[kTextSize];
    float first = 0.0f, second = 0.0f;
    // Uses the entry of the id being listed; the selected entry would give each card the same
    // state and level.
    item_shop_item_texts(card, caption, id, kTextSize, entry_of(id), &first, &second);
    const int32_t index = add_item(0, card, caption, model, 0, 0, 0, fc::kItemShopBillboardHeight,
                                   fc::kItemShopBillboardDistance, first, second);
    // Each entry shows its own item's description.
    if (const fc::ItemTuning* tuning = tuning_of(id); tuning != nullptr && index >= 0)
      carousel_item_set_detail_text(items[size_t(index)], text_lookup_by_key(tuning->description_key));
    ++entry_count;
  }
  if (entry_count > 0) carousel_set_selected(this, selected_position);
  // Without a selection there is no price or state to show, so both rows are simply disabled.
  if (selected_id() != -1) {
    item_shop_refresh_buy_row(this, selected_entry());
    item_shop_refresh_use_row(this, selected_entry());
  } else {
    set_enabled(buy_row, false);
    set_enabled(use_row, false);
  }
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  auto header = std::make_unique<UiHeaderDescription>();
  // owner carries a number in a pointer; it is turned back into one to look up the page's caption.
  str_copy_trunc128(header->first, get_message_text(id_table_lookup(int32_t(intptr_t(owner)))));
  header->kind = 2;
  // Kept in params, from where the details dialog takes its caption.
  params.header_description = std::move(header);
  spdlog::info("item shop: open with {} items, item {} shown", entry_count, selected_id());
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
}

namespace {

// Keeps one effect element for the screen: the first level-up creates it, and later ones move it
// to the card just upgraded.
void level_effect_start(ItemShopScreen* screen, UiElement* item) {
  if (screen->level_effect == nullptr) {
    screen->level_effect = new UiEffectElement;
    ui_effect_element_create_effect(screen->level_effect, fc::kItemShopLevelEffect, 1.0f, 0);
  } else {
    // Taken off the card it was last shown on before it is added to the new one.
    ui_element_detach(screen->level_effect);
  }
  item->add_child(screen->level_effect);
  ui_element_set_visible(screen->level_effect, 1);
  // Set to the full time again, so an upgrade made while the effect still shows starts its
  // countdown afresh.
  screen->level_effect_left = fc::kItemShopLevelEffectSeconds;
}

}  // namespace

void ItemShopScreen::update(float dt) {
  UiCarouselScreen::update(dt);
  if (level_effect != nullptr && level_effect_left > 0.0f) {
    level_effect_left -= dt;
    // Hidden and not deleted, so the next level-up can use it again. With 0.01 seconds left and a
    // step of 0.016 the time falls below 0 and the effect goes out in this frame.
    if (!(level_effect_left > 0.0f)) ui_element_set_visible(level_effect, 0);
  }
  if (refresh_pending == 0) return;
  refresh_pending = 0;
  const uint8_t* entry = selected_entry();
  // Closed first: of the states below, just 1 and 3 lead to a refresh that may open the row again,
  // so no entry or another state leaves it disabled.
  set_enabled(buy_row, false);
  if (entry == nullptr) return;
  const uint32_t state = state_of(entry);
  if (state == 1 || state == 3) item_shop_refresh_buy_row(this, entry);
}

// Nothing is redrawn here; the next update picks the request up, so several requests in one frame
// cost one refresh.
void item_shop_request_refresh(ItemShopScreen* screen) { screen->refresh_pending = 1; }

bool ItemShopScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (carousel_screen_handle_input(this, kind, event) != 0) return true;
  if (kind != kUiInputList || event == nullptr || (event->reserved_word & kUiKeyInfo) == 0) return false;
  const int32_t id = selected_id();
  const fc::ItemTuning* tuning = tuning_of(id);
  // Covers the case of no selection as well, since no tuning is found for it; the key is then left
  // unhandled.
  if (tuning == nullptr) return false;
  if (state_of(selected_entry()) == 0) {
    sound_trigger(fc::kSoundRefused);
    // A locked item plays the refusal sound and opens no details, but the key still counts as
    // handled.
    return true;
  }
  ui_modal_push(item_details_dialog_create(this, tuning, selected_entry()), 0);
  return true;
}

UiDetailRow* item_details_dialog_create(ItemShopScreen* screen, const fc::ItemTuning* tuning, const uint8_t* entry) {
  const int32_t id = tuning->id;
  const uint32_t state = state_of(entry);
  // A wider test than the rows use: states 2 and 4 also show the owned text here, while the use
  // row asks for state 3.
  const bool owned = state == 2 || state == 3 || state == 4;
  char price[kTextSize];
  std::snprintf(price, sizeof price, fc::kItemShopPriceLineFormat, get_message_text(fc::kItemShopPriceMessage),
                price_of(id));
  UiDetailTexts texts;
  texts.name = get_message_text(fc::kItemShopFirstNameMessage + id);
  texts.primary[0] = text_lookup_by_key(tuning->description_key);
  texts.primary[1] = text_lookup_by_key(owned ? tuning->owned_key : tuning->locked_key);
  // The level is stored at index 1 to go with the owned or locked text at the same index.
  texts.primary_values[1] = int32_t(level_of(entry));
  texts.secondary[0] = price;
  UiDetailRow* row = ui_detail_row_build_by_texts(screen, screen->params.header_description.get(), texts);
  ui_list_row_build(row, fc::kItemShopDetailsAccept, 0);
  ui_detail_row_finish_layout(row);
  ui_list_row_arrange(row);
  return row;
}

bool ItemShopScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  // Set for any press the base class did not take, so the next update checks the buy row against
  // the coins again.
  refresh_pending = 1;
  PlayerRecord* r = record();
  uint8_t* entry = selected_entry();
  const int32_t id = selected_id();
  if (item == use_row) {
    // The play takes the chosen entry's companion: one not owned is no
    // choice, as the entry shop's choose row drops it.
    if (r != nullptr) {
      const int32_t chosen = r->i32(rec::selected_profile_entry);
      if (chosen >= 0 && chosen < kProfileEntries && active_entry_state(chosen) != 3)
        r->set_i32(rec::selected_profile_entry, -1);
    }
    ProfileContext blocked;
    blocked.engaged = play_item_blocks_items() ? 1 : 0;
    // Set before the action runs. An item that is not usable, or a missing record, gives -1, so
    // the action goes ahead without an item.
    chosen_item_id = r != nullptr && upgrade_entry_usable(*r, id, &blocked) ? id : -1;
    action_invoke_id10(&action_state);
    return true;
  }
  if (item != buy_row) return false;
  bool paid = false;
  if (r != nullptr && entry != nullptr && shop_mode == 1) {
    const int32_t price = price_of(id);
    // The coins are taken first; when that fails the entry keeps its state and paid stays false,
    // so nothing is saved.
    if (counter_try_deduct(*r, price)) {
      // Writes 3, the owned state, into the entry's first word; the refreshes at the end then
      // offer an upgrade and open the use row.
      store_be32(entry, 3);
      stats_changed_raise();
      json_request_build_7(record_const::kPurchaseText, price, 0, 1, record_const::kPurchaseItemText,
                           enum_name_b(uint32_t(id)));
      paid = true;
    }
  } else if (r != nullptr && entry != nullptr && shop_mode == 3 && int32_t(level_of(entry)) <= fc::kItemShopLevelMax - 1) {
    const int32_t price = price_of(id);
    if (covers(price) && counter_try_deduct(*r, price_of(id))) {
      // Guards the animation alone: without a card to pulse, the paid upgrade still goes through.
      if (selected >= 0 && size_t(selected) < items.size()) {
        carousel_item_pulse(items[size_t(selected)]);
        level_effect_start(this, items[size_t(selected)]);
      }
      sound_trigger(fc::kItemShopLevelUpSound);
      item_entry_level_up(entry);
      stats_changed_raise();
      const char* name = enum_name_b(uint32_t(id));
      // Sent after the level-up, so the report carries the new level and not the one paid from.
      json_request_build_15(name, int32_t(level_of(entry)));
      json_request_build_7(fc::kItemShopUpgradeText, price, 0, 1, fc::kItemShopUpgradeText, name);
      paid = true;
    }
  }
  if (paid) {
    spdlog::info("item shop: item {} paid {} coins", id, price_of(id));
    // Saves straight away, so a purchase does not depend on how the shop is left.
    active_record_save();
  }
  // Runs for a failed payment too. shop_mode has to be worked out again before the next press, as
  // a bought item moves from mode 1 to 3 and the last upgrade from 3 to 4.
  item_shop_refresh_buy_row(this, entry);
  item_shop_refresh_use_row(this, entry);
  caption_refresh(this, entry);
  return entry != nullptr;
}

int32_t ItemShopScreen::select_next() {
  // Nothing listed: nothing to page through.
  if (entry_count <= 0) return 0;
  UiCarouselScreen::select_next();
  // Wraps at the end: with 6 items, position 5 goes to 6 % 6 = 0. The test for an empty shop above
  // keeps the divisor from being 0.
  return moved(this, (selected_position + 1) % entry_count);
}

int32_t ItemShopScreen::select_previous() {
  if (entry_count <= 0) return 0;
  UiCarouselScreen::select_previous();
  const int32_t back = selected_position - 1;
  // Wraps at the start: with 6 items, position 0 gives -1 and so becomes 5.
  return moved(this, back < 0 ? entry_count - 1 : back);
}

bool ItemShopScreen::on_back() {
  // Going back needs an earlier action in the queue; with fewer than two the press is reported as
  // not handled.
  if (action_queue_count(action_queue_get()) < 2) return false;
  return action_queue_go_back();
}

ItemShopScreen* item_shop_create(int32_t page_id) {
  return screen_built_from_record<ItemShopScreen>(1, fc::kItemShopOpenSound, page_id);
}

void item_shop_open(int32_t page_id) {
  // Tested before the screen is created, so a call without a stage builds nothing.
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(item_shop_create(page_id), carousel_intro_create());
}

}  // namespace vantor

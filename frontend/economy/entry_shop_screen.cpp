#include "frontend/economy/entry_shop_screen.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "frontend/constants.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/screens/status_text.h"
#include "game/data/data_records.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/records/record_rows.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace fc = frontend_constants;

int32_t entry_shop_listed_entries[7] = {-1, -1, -1, -1, -1, -1, -1};

void entry_shop_listed_entries_init() {
  for (int32_t i = 0; i < 7; ++i) entry_shop_listed_entries[i] = fc::kEntryShopListed[i];
}

namespace {

bool index_ok(int32_t i) { return i >= 0 && i < kProfileEntries; }

void set_enabled(UiElement* element, bool on) {
  if (element != nullptr) ui_element_set_enabled(element, on ? 1 : 0);
}

// A key of the entry's data as its text; the empty text where the data
// gives none.
const char* key_text(const char* key) { return key != nullptr && *key != 0 ? text_lookup_by_key(key) : ""; }

// The card's two texts of an entry, from its data, by its state: locked
// (how it opens), unlockable (its price), left out by the item, or owned
// (what it does, at its level). An entry without data shows empty texts.
void item_texts(int32_t index, char* first, char* second, size_t size) {
  first[0] = second[0] = 0;
  const uint8_t* entry = active_profile_entry(index);
  EntryData data;
  if (!entry_data_get(entry, &data)) return;
  std::snprintf(first, size, "%s", key_text(data.name));
  switch (active_entry_state(index)) {
    case 0: std::snprintf(second, size, "%s", key_text(data.locked_text)); break;
    case 1:
      std::snprintf(second, size, fc::kEntryShopPriceFormat, data.unlock_price,
                    get_message_text(fc::kEconomyCoinsMessage));
      break;
    case 5: std::snprintf(second, size, "%s", get_message_text(fc::kEntryShopExcludedMessage)); break;
    default:
      std::snprintf(second, size, fc::kEntryShopLevelFormat, key_text(data.owned_text), entry_level_get(entry));
      break;
  }
}

// The model a listed position shows: the companion its entry brings.
const char* icon_of(int32_t position) {
  return position >= 0 && position < kProfileEntries ? fc::kEntryShopIcons[position] : "";
}

PlayerRecord* record() { return active_player_record_get(); }

}  // namespace

int32_t entry_shop_shown_entry(const EntryShopScreen* screen) {
  if (screen->listed_count <= 0) return -1;
  return entry_shop_listed_entries[screen->carousel_position];
}

int32_t entry_shop_opening_entry() {
  const PlayerRecord* r = record();
  const int32_t chosen = r != nullptr ? r->i32(rec::selected_profile_entry) : -1;
  if (index_ok(chosen) && active_entry_state(chosen) == 3) return chosen;
  for (int32_t t = 0; t < 6 && entry_shop_listed_entries[t] != -1; ++t)
    if (active_entry_state(entry_shop_listed_entries[t]) == 3) return entry_shop_listed_entries[t];
  return entry_shop_listed_entries[0];
}

EntryShopScreen::EntryShopScreen(int32_t, ElementParams* record)
    : UiCarouselScreen(0, record, fc::kEntryShopItemHeight) {}

void EntryShopScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  // Reached from a play on the queue, the row takes the entry into it.
  const bool for_play = action_queue_contains(action_queue_get(), fc::kEntryShopForPlayAction);
  choose_row = ui_list_widget_add_text_item(
      list, for_play ? fc::kEntryShopAltChooseLabel : get_message_text(fc::kEntryPlayMessage));
  action_row = ui_list_widget_add_text_item(list, get_message_text(fc::kEntryShopUnlockMessage));
  root_centre_y = fc::kEntryShopRowsY;
  ui_list_widget_select_entry(list, choose_row);
  ui_screen_attach_root(this, list);
  PlayerRecord* r = record();
  int32_t chosen = r != nullptr ? r->i32(rec::selected_profile_entry) : -1;
  if (!index_ok(chosen) || active_entry_state(chosen) != 3) chosen = -1;
  listed_count = 0;
  carousel_position = 0;
  for (int32_t t = 0; t < 6 && entry_shop_listed_entries[t] != -1; ++t) {
    const int32_t index = entry_shop_listed_entries[t];
    char first[128];
    char second[128];
    item_texts(index, first, second, sizeof first);
    add_item(1, first, second, icon_of(t), 0, 1, 0, fc::kEntryShopBillboardHeight, 0.0f, 0.0f, 0.0f);
    // The first owned entry is the selection when the record has none.
    if (chosen == -1 && active_entry_state(index) == 3) chosen = index;
    if (index == chosen) carousel_position = listed_count;
    ++listed_count;
  }
  // Without an owned entry the shop starts on the first one listed.
  if (listed_count > 0) {
    carousel_set_selected(this, carousel_position);
    selected_entry_index = entry_shop_shown_entry(this);
    if (r != nullptr) r->set_i32(rec::selected_profile_entry, chosen);
  }
  entry_shop_update_action_row(this);
  entry_shop_update_choose_row(this);
  balance_text = new UiText;
  ui_text_set_halign(balance_text, 2);
  ui_text_set_valign(balance_text, 1);
  ui_element_set_position(balance_text, fc::kScreenWidth * 0.5f, fc::kEntryShopBalanceY, 0.0f);
  add_child(balance_text);
  entry_shop_update_balance(this);
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
}

void entry_shop_update_action_row(EntryShopScreen* screen) {
  char label[128] = {};
  const int32_t index = entry_shop_shown_entry(screen);
  const uint8_t* entry = active_profile_entry(index);
  EntryData data;
  entry_data_get(entry, &data);
  bool enabled = false;
  screen->action_mode = 0;
  switch (index_ok(index) ? active_entry_state(index) : 0) {
    case 1:
      std::snprintf(label, sizeof label, fc::kEntryShopLabelPrice, get_message_text(fc::kEntryShopUnlockMessage),
                    data.unlock_price, get_message_text(fc::kEconomyCoinsMessage));
      screen->action_mode = 1;
      enabled = true;
      break;
    case 3:
      if (const KeyedRecord16* next = entry_level_record(data, entry_level_get(entry) + 1)) {
        std::snprintf(label, sizeof label, fc::kEntryShopLabelPrice, get_message_text(fc::kEntryShopUpgradeMessage),
                      level_upgrade_price(next), get_message_text(fc::kEconomyCoinsMessage));
        screen->action_mode = 3;
        enabled = true;  // short, the press opens the shortfall notice
      } else {
        std::snprintf(label, sizeof label, "%s", get_message_text(fc::kEntryShopTopMessage));
        screen->action_mode = 4;
      }
      break;
    case 2:
    case 4:
      std::snprintf(label, sizeof label, fc::kEntryShopLabelPrice, get_message_text(fc::kEntryShopRushMessage),
                    entry_rush_price(entry), get_message_text(fc::kEconomyTokensMessage));
      screen->action_mode = 5;
      enabled = true;
      break;
    default:
      std::snprintf(label, sizeof label, "%s", get_message_text(fc::kEntryShopLockedMessage));
      break;
  }
  set_enabled(screen->action_row, enabled);
  ui_list_widget_set_item_text(screen->list, screen->action_row, label);
}

void entry_shop_update_balance(EntryShopScreen* screen) {
  if (screen->balance_text == nullptr) return;
  const PlayerRecord* r = record();
  char text[128];
  std::snprintf(text, sizeof text, fc::kEntryShopBalanceFormat, get_message_text(fc::kEconomyBalanceMessage),
                r != nullptr ? r->i32(rec::credits) : 0, get_message_text(fc::kEconomyCoinsMessage));
  ui_text_set_string(screen->balance_text, text);
}

void entry_shop_update_choose_row(EntryShopScreen* screen) {
  const int32_t index = entry_shop_shown_entry(screen);
  const bool owned = index_ok(index) && active_entry_state(index) == 3;
  set_enabled(screen->choose_row, owned);
  if (owned && screen->list != nullptr && screen->choose_row != nullptr)
    ui_list_widget_set_item_text(screen->list, screen->choose_row, get_message_text(fc::kEntryShopChooseOwnedMessage));
}

namespace {
// A page moved to the new position: the record's selection follows.
int32_t moved(EntryShopScreen* screen, int32_t position) {
  screen->carousel_position = position;
  const int32_t index = entry_shop_shown_entry(screen);
  selected_entry_index = index;
  if (PlayerRecord* r = record()) r->set_i32(rec::selected_profile_entry, index);
  entry_shop_update_action_row(screen);
  entry_shop_update_choose_row(screen);
  return 1;
}
}  // namespace

int32_t EntryShopScreen::select_next() {
  // Nothing listed: nothing to page through.
  if (listed_count <= 0) return 0;
  UiCarouselScreen::select_next();
  return moved(this, (carousel_position + 1) % listed_count);
}

int32_t EntryShopScreen::select_previous() {
  if (listed_count <= 0) return 0;
  UiCarouselScreen::select_previous();
  const int32_t back = carousel_position - 1;
  return moved(this, back < 0 ? listed_count - 1 : back);
}

void EntryShopScreen::update(float dt) {
  UiCarouselScreen::update(dt);
  if (refresh_pending == 0) return;
  refresh_pending = 0;
  entry_shop_update_action_row(this);
  entry_shop_update_choose_row(this);
  entry_shop_update_balance(this);
  if (listed_count > 0 && carousel_position < int32_t(items.size())) {
    char first[128];
    char second[128];
    item_texts(entry_shop_shown_entry(this), first, second, sizeof first);
    carousel_item_set_caption(items[size_t(carousel_position)], second);
  }
}

bool EntryShopScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  refresh_pending = 1;
  const int32_t index = entry_shop_shown_entry(this);
  // No entry shown: the rows have nothing to act on.
  if (!index_ok(index)) return true;
  if (item == choose_row) {
    PlayerRecord* r = record();
    if (r != nullptr && active_entry_state(index) != 3) r->set_i32(rec::selected_profile_entry, -1);
    action_queue_go_back();
    return true;
  }
  if (item == action_row && action_mode != 0 && action_mode != 4) {
    selected_entry_index = index;
    const PlayerRecord* r = record();
    const int32_t before = r != nullptr ? r->i32(rec::credits) : 0;
    entry_buy_or_upgrade(nullptr);
    if (r != nullptr && r->i32(rec::credits) != before) {
      sound_trigger(fc::kEntryShopPaidSound);
      spdlog::info("entry shop: entry {} paid {} coins", index, before - r->i32(rec::credits));
    }
    entry_shop_update_action_row(this);
    entry_shop_update_choose_row(this);
  }
  return true;
}

UiRecordRow* entry_info_dialog_create(int32_t page_id, int32_t index) {
  const int32_t i = index_ok(index) ? index : 0;
  // The entry's words as the record row's second creator reads them: the
  // name key third, the caption keys from the seventh, the icon keys (none:
  // the list's own) from the eleventh.
  const char* words[14] = {};
  words[2] = fc::kEntryNameKeys[i];
  words[6] = fc::kEntryTextKeys[i];
  for (int k = 0; k < 3; ++k) words[7 + k] = fc::kEntryDetailCaptionKeys[k];
  UiRecordRowRecord caption;
  std::snprintf(caption.first, sizeof caption.first, "%s", get_message_text(fc::kEntryShopRowMessage));
  UiRecordRow* row = ui_record_row_create_b(page_id, &caption, words);
  ui_list_row_build(row, fc::kItemShopDetailsAccept, 0);
  ui_record_row_arrange(row);
  return row;
}

bool EntryShopScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (carousel_screen_handle_input(this, kind, event) != 0) return true;
  if (kind != kUiInputList || event == nullptr || (event->reserved_word & kUiKeyInfo) == 0) return false;
  const int32_t index = entry_shop_shown_entry(this);
  if (!index_ok(index) || active_profile_entry(index) == nullptr) return false;
  if (active_entry_state(index) == 0) {
    sound_trigger(fc::kSoundRefused);
    return true;
  }
  ui_modal_push(entry_info_dialog_create(0, index), 0);
  return true;
}

bool EntryShopScreen::on_back() {
  if (action_queue_count(action_queue_get()) < 2) return false;
  return action_queue_go_back();
}

EntryShopScreen* entry_shop_create(int32_t page_id) {
  return screen_built_from_record<EntryShopScreen>(1, fc::kEntryShopOpenSound, page_id);
}

void entry_shop_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(entry_shop_create(page_id), carousel_intro_create());
}

}  // namespace vantor

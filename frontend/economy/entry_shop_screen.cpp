/*
 * Builds a carousel of entry cards over a choose row and an action row, and turns presses on them
 * into a choice, an unlock or an upgrade. The active record's selected_profile_entry ties the
 * parts together: paging writes it, and the row refreshers and press handler work on the entry it
 * names. entry_shop_update_action_row leaves its verdict in action_mode and the next press acts on
 * that mode, so the row has to be refreshed after a change of entry, level or balance.
 * entry_shop_listed_entries_init must run before build, or no card is added. Purchases mark the
 * record dirty, and it is saved when the stage starts to leave.
 */
#include "frontend/economy/entry_shop_screen.h"

#include <cstdio>
#include <memory>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "data/records/profile_store.h"
#include "frontend/economy/item_shop_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/play_item_handle.h"
#include "game/play/play_session.h"
#include "online/services/online_services.h"
#include "ui/bars/ui_panel_host.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/json_requests.h"
#include "data/requests/request_values.h"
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

// Holds -1 in each slot until the init function runs, which reads as an empty list. The loops over
// it stop at the first -1 or after six slots, so at most six entries are listed.
int32_t entry_shop_listed_entries[7] = {-1, -1, -1, -1, -1, -1, -1};

void entry_shop_listed_entries_init() {
  for (int32_t i = 0; i < 7; ++i) entry_shop_listed_entries[i] = fc::kEntryShopListed[i];
}

namespace {

// Guards the tables that hold one element for each profile entry; -1, the mark for no selection,
// fails it too.
bool index_ok(int32_t i) { return i >= 0 && i < kProfileEntries; }

void set_enabled(UiElement* element, bool on) {
  if (element != nullptr) ui_element_set_enabled(element, on ? 1 : 0);
}

// A key of the entry's data as its text; the empty text where the data
// gives none.
const char* key_text(const char* key) { return key != nullptr && *key != 0 ? text_lookup_by_key(key) : ""; }

// The model a listed position shows: the companion its entry brings.
const char* icon_of(int32_t position) {
  // Read by carousel position and not by entry index, so the table has to keep the order of the
  // listed entries.
  return position >= 0 && position < kProfileEntries ? fc::kEntryShopIcons[position] : "";
}

PlayerRecord* record() { return active_player_record_get(); }

// An entry's state against the play item in force (a null entry: locked).
uint32_t state_of(const uint8_t* entry) {
  if (entry == nullptr) return 0;
  // The context is fetched on each call, so an entry's state can change with the play item in
  // force. The values told apart in this screen are 0 locked, 1 for sale, 3 owned and 5 excluded.
  const ProfileContext context = play_item_entry_context();
  return entry_effective_state(entry, &context);
}

uint8_t* selected_entry() {
  PlayerRecord* r = record();
  return r != nullptr ? profile_selected_entry32(*r) : nullptr;
}

// Gives -1 both when there is no active record and when the record has no selection, so callers
// need one test for the two.
int32_t selected_index() {
  const PlayerRecord* r = record();
  return r != nullptr ? r->i32(rec::selected_profile_entry) : -1;
}

// Without a record the balance counts as 0, which leaves a row with a positive price disabled.
int32_t balance() {
  const PlayerRecord* r = record();
  return r != nullptr ? r->i32(rec::credits) : 0;
}

bool in_session() { return online_session_get(get_online_services()) != nullptr; }

// The entry the rows act on: the record's selection, or, before the player
// has chosen any (nothing owned), the entry the carousel shows.
const uint8_t* row_entry(const EntryShopScreen* screen) {
  if (const uint8_t* e = selected_entry()) return e;
  return active_profile_entry(entry_shop_shown_entry(screen));
}

// The base class's selected indexes the cards and is separate from carousel_position. The negative
// test has to come before the cast to size_t, which would turn -1 into a huge number.
UiCarouselItem* current_item(EntryShopScreen* screen) {
  if (screen->selected < 0 || size_t(screen->selected) >= screen->items.size()) return nullptr;
  return screen->items[size_t(screen->selected)];
}

void set_bar(EntryShopScreen* screen, const uint8_t* entry) {
  if (UiCarouselItem* item = current_item(screen))
    carousel_item_set_bar(item, float(entry_level_get(entry)), fc::kEntryShopBarSecond);
}

// The action row and the current card's texts after an activation.
void item_refresh(EntryShopScreen* screen, const uint8_t* entry) {
  // Runs after a press, when action_mode may still describe the offer just taken: an entry that
  // was unlocked needs mode 3 or 4 in place of 1.
  entry_shop_update_action_row(screen, entry);
  char first[128];
  char second[128];
  float a = 0.0f, b = 0.0f;
  const int32_t icon = entry != nullptr ? int32_t(load_be32(entry + rec::pe_definition_id)) : -1;
  // Both texts and the bar values are worked out, but just the second text goes to the card. The
  // name does not change with a purchase, and set_bar handles the bar.
  entry_shop_item_texts(screen, first, second, icon, sizeof first, entry, &a, &b);
  if (UiCarouselItem* item = current_item(screen)) carousel_item_set_caption(item, second);
}

void flush_record() { record_slot_save(active_user_index_or_zero()); }

}  // namespace

int32_t entry_shop_shown_entry(const EntryShopScreen* screen) {
  if (screen->listed_count <= 0) return -1;
  // build and moved keep carousel_position between 0 and listed_count - 1, so with a non-empty
  // list this index stays inside the table.
  return entry_shop_listed_entries[screen->carousel_position];
}

int32_t entry_shop_opening_entry() {
  const PlayerRecord* r = record();
  const int32_t chosen = r != nullptr ? r->i32(rec::selected_profile_entry) : -1;
  // A remembered selection counts only while it is still owned. If the record names an entry in
  // state 1 and the list is 2, 5 with only 5 owned, the loop below answers 5.
  if (index_ok(chosen) && active_entry_state(chosen) == 3) return chosen;
  for (int32_t t = 0; t < 6 && entry_shop_listed_entries[t] != -1; ++t)
    if (active_entry_state(entry_shop_listed_entries[t]) == 3) return entry_shop_listed_entries[t];
  // The first slot holds -1 when the list is empty, so that case needs no test of its own.
  return entry_shop_listed_entries[0];
}

EntryShopScreen::EntryShopScreen(int32_t page_id, ElementParams* record)
    : UiCarouselScreen(page_id, record, fc::kEntryShopItemHeight) {}

// The order matters: a stale selection is dropped first, the cards are added and may set a new
// one, then the carousel is placed, and last the rows are refreshed for the result.
void EntryShopScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  // Reached from a play on the queue, the row takes the entry into it.
  const bool for_play = action_queue_contains(action_queue_get(), fc::kEntryShopForPlayAction);
  choose_row = ui_list_widget_add_text_item(
      list, for_play ? fc::kEntryShopAltChooseLabel : get_message_text(fc::kEntryPlayMessage));
  // A first label; the refresh near the end of build replaces it with the one that fits the entry
  // shown.
  action_row = ui_list_widget_add_text_item(list, get_message_text(fc::kEntryShopUnlockMessage));
  root_centre_y = fc::kEntryShopRowsY;
  ui_list_widget_select_entry(list, choose_row);
  ui_screen_attach_root(this, list);
  PlayerRecord* r = record();
  if (r != nullptr) {
    const uint8_t* e = profile_selected_entry32(*r);
    // Paging can leave the record on an entry that is not owned. Putting -1 back lets the loop
    // below pick the first owned entry as the selection.
    if (e == nullptr || state_of(e) != 3) r->set_i32(rec::selected_profile_entry, -1);
  }
  listed_count = 0;
  carousel_position = 0;
  for (int32_t t = 0; t < 6 && entry_shop_listed_entries[t] != -1; ++t) {
    const int32_t index = entry_shop_listed_entries[t];
    const uint8_t* entry = active_profile_entry(index);
    char first[128];
    char second[128];
    float bar_first = 0.0f, bar_second = 0.0f;
    // For an entry in an owned state this call also rewrites the action row, so during the loop
    // the row follows whichever such card was added last.
    entry_shop_item_texts(this, first, second, t, sizeof first, entry, &bar_first, &bar_second);
    add_item(1, first, second, icon_of(t), 0, 1, 0, fc::kEntryShopBillboardHeight, 0.0f, bar_first, bar_second);
    // The first owned entry is the selection when the record has none.
    if (r != nullptr && selected_index() == -1 && state_of(entry) == 3) r->set_i32(rec::selected_profile_entry, index);
    // listed_count has not been raised for this card yet, so it equals the card's own position:
    // for the third card it is 2.
    if (index == selected_index()) carousel_position = listed_count;
    ++listed_count;
  }
  // Without an owned entry the shop starts on the first one listed.
  if (listed_count > 0) {
    // Has to follow the loop, since the card it selects must have been added.
    carousel_set_selected(this, carousel_position);
    selected_entry_index = entry_shop_shown_entry(this);
  }
  // Puts the action row back on the entry shown, after the loop's text calls have moved it from
  // card to card.
  entry_shop_update_action_row(this, row_entry(this));
  // Takes the record's selection and not the card on show: with nothing selected it is null, and
  // the choose row is disabled.
  entry_shop_update_choose_row(this, selected_entry());
  char status[1024];
  params.name = format_status_text(status, sizeof status);
  auto caption = std::make_unique<UiHeaderDescription>();
  // owner carries a number in a pointer here; the same value is handed to the details dialog as
  // its page id.
  str_copy_trunc128(caption->first, get_message_text(id_table_lookup(int32_t(intptr_t(owner)))));
  caption->kind = 2;
  // Kept in params because handle_input copies this caption into the details dialog.
  params.header_description = std::move(caption);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
}

// Fills both texts and both bar values from the entry's state. Each buffer must hold size bytes,
// and size must not be 0. For an owned state it also refreshes the screen's action row, a side
// effect callers have to allow for.
void entry_shop_item_texts(EntryShopScreen* screen, char* first, char* second, int32_t position, size_t size,
                           const uint8_t* entry, float* bar_first, float* bar_second) {
  (void)position;
  *bar_first = *bar_second = fc::kEntryShopBarFirst;
  // Cleared before the data is read, so an entry without data leaves two empty texts and no stale
  // characters.
  first[0] = second[0] = 0;
  EntryData data;
  if (!entry_data_get(entry, &data)) return;
  std::snprintf(first, size, fc::kEntryShopPlainFormat, key_text(data.name));
  switch (state_of(entry)) {
    case 0: std::snprintf(second, size, fc::kEntryShopPlainFormat, key_text(data.locked_text)); break;
    case 5:
      std::snprintf(second, size, fc::kEntryShopPlainFormat, get_message_text(fc::kEntryShopExcludedMessage));
      break;
    case 1:
      std::snprintf(second, size, fc::kEntryShopPriceFormat, data.unlock_price,
                    get_message_text(fc::kEconomyCoinsMessage));
      break;
    default:
      std::snprintf(second, size, fc::kEntryShopPlainFormat, key_text(data.owned_text));
      entry_shop_update_action_row(screen, entry);
      *bar_first = float(entry_level_get(entry));
      *bar_second = fc::kEntryShopBarSecond;
      break;
  }
  first[size - 1] = second[size - 1] = 0;
}

// Decides label, action_mode and enable state together, so that the row's text and what a press
// does cannot drift apart. A null entry takes the default branch, since state_of gives 0 for it.
void entry_shop_update_action_row(EntryShopScreen* screen, const uint8_t* entry) {
  char label[128] = {};
  EntryData data;
  entry_data_get(entry, &data);
  // Looks one level ahead: an entry at level 2 asks for the record of level 3, and null means
  // there is no further level to sell.
  const KeyedRecord16* next = entry != nullptr ? entry_level_record(data, entry_level_get(entry) + 1) : nullptr;
  bool affordable = false;
  switch (state_of(entry)) {
    case 3:
      if (next != nullptr) {
        const int32_t price = level_upgrade_price(next);
        std::snprintf(label, sizeof label, fc::kEntryShopLabelPrice, get_message_text(fc::kEntryShopUpgradeMessage),
                      price, get_message_text(fc::kEconomyCoinsMessage));
        // The mode stays 3 when the balance is short. With a price of 300 and 250 coins the row
        // shows the price but is disabled, and the press handler checks the balance again.
        screen->action_mode = 3;
        affordable = balance() >= price;
      } else {
        std::snprintf(label, sizeof label, fc::kEntryShopPlainFormat, get_message_text(fc::kEntryShopTopMessage));
        screen->action_mode = 4;
      }
      break;
    case 1:
      // An unlockable entry is offered at its price, taken only when the
      // balance covers it.
      std::snprintf(label, sizeof label, fc::kEntryShopLabelPrice, get_message_text(fc::kEntryShopUnlockMessage),
                    data.unlock_price, get_message_text(fc::kEconomyCoinsMessage));
      affordable = balance() >= data.unlock_price;
      // A balance equal to the price is enough: at a price of 500, 500 coins give mode 1, and 499
      // give mode 2 with the row disabled.
      screen->action_mode = affordable ? 1 : 2;
      break;
    default:
      // Takes in the locked and excluded states and a null entry. Mode 0 matches neither branch of
      // the press handler, so nothing can be bought.
      std::snprintf(label, sizeof label, fc::kEntryShopTwoTextFormat, get_message_text(fc::kEntryShopUpgradeMessage),
                    get_message_text(fc::kEntryShopLockedMessage));
      screen->action_mode = 0;
      break;
  }
  // affordable is still false for modes 0, 2 and 4, so the row is open just for an unlock or
  // upgrade the balance covers.
  set_enabled(screen->action_row, affordable);
  if (screen->list != nullptr && screen->action_row != nullptr)
    ui_list_widget_set_item_text(screen->list, screen->action_row, label);
}

void entry_shop_update_choose_row(EntryShopScreen* screen, const uint8_t* entry) {
  const bool owned = entry != nullptr && state_of(entry) == 3;
  set_enabled(screen->choose_row, owned);
  // The label changes for an owned entry only; a disabled row keeps the text it had.
  if (owned && screen->list != nullptr && screen->choose_row != nullptr)
    ui_list_widget_set_item_text(screen->list, screen->choose_row, get_message_text(fc::kEntryShopChooseOwnedMessage));
}

// force marks a press: it stores index as the chosen one. Without force the call comes from paging
// and just compares, so after choosing entry 2, paging to 4 gives the plain row and returning to 2
// brings the chosen label back. chosen_position holds an entry index, not a carousel position.
void entry_shop_show_choice(EntryShopScreen* screen, int32_t index, uint8_t force, const uint8_t* entry) {
  if (index == -1) {
    entry_shop_update_choose_row(screen, entry);
    // A press that ends without a selection also clears the remembered choice; paging leaves it
    // alone.
    if (force != 0) screen->chosen_position = -1;
    return;
  }
  if (force != 0 || index == screen->chosen_position) {
    if (screen->list != nullptr && screen->choose_row != nullptr)
      ui_list_widget_set_item_text(screen->list, screen->choose_row, get_message_text(fc::kEntryShopChosenMessage));
    screen->chosen_position = index;
    return;
  }
  entry_shop_update_choose_row(screen, entry);
}

namespace {
// A page moved to the new position: the record's selection follows.
int32_t moved(EntryShopScreen* screen, int32_t position) {
  screen->carousel_position = position;
  const int32_t index = entry_shop_listed_entries[position];
  selected_entry_index = index;
  // Written for entries not owned as well, because the action row has to be able to sell them.
  // Pressing the choose row, or building the shop again, drops such a selection.
  if (PlayerRecord* r = record()) r->set_i32(rec::selected_profile_entry, index);
  // Read after the write above, so that the rows are refreshed for the new entry.
  const uint8_t* entry = selected_entry();
  entry_shop_update_action_row(screen, entry);
  if (in_session())
    entry_shop_show_choice(screen, selected_index(), 0, entry);
  else
    entry_shop_update_choose_row(screen, entry);
  return 1;
}
}  // namespace

int32_t EntryShopScreen::select_next() {
  // Nothing listed: nothing to page through.
  if (listed_count <= 0) return 0;
  // When the base class reports that it did not page, the position and the record stay as they
  // are.
  if (UiCarouselScreen::select_next() == 0) return 0;
  // Wraps at the end: with 5 entries, position 4 goes to 5 % 5 = 0. The check for an empty list
  // above also keeps this from dividing by 0.
  return moved(this, (carousel_position + 1) % listed_count);
}

int32_t EntryShopScreen::select_previous() {
  if (listed_count <= 0) return 0;
  if (UiCarouselScreen::select_previous() == 0) return 0;
  const int32_t back = carousel_position - 1;
  // Wraps at the start: with 5 entries, position 0 gives -1 and so becomes 4.
  return moved(this, back < 0 ? listed_count - 1 : back);
}

void EntryShopScreen::update(float dt) {
  UiCarouselScreen::update(dt);
  if (refresh_pending != 1) return;
  // Cleared before the entry is looked up, so a request made with nothing selected is dropped and
  // not repeated each frame.
  refresh_pending = 0;
  const uint8_t* entry = selected_entry();
  if (entry == nullptr) return;
  const uint32_t state = state_of(entry);
  // An unlockable entry's row follows the balance as an owned one's does.
  if (state == 3 || state == 1) entry_shop_update_action_row(this, entry);
}

void EntryShopScreen::on_stage_leave_begin(UiStageRef* stage) {
  UiCarouselScreen::on_stage_leave_begin(stage);
  // Paging does not raise record_dirty, so browsing alone causes no save here, and several
  // purchases in one visit share a single one.
  if (record_dirty == 1) flush_record();
}

bool EntryShopScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  // Asks the next update to work the action row out again, whichever row was pressed.
  refresh_pending = 1;
  PlayerRecord* r = record();
  uint8_t* entry = selected_entry();
  if (item == choose_row) {
    // An entry that is not owned cannot be chosen. The calls below read selected_index() again and
    // then see -1.
    if (r != nullptr && entry != nullptr && state_of(entry) != 3) r->set_i32(rec::selected_profile_entry, -1);
    if (in_session()) {
      entry_shop_show_choice(this, selected_index(), 1, entry);
      return true;
    }
    ProfileContext blocked;
    blocked.engaged = play_item_blocks_items() ? 1 : 0;
    // With an upgrade active and an entry chosen, the press raises an event of its own; in the
    // other cases it runs the default action with no item chosen.
    if (r != nullptr && upgrade_any_active(*r, &blocked) != 0 && selected_index() != -1) {
      action_dispatch_event(&action_state, fc::kEventEntryChosen);
      return true;
    }
    // Clears the item choice shared with the item shop before the action runs, so an item picked
    // earlier is not carried along.
    chosen_item_id = -1;
    action_invoke_id10(&action_state);
    return true;
  }
  if (item != action_row) return true;
  // No selected entry: nothing to buy.
  if (r == nullptr || entry == nullptr) return true;
  EntryData data;
  entry_data_get(entry, &data);
  const int32_t index = selected_index();
  if (action_mode == 1) {
    const int32_t price = data.unlock_price;
    // Payment comes first: if the deduction fails, the entry, the dirty flag and the reports are
    // left untouched.
    if (counter_try_deduct(*r, price) != 0) {
      profile_entry_set_ready(entry);
      stats_changed_raise();
      entry_shop_update_choose_row(this, selected_entry());
      record_dirty = 1;
      json_request_build_7(fc::kEntryShopUnlockReport, price, 0, 1, fc::kEntryShopUnlockReportKind,
                           enum_name_a(uint32_t(index)));
      set_bar(this, entry);
      spdlog::info("entry shop: entry {} unlocked for {} coins", index, price);
    }
  } else if (action_mode == 3) {
    const KeyedRecord16* next = entry_level_record(data, entry_level_get(entry) + 1);
    const int32_t price = level_upgrade_price(next);
    if (next != nullptr && uint32_t(balance()) >= uint32_t(price) && counter_try_deduct(*r, price) != 0) {
      if (UiCarouselItem* shown = current_item(this)) carousel_item_pulse(shown);
      sound_trigger(fc::kEntryShopPaidSound);
      // Reached only once the price has been deducted, so a refused payment leaves the level as it
      // was.
      profile_entry_level_up(entry);
      stats_changed_raise();
      record_dirty = 1;
      json_request_build_7(fc::kEntryShopUpgradeReport, price, 0, 1, fc::kEntryShopUpgradeReport,
                           enum_name_a(uint32_t(index)));
      spdlog::info("entry shop: entry {} upgraded for {} coins", index, price);
    }
    set_bar(this, entry);
  }
  // Runs whether or not a payment went through. Without it, action_mode would keep the old offer
  // for the next press.
  item_refresh(this, entry);
  return true;
}

UiRecordRow* entry_info_dialog_create(int32_t page_id, const UiHeaderDescription* caption, int32_t index) {
  // An index outside the tables falls back to entry 0, so the key lookups below stay in range.
  const int32_t i = index_ok(index) ? index : 0;
  // The entry's words as the record row's second creator reads them: the
  // name key third, the caption keys from the seventh, the icon keys (none:
  // the list's own) from the eleventh.
  const char* words[14] = {};
  words[2] = fc::kEntryNameKeys[i];
  words[6] = fc::kEntryTextKeys[i];
  // Fills slots 7 to 9, right behind the text key in slot 6; slots 10 to 13 stay null.
  for (int k = 0; k < 3; ++k) words[7 + k] = fc::kEntryDetailCaptionKeys[k];
  UiRecordRowRecord row_caption;
  if (caption != nullptr) {
    str_copy_trunc128(row_caption.first, caption->first);
    str_copy_trunc128(row_caption.second, caption->second);
    row_caption.word = caption->kind;
  }
  UiRecordRow* row = ui_record_row_create_b(page_id, &row_caption, words);
  ui_list_row_build(row, fc::kItemShopDetailsAccept, 0);
  ui_record_row_arrange(row);
  return row;
}

bool EntryShopScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // The carousel gets the input first; what it does not take is tested for the info key.
  if (carousel_screen_handle_input(this, kind, event) != 0) return true;
  if (kind != kUiInputList || event == nullptr || (event->reserved_word & kUiKeyInfo) == 0) return false;
  const uint8_t* entry = selected_entry();
  if (entry == nullptr) return false;
  if (state_of(entry) == 0) {
    sound_trigger(fc::kSoundRefused);
    // A refused key still counts as handled, so it is not passed on.
    return true;
  }
  ui_modal_push(entry_info_dialog_create(int32_t(intptr_t(owner)), params.header_description.get(),
                                         selected_index()),
                0);
  return true;
}

bool EntryShopScreen::on_back() {
  // With fewer than two queued actions there is no earlier one to return to, and the press is
  // reported as not handled.
  if (action_queue_count(action_queue_get()) < 2) return false;
  return action_queue_go_back();
}

EntryShopScreen* entry_shop_create(int32_t page_id) {
  return screen_built_from_record<EntryShopScreen>(1, fc::kEntryShopOpenSound, page_id);
}

void entry_shop_open(int32_t page_id) {
  // Tested before the screen is created, so none is built without a stage to show it.
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(entry_shop_create(page_id), carousel_intro_create());
}

}  // namespace vantor

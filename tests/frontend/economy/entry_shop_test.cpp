// The entry shop: paging through the listed entries with wrap at both ends,
// the record's selection following the page, the action row paying an
// unlock or an upgrade in coins at, below and above its price (saved when
// the stage takes the shop away), and the choose row going on to the items
// or the play, or in a session marking the chosen entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/economy/entry_shop_screen.h"
#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "ui/text/ui_text.h"
#include "ui/records/record_rows.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "frontend/screens/item_screens.h"
#include "frontend/flow/action_table.h"
#include "game/play/play_session.h"
#include "online/services/online_services.h"
#include "core/session/game_session.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

class EntryShopTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    entry_shop_listed_entries_init();
  }
  void TearDown() override {
    delete screen;
    entry_shop_listed_entries_init();
    EntryTest::TearDown();
  }
  EntryShopScreen* open() {
    delete screen;
    screen = entry_shop_create(frontend_constants::kActionEntryShop);
    return screen;
  }
  EntryShopScreen* screen = nullptr;
  // Pages to entry 1, which becomes the record's selection.
  void show_entry_1() {
    while (entry_shop_shown_entry(screen) != 1) screen->select_next();
    screen->move_direction = 0;
    ASSERT_EQ(entry_shop_shown_entry(screen), 1);
  }
};

TEST_F(EntryShopTest, PagingWrapsAtBothEndsAndTheSelectionFollows) {
  entry_set(2, 3, 0, 0);  // the first owned entry starts selected
  open();
  EXPECT_EQ(screen->listed_count, 6);
  EXPECT_EQ(screen->carousel_position, 2);
  EXPECT_EQ(record().i32(rec::selected_profile_entry), 2);
  struct Step {
    bool forward;
    int32_t position;
  };
  const Step steps[] = {{true, 3}, {true, 4}, {true, 5}, {true, 0}, {false, 5}, {false, 4}};
  for (const Step& s : steps) {
    if (s.forward)
      screen->select_next();
    else
      screen->select_previous();
    screen->move_direction = 0;
    EXPECT_EQ(screen->carousel_position, s.position);
    EXPECT_EQ(record().i32(rec::selected_profile_entry), s.position);
    EXPECT_EQ(screen->selected, s.position);
  }
  // A shorter list wraps at its own end.
  entry_shop_listed_entries[2] = -1;
  open();
  EXPECT_EQ(screen->listed_count, 2);
  screen->select_previous();
  EXPECT_EQ(screen->carousel_position, 1);
  screen->select_next();
  EXPECT_EQ(screen->carousel_position, 0);
}

// The choose row: message 71, or the title's own label when a play (action
// 13) waits on the queue; message 358 once the shown entry is owned.
TEST_F(EntryShopTest, TheChooseRowsTextFollowsTheQueueAndTheOwnedEntry) {
  const struct {
    bool play_queued;
    uint32_t state;
    std::string text;
  } cases[] = {
      {false, 0, get_message_text(71)},
      {true, 0, frontend_constants::kEntryShopAltChooseLabel},
      {false, 3, get_message_text(358)},
      {true, 3, get_message_text(358)},
  };
  for (const auto& c : cases) {
    ActionQueue* queue = action_queue_get();
    action_queue_clear(queue);
    action_queue_append(queue, 2, -1);
    if (c.play_queued) action_queue_append(queue, 13, -1);
    entry_set(0, c.state, 0, 0);
    open();
    ASSERT_NE(screen->choose_row->label(), nullptr);
    EXPECT_EQ(std::string(ui_text_get_string(screen->choose_row->label())), c.text) << c.play_queued << c.state;
    EXPECT_EQ(ui_element_is_enabled(screen->choose_row), c.state == 3 ? 1 : 0);
  }
  action_queue_clear(action_queue_get());
}

TEST_F(EntryShopTest, WithNothingListedThePagesAndRowsDoNothing) {
  entry_shop_listed_entries[0] = -1;
  open();
  EXPECT_EQ(screen->listed_count, 0);
  EXPECT_EQ(screen->select_next(), 0);
  EXPECT_EQ(screen->select_previous(), 0);
  EXPECT_EQ(screen->carousel_position, 0);
  record().set_i32(rec::credits, 1000);
  EXPECT_TRUE(screen->on_item_event(screen->action_row, 1, nullptr));
  EXPECT_EQ(record().i32(rec::credits), 1000);
  EXPECT_EQ(ui_modal_top(), nullptr);
}


// Entry 1: unlock 100 coins; level 1 owned, level 2 for 300 coins, no level
// 3. A row the balance does not cover takes no press; the unlock owns the
// entry at once; a running or levelling entry offers nothing.
TEST_F(EntryShopTest, TheActionRowPaysInCoinsWhenTheBalanceCoversThePrice) {
  struct Case {
    uint32_t state;
    uint32_t level;
    int32_t coins;
    int32_t mode;
    bool enabled;
    std::string label;
    int32_t coins_after;
    uint32_t state_after;
    uint32_t level_after;
  };
  const std::string coins = get_message_text(frontend_constants::kEconomyCoinsMessage);
  const std::string unlock = std::string(get_message_text(104)) + " 100 " + coins;
  const std::string upgrade = std::string(get_message_text(349)) + " 300 " + coins;
  const std::string none = std::string(get_message_text(349)) + " (" + get_message_text(107) + ")";
  const Case cases[] = {
      {1, 1, 99, 2, false, unlock, 99, 1, 1},      {1, 1, 100, 1, true, unlock, 0, 3, 1},
      {1, 1, 101, 1, true, unlock, 1, 3, 1},       {3, 1, 299, 3, false, upgrade, 299, 3, 1},
      {3, 1, 300, 3, true, upgrade, 0, 3, 2},      {3, 1, 450, 3, true, upgrade, 150, 3, 2},
      {3, 2, 1000, 4, false, get_message_text(351), 1000, 3, 2},
      {2, 1, 1000, 0, false, none, 1000, 2, 1},    {4, 1, 1000, 0, false, none, 1000, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " level " << c.level << " coins " << c.coins);
    ui_modal_clear();
    for (int i = 0; i < kProfileEntries; ++i) entry_set(i, 0, 0, 0);
    entry_set(1, c.state, c.level, 0);
    record().set_i32(rec::credits, c.coins);
    record().set_u32(rec::tokens, 1000);
    open();
    show_entry_1();
    EXPECT_EQ(screen->action_mode, c.mode);
    EXPECT_EQ(ui_element_is_enabled(screen->action_row), c.enabled ? 1 : 0);
    EXPECT_EQ(std::string(ui_text_get_string(screen->action_row->label())), c.label);
    EXPECT_TRUE(screen->on_item_event(screen->action_row, 1, nullptr));
    EXPECT_EQ(record().i32(rec::credits), c.coins_after);
    EXPECT_EQ(record().u32(rec::tokens), 1000u);
    EXPECT_EQ(state_of(1), c.state_after);
    EXPECT_EQ(level_of(1), c.level_after);
    EXPECT_EQ(screen->record_dirty, c.coins_after != c.coins ? 1 : 0);
    EXPECT_EQ(ui_modal_top(), nullptr) << "no notice opens";
  }
}

// The purchase is saved when the stage takes the shop away, and again at
// every later leave; without one nothing is saved.
TEST_F(EntryShopTest, APurchaseIsSavedWhenTheShopLeavesTheStage) {
  for (bool buy : {false, true}) {
    SCOPED_TRACE(buy);
    entry_set(1, 3, 1, 0);
    record().set_i32(rec::credits, 300);
    open();
    show_entry_1();
    if (buy) screen->on_item_event(screen->action_row, 1, nullptr);
    PlayerRecordSet* set = profile_store_get();
    ASSERT_NE(set, nullptr);
    const int32_t user = active_user_index_or_zero();
    set->dirty[user] = 0;
    screen->on_stage_leave_begin(nullptr);
    EXPECT_EQ(set->dirty[user] != 0, buy);
    EXPECT_EQ(profile_checksum_valid(record()) != 0, buy);
  }
}

// Offline the choose row drops an entry not owned and plays without one
// (action 10, no item); an owned one goes on to the items when an upgrade
// item is at hand, else plays with no item.
void no_screen(int32_t, int32_t) {}

TEST_F(EntryShopTest, ChoosingGoesOnToTheItemsOrThePlay) {
  static const std::vector<ActionRecord> rows = [] {
    std::vector<ActionRecord> r;
    for (int32_t i = 0; i < 70; ++i) r.push_back({i, 100 + i, &no_screen});
    return r;
  }();
  action_table_install(rows.data(), rows.size());
  const struct {
    uint32_t state;
    uint32_t upgrade_state;
    int32_t selected_after;
    bool to_items;
  } cases[] = {{3, 0, 1, false}, {3, 3, 1, true}, {3, 1, 1, true}, {1, 3, -1, false}, {0, 0, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.upgrade_state);
    for (int i = 0; i < kProfileEntries; ++i) entry_set(i, 0, 0, 0);
    for (int i = 0; i < kUpgradeEntries; ++i) record().set_u32(PlayerRecord::upgrade(i), 0);
    record().set_u32(PlayerRecord::upgrade(2), c.upgrade_state);
    entry_set(1, c.state, 1, 0);
    open();
    show_entry_1();
    action_queue_clear(action_queue_get());
    action_state.current_id = 0;
    chosen_item_id = 7;
    EXPECT_TRUE(screen->on_item_event(screen->choose_row, 1, nullptr));
    EXPECT_EQ(record().i32(rec::selected_profile_entry), c.selected_after);
    if (c.to_items) {
      EXPECT_EQ(action_queue_last_action(action_queue_get()), frontend_constants::kEventEntryChosen);
      EXPECT_EQ(chosen_item_id, 7);
    } else {
      EXPECT_EQ(action_state.current_id, 10);
      EXPECT_EQ(chosen_item_id, -1);
    }
  }
  action_state.current_id = 0;
  action_queue_clear(action_queue_get());
  action_table_install(nullptr, 0);
  chosen_item_id = -1;
}

// In a session the choose row marks the chosen entry (message 492) and shows
// the mark again when the page comes back to it (another owned entry shows
// the owned text); a pick not owned clears the selection and the mark.
TEST_F(EntryShopTest, InASessionTheChooseRowMarksTheChosenEntry) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  GameSession* session = game_session_create(nullptr, 1);
  services->record.game_session = session;
  const MessageTextSlot kept = message_texts[492];
  std::strcpy(message_texts[492].text, "Chosen");
  const std::string chosen = get_message_text(492);
  auto choose_text = [&] { return std::string(ui_text_get_string(screen->choose_row->label())); };
  entry_set(1, 3, 1, 0);
  entry_set(2, 3, 1, 0);
  entry_set(3, 1, 1, 0);
  open();
  show_entry_1();
  EXPECT_NE(choose_text(), chosen);
  screen->on_item_event(screen->choose_row, 1, nullptr);
  EXPECT_EQ(choose_text(), chosen);
  EXPECT_EQ(screen->chosen_position, 1);
  screen->select_next();
  EXPECT_NE(choose_text(), chosen);
  screen->select_previous();
  EXPECT_EQ(choose_text(), chosen);
  screen->select_next();
  screen->select_next();  // entry 3, not owned
  screen->on_item_event(screen->choose_row, 1, nullptr);
  EXPECT_EQ(record().i32(rec::selected_profile_entry), -1);
  EXPECT_EQ(screen->chosen_position, -1);
  services->record.game_session = nullptr;
  delete screen;
  screen = nullptr;
  game_session_delete(session, 1);
  message_texts[492] = kept;
}

TEST_F(EntryShopTest, TheInfoKeyOpensAnEntrysDetailsAsARecordRowButNotALockedOnes) {
  for (uint32_t state : {0u, 3u}) {
    SCOPED_TRACE(state);
    ui_modal_clear();
    entry_set(1, state, 2, 0);
    record().set_i32(rec::selected_profile_entry, 1);
    open();
    for (int step = 0; step < 6 && entry_shop_shown_entry(screen) != 1; ++step) {
      screen->select_next();
      screen->move_direction = 0;
    }
    ASSERT_EQ(entry_shop_shown_entry(screen), 1);
    UiInputEvent info{};
    info.reserved_word = kUiKeyInfo;
    EXPECT_TRUE(screen->handle_input(kUiInputList, &info));
    auto* row = dynamic_cast<UiRecordRow*>(ui_modal_top());
    ASSERT_EQ(row != nullptr, state != 0);
    if (row == nullptr) continue;
    EXPECT_NE(row->label_text.find(text_lookup_by_key("ENTRY_NAME_1")), std::string::npos);
    // The page's own caption record: the shop's title, kind 2.
    EXPECT_EQ(row->row_id, frontend_constants::kActionEntryShop);
    EXPECT_STREQ(row->record.first, get_message_text(id_table_lookup(frontend_constants::kActionEntryShop)));
    EXPECT_EQ(row->record.word, 2);
    for (UiRecordItem* item : row->first_items) EXPECT_NE(item, nullptr) << "four captioned items";
    EXPECT_EQ(row->confirm(), 1);
    EXPECT_EQ(ui_modal_top(), nullptr) << "its button closes it";
  }
}

}  // namespace
}  // namespace vantor::testing

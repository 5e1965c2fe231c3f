// The entry shop: paging through the listed entries with wrap at both ends,
// the record's selection following the page, and the action row paying an
// unlock or an upgrade in coins at, below and above its price.
#include <gtest/gtest.h>

#include <string>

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
    screen = entry_shop_create(0);
    return screen;
  }
  EntryShopScreen* screen = nullptr;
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

TEST_F(EntryShopTest, TheActionRowPaysInCoinsOrOpensTheShortfall) {
  // Entry 1: unlock 100 coins; level 1 owned, level 2 for 300 coins.
  struct Case {
    uint32_t state;
    int32_t coins;
    int32_t coins_after;
    uint32_t state_after;
    bool shortfall;
  };
  const Case cases[] = {
      {1, 99, 99, 1, true},   {1, 100, 0, 2, false}, {1, 101, 1, 2, false},
      {3, 299, 299, 3, true}, {3, 300, 0, 4, false}, {3, 450, 150, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " coins " << c.coins);
    ui_modal_clear();
    step();
    for (int i = 0; i < kProfileEntries; ++i) entry_set(i, 0, 0, 0);
    entry_set(1, c.state, 1, 0);
    record().set_i32(rec::credits, c.coins);
    record().set_u32(rec::tokens, 1000);
    open();
    while (entry_shop_shown_entry(screen) != 1) screen->select_next();
    screen->move_direction = 0;
    ASSERT_EQ(entry_shop_shown_entry(screen), 1);
    EXPECT_EQ(screen->action_mode, c.state);
    EXPECT_TRUE(screen->on_item_event(screen->action_row, 1, nullptr));
    EXPECT_EQ(record().i32(rec::credits), c.coins_after);
    EXPECT_EQ(record().u32(rec::tokens), 1000u);
    EXPECT_EQ(state_of(1), c.state_after);
    EXPECT_EQ(top<ShortfallDialog>() != nullptr, c.shortfall);
  }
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
    for (UiRecordItem* item : row->first_items) EXPECT_NE(item, nullptr) << "four captioned items";
    EXPECT_EQ(row->confirm(), 1);
    EXPECT_EQ(ui_modal_top(), nullptr) << "its button closes it";
  }
}

}  // namespace
}  // namespace vantor::testing

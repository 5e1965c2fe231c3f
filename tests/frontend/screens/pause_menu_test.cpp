// The pause menu: its rows for single-record play and for other plays, the
// history it leaves in the action queue, the row it comes back to, its name (the status text) and the
// title record of its page.
#include <gtest/gtest.h>

#include <cstring>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "../economy_fixture.h"
#include "frontend/screens/front_screens.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/status_text.h"
#include "game/flow/state_requests.h"
#include "game/play/play_state.h"

namespace vantor::testing {
namespace {

using PauseMenuTest = EntryTest;

TEST_F(PauseMenuTest, RowsHistoryNameAndTitleRecord) {
  ParticipantRecord participant;
  for (bool single : {false, true}) {
    SCOPED_TRACE(single ? "single-record play" : "other play");
    play_state().participants.clear();
    if (single) play_state().participants[1] = &participant;
    PauseMenuScreen* menu = pause_menu_create(3);
    EXPECT_EQ(menu->list->count, single ? 4 : 5);
    EXPECT_NE(menu->hold_resume_row, nullptr);
    EXPECT_EQ(menu->restart_row == nullptr, single);
    EXPECT_NE(menu->resume_row, nullptr);
    EXPECT_NE(menu->second_page_row, nullptr);
    EXPECT_EQ(menu->list->entries[menu->list->count - 1], menu->quit_row);

    const ActionQueue* queue = action_queue_get();
    ASSERT_EQ(action_queue_count(queue), 2);
    EXPECT_EQ(queue->entries[0].action, 38);
    EXPECT_EQ(queue->entries[0].argument, -1);
    EXPECT_EQ(queue->entries[1].action, 24);
    EXPECT_EQ(queue->entries[1].argument, 0);

    char status[1024];
    EXPECT_EQ(menu->params.name, std::string(format_status_text(status, sizeof status)));
    ASSERT_NE(menu->params.header_description, nullptr);
    EXPECT_STREQ(menu->params.header_description->first, get_message_text(id_table_lookup(24)));
    EXPECT_STREQ(menu->params.header_description->second, "");
    EXPECT_EQ(menu->params.header_description->kind, 2);
    menu->destroy(1);
  }
  play_state().participants.clear();
}

// B from the page the second row opens builds the menu again with the
// extra word of its queue entry: the focus comes back to that row.
TEST_F(PauseMenuTest, BackFromTheSecondRowsPageComesBackToThatRow) {
  PauseMenuScreen* menu = pause_menu_create(3);
  menu->list->select_index(1);
  menu->list->update(0.0f);
  UiInputEvent event{};
  EXPECT_TRUE(menu->on_item_event(menu->second_page_row, 5, &event));
  const int32_t extra = action_queue_get()->entries[0].extra;
  menu->destroy(1);
  PauseMenuScreen* again = pause_menu_create(3);
  again->page_restore_extra(extra);
  EXPECT_EQ(again->list->selected, 1);
  again->destroy(1);
  action_queue_clear(action_queue_get());
}

TEST(StatusTextTest, TheBufferIsAlwaysTerminated) {
  char small[4];
  std::memset(small, 'x', sizeof small);
  format_status_text(small, sizeof small);
  EXPECT_LT(std::strlen(small), sizeof small);
}

// Single-record play reads message 4; otherwise the selected grid item by
// name and number, and nothing without a selection.
TEST(StatusTextTest, SingleRecordThenSelectedItemThenNothing) {
  const MessageTextSlot kept = message_texts[4];
  std::strcpy(message_texts[4].text, "ONE RECORD");
  MenuObject grid;
  grid.column_count = 1;
  grid.item_map[0].display_name = "SAMPLE PLAY";
  MenuObject* saved_menu = menu_object;
  const int32_t saved_item = selected_item;
  ParticipantRecord participant;
  struct Case {
    bool single;
    bool selection;
    const char* expected;
  } const cases[] = {
      {true, true, "ONE RECORD"},
      {false, true, "1. SAMPLE PLAY"},
      {false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    play_state().participants.clear();
    if (c.single) play_state().participants[1] = &participant;
    menu_object = c.selection ? &grid : nullptr;
    selected_item = c.selection ? 0 : -1;
    char status[64];
    EXPECT_STREQ(format_status_text(status, sizeof status), c.expected);
  }
  play_state().participants.clear();
  menu_object = saved_menu;
  selected_item = saved_item;
  message_texts[4] = kept;
}

}  // namespace
}  // namespace vantor::testing

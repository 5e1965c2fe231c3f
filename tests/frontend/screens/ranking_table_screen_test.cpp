// The ranking screen's table: the views in turn with their requests, the
// local paging of the friends view around the own entry, the page requests
// of the ranked views and their sounds, and the records rows beside a
// records page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/constants.h"
#include "frontend/screens/ranking_screen.h"
#include "frontend/screens/ranking_table_screen.h"
#include "frontend/screens/result_screens.h"
#include "online/platform/friend_ranking.h"
#include "online/platform/ranked_scores.h"
#include "ui/records/record_table.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/nine_image_frame.h"
#include "../../ui/ui_test_support.h"
#include "../after_play/pushed_actions.h"

namespace vantor::testing {
namespace {

class RankingTableTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui_table_columns_init(get_static_table_columns());
  }
  void TearDown() override {
    ui_table_columns_init(get_static_table_columns());
    UiTest::TearDown();
  }
  // The current view's column: n records ranked from `first`, one of them own.
  static void column_of(int32_t view, int n, uint64_t first = 1, int own = -1) {
    UiRecordTable* t = get_static_table_columns();
    t->current_view = view;
    t->pending = 0;
    t->views[view].items.clear();
    for (int i = 0; i < n; ++i) {
      CatalogueRecord r;
      r.position = first + uint64_t(i);
      r.name = "p" + std::to_string(i);
      r.value = uint64_t(1000 - i);
      r.is_own_entry = i == own ? 1 : 0;
      t->views[view].items.push_back(r);
    }
  }
  SoundRecorder sounds_;
};

TEST_F(RankingTableTest, TheViewSwitchShowsTheViewsInTurnEachWithItsRequest) {
  RankingScreen* screen = ranking_screen_create(0);
  EXPECT_EQ(screen->view, 2);
  EXPECT_EQ(get_static_table_columns()->current_view, 2);
  for (int32_t expected : {0, 1, 2}) {
    EXPECT_TRUE(screen->on_item_event(screen->view_switch_entry, 1, nullptr));
    EXPECT_EQ(screen->view, expected);
    EXPECT_EQ(get_static_table_columns()->current_view, expected);
    EXPECT_EQ(screen->refresh_pending, 1);
  }
  screen->destroy(1);
}

// The friends view starts the friend ranking's reading and, once it is
// final, tells the player's place among the friends and best score; the
// other views tell nothing.
TEST_F(RankingTableTest, TheFriendsViewTellsThePlayersStandingAmongFriends) {
  friend_ranking_init(&friend_ranking);
  score_tables_init(&score_tables, 1);
  friend_ranking.state = 4;  // neither reading nor read: the view reads again
  RankingScreen* screen = ranking_screen_create(0);
  EXPECT_NE(friend_ranking.state, 4u);
  screen->update(0.0f);
  EXPECT_EQ(screen->standing->visible, 0);

  // Read: three people, the player second by the combined score; the first
  // ranked table holds the player's best.
  friend_ranking_init(&friend_ranking);
  friend_ranking.state = 5;
  friend_ranking.user_id = 0xE1;
  friend_ranking.count = 3;
  friend_ranking.entries[0].user_id = 0xF1;
  friend_ranking.entries[1].user_id = 0xE1;
  friend_ranking.entries[2].user_id = 0xF2;
  score_tables.state = 3;
  score_tables.tables[0].row_count = 3;
  score_tables.tables[0].local_row = 1;
  score_tables.tables[0].local_score = 4200;
  screen->update(0.0f);
  EXPECT_EQ(screen->standing->visible, 1);
  EXPECT_STREQ(ui_text_get_string(screen->standing), "AMONG FRIENDS: 2 OF 3, BEST 4200");
  // A reading under way is not started again.
  friend_ranking.state = 2;
  screen->view = 1;
  EXPECT_TRUE(screen->on_item_event(screen->view_switch_entry, 1, nullptr));
  EXPECT_EQ(friend_ranking.state, 2u);
  friend_ranking.state = 5;
  screen->view = 0;
  screen->update(0.0f);
  EXPECT_EQ(screen->standing->visible, 0);
  screen->destroy(1);
  friend_ranking_init(&friend_ranking);
  score_tables_init(&score_tables, 1);
}

TEST_F(RankingTableTest, TheFriendsViewPagesLocallyAroundTheOwnEntry) {
  struct Case {
    int records, own;
    uint16_t start_after_ready;
    std::vector<std::pair<bool, uint16_t>> downs;  // result and page start after each page down
  } cases[] = {
      {25, 12, 7, {{true, 17}, {false, 17}}},
      {25, 3, 0, {{true, 10}, {true, 20}, {false, 20}}},
      {23, -1, 0, {{true, 10}, {true, 20}, {false, 20}}},
  };
  for (const Case& c : cases) {
    RankingScreen* screen = ranking_screen_create(0);
    column_of(2, c.records, 1, c.own);
    screen->refresh_pending = 1;
    screen->take_column();
    EXPECT_EQ(screen->refresh_pending, 0) << c.records << "/" << c.own;
    EXPECT_EQ(screen->page_start, c.start_after_ready) << c.own;
    SoundRecorder::take();
    for (const auto& [moved, start] : c.downs) {
      EXPECT_EQ(screen->page_down(), moved);
      EXPECT_EQ(screen->page_start, start);
      EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{moved ? 25u : 26u});
    }
    screen->destroy(1);
  }
  RankingScreen* screen = ranking_screen_create(0);
  column_of(2, 25);
  screen->page_start = 5;
  EXPECT_TRUE(screen->page_up());
  EXPECT_EQ(screen->page_start, 0);
  EXPECT_FALSE(screen->can_page_up());
  SoundRecorder::take();
  EXPECT_FALSE(screen->page_up());
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{26});
  screen->destroy(1);
}

// Both page hints hang under the upper frame; the lower frame holds none
// and has no centre image.
TEST_F(RankingTableTest, ThePageHintsHangUnderTheUpperFrame) {
  RankingScreen* screen = ranking_screen_create(0);
  ASSERT_NE(screen->upper_frame, nullptr);
  ASSERT_NE(screen->lower_frame, nullptr);
  EXPECT_EQ(ui_element_get_parent(screen->page_up_hint), screen->upper_frame);
  EXPECT_EQ(ui_element_get_parent(screen->page_down_hint), screen->upper_frame);
  EXPECT_EQ(ui_element_child_count(screen->lower_frame), 0);
  EXPECT_EQ(screen->lower_frame->images[kFrameCentre], nullptr);
  EXPECT_EQ(ui_element_get_parent(screen->upper_frame), ui_element_get_parent(screen->lower_frame));
  // The frames draw behind, the hints over them.
  const struct {
    UiElement* element;
    int32_t state;
  } states[] = {{screen->upper_frame, -6}, {screen->lower_frame, -5}, {screen->page_up_hint, 4},
                {screen->page_down_hint, 4}};
  for (const auto& c : states) EXPECT_EQ(ui_element_get_depth_offset(c.element), c.state) << c.state;
  screen->destroy(1);
}

// Offline the table tells so (status 3) and the view switch is disabled
// until the services connect again; an empty column shows status 2.
TEST_F(RankingTableTest, OfflineDisablesTheViewSwitchAndAnEmptyColumnShowsItsStatus) {
  RankingScreen* screen = ranking_screen_create(0);
  screen->on_reset(0);
  EXPECT_EQ(screen->table->status_mode, 3);
  EXPECT_EQ(screen->status_shown, 1);
  EXPECT_EQ(ui_element_is_enabled(screen->view_switch_entry), 0);
  screen->on_refresh();
  EXPECT_EQ(screen->status_shown, 0);
  EXPECT_EQ(screen->table->status_mode, 0);
  EXPECT_EQ(ui_element_is_enabled(screen->view_switch_entry), 1);
  column_of(2, 0);
  screen->refresh_pending = 1;
  screen->take_column();
  EXPECT_EQ(screen->table->status_mode, 2);
  screen->destroy(1);
}

// The shoulders page up, the triggers down, not while a page is asked for;
// Y opens the command menu to choose another entry.
TEST_F(RankingTableTest, ThePadsButtonsPageTheTableAndYOpensTheCommandMenu) {
  pushed_actions_install();
  RankingScreen* screen = ranking_screen_create(0);
  column_of(2, 25);
  const struct {
    uint32_t bits;
    uint8_t pending;
    bool handled;
    uint16_t start;
  } cases[] = {{0x200, 0, true, 10}, {0x400, 0, true, 20}, {0x400, 1, false, 20}, {0x80, 0, true, 10},
               {0x100, 0, true, 0}, {0x100, 1, false, 0}};
  for (const auto& c : cases) {
    UiInputEvent e;
    e.reserved_word = c.bits;
    screen->refresh_pending = c.pending;
    EXPECT_EQ(screen->handle_input(1, &e), c.handled) << std::hex << c.bits;
    EXPECT_EQ(screen->page_start, c.start) << std::hex << c.bits;
  }
  EXPECT_TRUE(pushed().empty());
  UiInputEvent y;
  y.reserved_word = frontend_constants::kRankingChooseEntryBit;
  EXPECT_TRUE(screen->handle_input(1, &y));
  EXPECT_EQ(pushed(), std::vector<int32_t>{frontend_constants::kActionCommandMenu});
  screen->destroy(1);
  pushed_actions_remove();
}

TEST_F(RankingTableTest, TheRankedViewsRequestTheNextPageByTheFirstPosition) {
  const struct {
    uint64_t first;
    int records;
    bool up, down;
    int32_t up_start, down_start;
  } cases[] = {{1, 11, false, true, 0, 11}, {11, 10, true, false, 1, 0}, {31, 11, true, true, 21, 41}};
  for (const auto& c : cases) {
    RankingScreen* screen = ranking_screen_create(0);
    screen->view = 0;
    column_of(0, c.records, c.first);
    EXPECT_EQ(screen->can_page_up(), c.up) << c.first;
    EXPECT_EQ(screen->can_page_down(), c.down) << c.first;
    if (c.up) {
      column_of(0, c.records, c.first);
      EXPECT_TRUE(screen->page_up());
      EXPECT_EQ(get_static_table_columns()->views[0].first, c.up_start) << c.first;
      EXPECT_EQ(screen->refresh_pending, 1);
    }
    if (c.down) {
      column_of(0, c.records, c.first);
      screen->refresh_pending = 0;
      EXPECT_TRUE(screen->page_down());
      EXPECT_EQ(get_static_table_columns()->views[0].first, c.down_start) << c.first;
    }
    screen->destroy(1);
  }
}

TEST_F(RankingTableTest, ARowBindsItsRecordAndTheOwnEntryBecomesTheCurrentRow) {
  RankingScreen* screen = ranking_screen_create(0);
  column_of(2, 4, 1, 2);
  auto* row = static_cast<RankingRow*>(screen->create_row(300.0f, 30.0f, 2));
  screen->bind_row(row, 2);
  EXPECT_EQ(row->record.name, "p2");
  EXPECT_EQ(screen->own_row, 2);
  EXPECT_EQ(screen->table->selection, 2);
  screen->bind_row(row, 4);  // past the records: emptied, nothing read
  EXPECT_EQ(row->record.name, "p2");
  ui_element_release(row);
  screen->destroy(1);
}

TEST_F(RankingTableTest, TheRecordsRowsFollowTheSelectedColumnAndMarkTheOwnRecord) {
  class Source : public RecordsTableSource {};
  Source source;
  EXPECT_EQ(source.row_count(), 0);
  column_of(1, 3, 5, 1);
  EXPECT_EQ(source.row_count(), 3);
  source.records_list = new UiListView(&source, nullptr, 4, 0);
  auto* row = static_cast<RecordRow*>(source.create_row(300.0f, 30.0f, 1));
  source.bind_row(row, 1);
  EXPECT_EQ(row->record.name, "p1");
  EXPECT_EQ(source.records_list->selection, 1);
  // Record data longer than the block is taken as none.
  get_static_table_columns()->views[1].items[0].data_length = 129;
  get_static_table_columns()->views[1].items[0].data[0] = 7;
  source.bind_row(row, 0);
  EXPECT_EQ(row->record.name, "p0");
  EXPECT_EQ(row->record.data[0], 0);
  ui_element_release(row);
  ui_element_release(source.records_list);
}

}  // namespace
}  // namespace vantor::testing

// The running title's records screens, headless with the player signed in
// online and the loopback stand-in's board two pages long: on the grid the
// records button opens the level records page, whose view button lists the
// board's top records; its second row opens the ranking, whose top view
// the right trigger pages down and the left shoulder back up. With no
// service to answer, the level records page says the records are not
// available.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/records/level_records_screen.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/ranking_table_screen.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "ui/widgets/ui_list_widget.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "title_boot.h"
#include "ui/records/record_table.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
constexpr int kBoardRows = 14;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

// The board two pages long, best first: p0 at 900,000, each next 1,000 less.
void fill_board(testing::LoopbackRecords* records) {
  for (int i = 0; i < kBoardRows; ++i)
    records->add_row(testing::LoopbackRecords::kAnyBoard,
                     {uint64_t(0x100 + i), 900000 - i * 1000, "p" + std::to_string(i), "", {}, 30});
}

const UiTableColumn* shown_column() { return ui_table_column_items(get_static_table_columns()); }
struct RecordsWalk {
  test::StepWalk walk;
  std::vector<std::string> level_listed;
} g_run;

const test::WalkStep kSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_X},
    // The friends view first; the view button asks for the top records.
    {"level records, friends view",
     [] {
       LevelRecordsScreen* s = test::on_stage<LevelRecordsScreen>();
       return s && queue_idle() && s->request_running == 0 && s->status_mode() != 0;
     },
     ki::X_INPUT_GAMEPAD_LEFT_SHOULDER},
    {"level records, the board's top",
     [] {
       LevelRecordsScreen* s = test::on_stage<LevelRecordsScreen>();
       if (!s || s->view != 0 || s->request_running != 0) return false;
       if (s->row_count() < int32_t(frontend_constants::kRecordsListRows)) return false;
       for (const CatalogueRecord& r : shown_column()->items) g_run.level_listed.push_back(r.name);
       return true;
     },
     0},
};

void drive(int frame) { g_run.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

// The first rank the ranking's column shows, 0 while it waits for a page.
uint64_t ranking_first() {
  RankingScreen* s = test::on_stage<RankingScreen>();
  if (!s || !queue_idle() || s->refresh_pending != 0 || s->view != 0) return 0;
  const UiTableColumn* column = shown_column();
  return column != nullptr && !column->items.empty() ? column->items.front().position : 0;
}
void right_trigger() {
  kiln::input::X_INPUT_GAMEPAD pad;
  pad.right_trigger = 255;
  if (kiln::input::InputSystem* input = test::title_input_system()) input->InjectState(0, pad);
}
struct PagingWalk {
  test::StepWalk walk;
  std::vector<uint64_t> firsts;
} g_paging;

const test::WalkStep kPagingSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_X},
    {"level records",
     [] {
       LevelRecordsScreen* s = test::on_stage<LevelRecordsScreen>();
       return s && queue_idle() && s->request_running == 0 && s->status_mode() != 0;
     },
     ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"its second row",
     [] {
       LevelRecordsScreen* s = test::on_stage<LevelRecordsScreen>();
       return s && queue_idle() && static_cast<UiMenuColumn*>(s->root)->selected == 1;
     },
     ki::X_INPUT_GAMEPAD_A},
    // The friends view first; the view switch turns to the top ranks.
    {"ranking", [] {
       RankingScreen* s = test::on_stage<RankingScreen>();
       return s && queue_idle() && s->refresh_pending == 0;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"its top page", [] { return ranking_first() == 1; }, 0, &right_trigger},
    {"the next page",
     [] {
       const uint64_t first = ranking_first();
       if (first <= 1) return false;
       g_paging.firsts.push_back(first);
       return true;
     },
     ki::X_INPUT_GAMEPAD_LEFT_SHOULDER},
    {"back to the top", [] { return ranking_first() == 1; }, 0},
};

void drive_paging(int frame) { g_paging.walk.drive(frame, kPagingSteps, std::size(kPagingSteps), kFrameLimit); }

struct OfflineWalk {
  test::StepWalk walk;
  std::string status;
} g_offline;

const test::WalkStep kOfflineSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::on_stage<GridItemDetailsScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_X},
    {"level records, their status",
     [] {
       LevelRecordsScreen* s = test::on_stage<LevelRecordsScreen>();
       if (!s || !queue_idle() || s->request_running != 0 || s->status_mode() != 3 || !s->status_panel) return false;
       g_offline.status = s->status_panel->status_text != nullptr ? ui_text_get_string(s->status_panel->status_text) : "";
       return true;
     },
     0},
};

void drive_offline(int frame) { g_offline.walk.drive(frame, kOfflineSteps, std::size(kOfflineSteps), kFrameLimit); }

TEST(TitleRecordsScreens, WithNoServiceTheLevelRecordsSayTheyAreNotAvailable) {
  // A port nothing listens on once the service has gone.
  uint16_t port = 0;
  {
    testing::LoopbackService gone(&testing::tiger_check_value);
    port = gone.port();
  }
  g_offline = OfflineWalk{};
  const test::TitleScriptRun run = test::run_online_walk(port, kFrameLimit + 1, &drive_offline);

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_offline.walk.reached, test::StepWalk::names(kOfflineSteps, std::size(kOfflineSteps)));
  EXPECT_EQ(g_offline.status, "NOT AVAILABLE.");
}

TEST(TitleRecordsScreens, TheGridsRecordsButtonOpensTheLevelRecordsWhichListTheBoard) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  testing::LoopbackRecords records(&title_server);
  fill_board(&records);
  g_run = RecordsWalk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive);

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  ASSERT_FALSE(g_run.level_listed.empty());
  EXPECT_EQ(g_run.level_listed.front(), "p0");
}

TEST(TitleRecordsScreens, TheRankingFromTheLevelRecordsPagesItsTopRecordsDownAndBackUp) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  testing::LoopbackRecords records(&title_server);
  fill_board(&records);
  g_paging = PagingWalk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive_paging);

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_paging.walk.reached, test::StepWalk::names(kPagingSteps, std::size(kPagingSteps)));
  // The second page starts past the first page's rows.
  ASSERT_EQ(g_paging.firsts.size(), 1u);
  EXPECT_GT(g_paging.firsts.front(), 1u);
}

}  // namespace
}  // namespace vantor::host

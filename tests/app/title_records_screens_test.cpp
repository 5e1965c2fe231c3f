// The running title's records screens, headless with the player signed in
// online and the loopback stand-in's board two pages long: on the grid the
// records button opens the level records page, whose view button lists the
// board's top records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/records/level_records_screen.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "title_boot.h"
#include "ui/records/record_table.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
constexpr int kBoardRows = 14;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }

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
       return s && queue_idle() && s->request_running == 0 && s->status_mode != 0;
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

TEST(TitleRecordsScreens, TheGridsRecordsButtonOpensTheLevelRecordsWhichListTheBoard) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  testing::LoopbackRecords records(&title_server);
  for (int i = 0; i < kBoardRows; ++i)
    records.add_row(testing::LoopbackRecords::kAnyBoard,
                    {uint64_t(0x100 + i), 900000 - i * 1000, "p" + std::to_string(i), "", {}, 30});
  g_run = RecordsWalk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive);

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  ASSERT_FALSE(g_run.level_listed.empty());
  EXPECT_EQ(g_run.level_listed.front(), "p0");
}

}  // namespace
}  // namespace vantor::host

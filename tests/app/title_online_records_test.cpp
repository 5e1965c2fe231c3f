// The running title's online records, headless on the null plug-in, with
// the player signed in online and the title server answered by the loopback
// stand-in whose record store holds a board: pad 0 goes from the main menu
// through the grid, whose callout asks for the friends' rows that give the
// play's HUD its rival, to the sample item's play screen, whose ranking
// lists the service's rows (names and values), each with its separator
// line; play ends with the player's first score on the item, a new best; the
// score climb counts to it walking its record row up the item's records
// (the friends' progress documents and the player's new one), and the
// play's commit sends the new best to the board the ranking read, the
// item's records pages' board; back from the result the grid stands again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "data/records/player_record.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/ranking_screen.h"
#include "frontend/screens/result_screens.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/scoring/play_results.h"
#include "kiln/input/input_system.h"
#include "online/catalogue/record_catalogue.h"
#include "support/loopback_records.h"
#include "support/loopback_service.h"
#include "title_boot.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/widgets/ui_image.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;

bool queue_idle() { return action_queue_flag(action_queue_get()) == 0; }
int32_t play_phase() { return play_phase_block().play_phase.load(); }

// The ranking's rows as "name value" texts.
std::vector<std::string> ranking_texts(ItemRankingScreen* screen) {
  std::vector<std::string> out;
  if (!screen) return out;
  for (UiElement* e : screen->ranking_list->placed)
    if (auto* row = dynamic_cast<RankingRow*>(e))
      out.push_back(std::string(ui_text_get_string(row->name_text)) + " " + ui_text_get_string(row->value_text));
  return out;
}

// The images under an element whose bind by name found nothing.
int32_t missing_images(const UiElement* e) {
  int32_t n = 0;
  if (auto* image = dynamic_cast<const UiImage*>(e)) n += image->image_missing;
  for (const UiElement* child : e->children) n += missing_images(child);
  return n;
}

testing::LoopbackRecords* records_seen = nullptr;
// The result's score, the player's first on this item, on the board the
// ranking read.
bool board_has(uint32_t board, int64_t score) {
  const auto boards = records_seen->boards();
  const auto found = boards.find(board);
  if (found == boards.end()) return false;
  for (const testing::BoardRow& row : found->second)
    if (row.score == score) return true;
  return false;
}

constexpr int64_t kPlayScore = 800000;

struct Walk {
  test::StepWalk walk;
  std::vector<std::string> listed;
  int32_t rows_missing_images = -1;
  std::vector<std::string> climbed;
  uint64_t climb_final = 0;
  int32_t board = -1;
  // The board the records pages list for the item.
  int32_t records_board = -2;
  // The HUD's rival at the play's start (score 0): the friends' rows the
  // item's ranking asked for.
  std::string rival;
  // The player's coins before the play and after its commit, and the
  // points the play's results give.
  int32_t credits_before = -1, credits_after = -1, points = -1;
} g_run;

int32_t player_credits() {
  PlayerRecordSet* set = player_record_set();
  return set ? player_record_at(set, 0)->i32(rec::credits) : -1;
}

const test::WalkStep kSteps[] = {
    {"main menu", [] { return test::on_stage<MainMenuScreen>() && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    // The grid's callout asks for the friends' rows of the selected item.
    {"grid with the friends' rows",
     [] {
       return test::on_stage<GridItemDetailsScreen>() && queue_idle() && get_record_catalogue()->secondary_ready != 0;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"item play with the board's rows",
     [] {
       ItemPlayScreen* screen = test::on_stage<ItemPlayScreen>();
       if (!screen || !queue_idle() || ranking_texts(screen).size() < 3) return false;
       g_run.listed = ranking_texts(screen);
       g_run.rows_missing_images = 0;
       for (UiElement* e : screen->ranking_list->placed) g_run.rows_missing_images += missing_images(e);
       g_run.board = get_record_catalogue()->primary_results.request_id;
       GridItemDescriptor d;
       const MenuGridItem* item = menu_object ? grid_selected_item(menu_object) : nullptr;
       if (item && grid_item_descriptor(item->record, &d)) g_run.records_board = int32_t(d.value_word);
       return true;
     },
     ki::X_INPUT_GAMEPAD_A},
    // The normal end, as the level's own end would call it, with the
    // player's score: the play's commit makes the results the page reads.
    {"play ends",
     [] {
       if (play_phase() != kPhaseRunning) return false;
       UiRivalRecord rival;
       if (ui_game_services().rival_record_find(0, &rival)) g_run.rival.assign(reinterpret_cast<const char*>(rival.name), size_t(rival.name_length));
       g_run.credits_before = player_credits();
       return true;
     },
     0,
     [] {
       play_record_get(play_state(), -1)->score = kPlayScore;
       play_phase_end(2);
     }},
    // The climb counts to the score and walks its record row up the board.
    {"score climb done",
     [] {
       ScoreClimbScreen* climb = test::on_stage<ScoreClimbScreen>();
       if (!climb) return false;
       if (climb->record_text != nullptr) {
         const std::string text = ui_text_get_string(climb->record_text);
         if (g_run.climbed.empty() || g_run.climbed.back() != text) g_run.climbed.push_back(text);
       }
       if (climb->stage != kClimbDone || !ui_element_is_enabled(climb->continue_item) || !queue_idle()) return false;
       g_run.climb_final = climb->shown_value;
       return true;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"result, its new best on the board",
     [] {
       const PlayResultScreen* result = test::on_stage<PlayResultScreen>();
       if (!result || !(result->target_score > result->best_score) ||
           !board_has(uint32_t(g_run.board), int64_t(result->target_score)))
         return false;
       g_run.credits_after = player_credits();
       if (const PlayResults* results = last_play_results_get()) g_run.points = results->points;
       return true;
     },
     ki::X_INPUT_GAMEPAD_B},
    {"back on the grid", test::grid_ready, 0},
};

void drive(int frame) { g_run.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit); }

TEST(TitleOnlineRecords, TheRankingListsTheServicesRowsAndANewBestReachesTheBoard) {
  testing::LoopbackService title_server(&testing::tiger_check_value);
  testing::LoopbackRecords records(&title_server);
  // The stand-in profile's three friends.
  records.add_row(testing::LoopbackRecords::kAnyBoard, {0xE000000000000101ull, 900000, "Aster", "", {}, 30});
  records.add_row(testing::LoopbackRecords::kAnyBoard, {0xE000000000000103ull, 700000, "Cobalt", "", {}, 40});
  records.add_row(testing::LoopbackRecords::kAnyBoard, {0xE000000000000105ull, 500000, "Ember", "", {}, 50});
  records.set_document(0xE000000000000101ull, testing::LoopbackRecords::progress_document(900000));
  records.set_document(0xE000000000000103ull, testing::LoopbackRecords::progress_document(700000));
  records.set_document(0xE000000000000105ull, testing::LoopbackRecords::progress_document(500000));
  records_seen = &records;
  g_run = Walk{};
  const test::TitleScriptRun run = test::run_online_walk(title_server.port(), kFrameLimit + 1, &drive);
  records_seen = nullptr;
  last_play_results_free();

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_run.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  EXPECT_EQ(g_run.listed, (std::vector<std::string>{"Aster 900,000", "Cobalt 700,000", "Ember 500,000"}));
  EXPECT_EQ(g_run.rows_missing_images, 0);
  // The lowest friend's record above a score of 0.
  EXPECT_EQ(g_run.rival, "Ember");
  // One board per item: the one its records pages list.
  EXPECT_EQ(g_run.board, g_run.records_board);
  // The item's records, the friends' and the player's new one, from the
  // lowest up to the player's own at the play's score.
  EXPECT_EQ(g_run.climbed, (std::vector<std::string>{"Ember  500,000", "Cobalt  700,000", "Vantor  800,000"}));
  EXPECT_EQ(g_run.climb_final, uint64_t(kPlayScore));
  // The finished play's points are paid into the player's record (the
  // awards the play reached may add coins of their own).
  EXPECT_GT(g_run.points, 0);
  EXPECT_GE(g_run.credits_after, g_run.credits_before + g_run.points);
}

}  // namespace
}  // namespace vantor::host

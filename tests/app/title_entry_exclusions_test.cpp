// The running title, headless on the null plug-in, walked with pad 0 into
// the entry shop of a sample level with the record's profile entry owned:
// the level that leaves the entry out shows it excluded (its card text says
// so and it cannot be chosen), any other level shows it as owned.
#include <gtest/gtest.h>

#include <string>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "frontend/constants.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/profile_entry_screen.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "kiln/input/input_system.h"
#include "settings_walk.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_core.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace fc = frontend_constants;

// The run below is given one frame more than this, so the walk meets its own limit before the
// run's.
constexpr int kFrameLimit = 3000;
constexpr int32_t kLeftOut = int32_t(tools::kSampleLevelExcludedEntry);

// Shared by the steps, prepare() and the test body, since the step callbacks capture nothing. 99
// and 9 match no expected value, so fields that were never filled in cannot pass for a result.
struct Seen {
  test::StepWalk walk;
  int level = 0;
  uint32_t state = 99;
  uint8_t choose_enabled = 9;
  std::string card_text;
  std::string excluded_text;
} g_seen;

// Every level open, the run's level the grid's choice, the entry owned.
void prepare() {
  // The lookup gives a const record, so the cast lets the loaded level be edited in place; a level
  // that isn't found is skipped.
  for (int i = 0; i < 4; ++i)
    if (auto* level = const_cast<PlayItemRecord*>(play_item_find(int32_t(tools::kCoreLevels[i]))))
      level->required_points = 0;
  PlayerRecord* r = menu_active_player_record();
  if (r == nullptr) return;
  // Every progress table gets the same cursor, so the chosen level doesn't depend on which table
  // is read.
  for (uint32_t t = 0; t < uint32_t(kProgressTables); ++t) {
    r->set_i32(PlayerRecord::cursor(t) + rec::cursor_reached_level, 3);
    r->set_i32(PlayerRecord::cursor(t) + rec::cursor_selected_level, g_seen.level);
  }
  // Both cases store 3 here, so the 5 expected on the blocking level has to come from the level
  // and not from the record.
  r->set_u32(PlayerRecord::profile(kLeftOut) + rec::pe_state, 3);
}

// Polled until the entries button has the focus. Until then it taps down: calls 0 and 1 hold the
// button, 2 and 3 release it, 4 and 5 hold it again.
bool item_play_on_entries() {
  ItemPlayScreen* s = test::idle_on<ItemPlayScreen>();
  if (s == nullptr) return false;
  if (item_ranking_screen_focused(s) == s->entries_button) return true;
  static int calls = 0;
  test::pad0((calls++ / 2) % 2 == 0 ? ki::X_INPUT_GAMEPAD_DPAD_DOWN : 0);
  return false;
}

// Gives the shop only when it is idle, its carousel is at rest and the left-out entry is shown;
// otherwise null, tapping right in the same two-on, two-off rhythm if the carousel is at rest.
EntryShopScreen* shop_on_left_out() {
  EntryShopScreen* s = test::idle_on<EntryShopScreen>();
  if (s == nullptr || s->move_direction != 0) return nullptr;
  if (entry_shop_shown_entry(s) == kLeftOut) return s;
  // Being static, the count carries on into the second case, whose first tap may start mid-cycle.
  static int calls = 0;
  test::pad0((calls++ / 2) % 2 == 0 ? ki::X_INPUT_GAMEPAD_DPAD_RIGHT : 0);
  return nullptr;
}

const test::WalkStep kSteps[] = {
    {"main menu", [] { return test::menu_on(&MainMenuScreen::entry_primary) != nullptr; }, ki::X_INPUT_GAMEPAD_A,
     &prepare},
    {"the grid on the level", [] { return test::grid_ready(); }, ki::X_INPUT_GAMEPAD_A},
    {"item play on its entries row", &item_play_on_entries, ki::X_INPUT_GAMEPAD_A},
    {"the entry shop on the entry", [] { return shop_on_left_out() != nullptr; }, 0,
     [] {
       EntryShopScreen* s = test::on_stage<EntryShopScreen>();
       g_seen.state = active_entry_state(kLeftOut);
       g_seen.choose_enabled = ui_element_is_enabled(s->choose_row);
       UiCarouselItem* card = s->items[size_t(s->carousel_position)];
       // A card without caption text is recorded as empty.
       g_seen.card_text = card->caption_text != nullptr ? card->caption_text->text : "";
       g_seen.excluded_text = get_message_text(fc::kEntryShopExcludedMessage);
     }},
};

TEST(TitleEntryExclusions, TheLevelThatLeavesAnEntryOutShowsItExcludedInTheEntryShop) {
  const struct {
    int level;
    uint32_t state;
  } cases[] = {{0, 3}, {tools::kSampleItemBlockingLevel, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    // The level is set after the reset and before the run, because prepare() reads it during the
    // walk.
    g_seen = Seen{};
    g_seen.level = c.level;
    vantor::test::TempDir dir;
    const test::TitleScriptRun run = test::run_sample_walk(
        dir.path(), kFrameLimit + 1, [](int f) { g_seen.walk.drive(f, kSteps, std::size(kSteps), kFrameLimit); });
    EXPECT_EQ(run.result, 0);
    // Stops here if a step was missed, as the values below are only filled in by the last one.
    ASSERT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
    EXPECT_EQ(g_seen.state, c.state);
    EXPECT_EQ(g_seen.choose_enabled, c.state == 3 ? 1 : 0) << "only an owned entry is chosen";
    // Checked both ways: the card must carry the excluded text in state 5 and must not in state 3.
    EXPECT_EQ(g_seen.card_text == g_seen.excluded_text, c.state == 5) << g_seen.card_text;
  }
}

}  // namespace
}  // namespace vantor::host

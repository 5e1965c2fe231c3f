// The running title, headless on the null plug-in, signed in online, walked
// with pad 0 from the sign-in to every screen the menus reach only through
// a row, a button or an event of their own, and back: the sign-in's notice;
// the settings menu's saving notice and its command list (on a carousel)
// with the volume, the panel-only page, the player tiles and, from their
// entry, the friend selection; over the challenge grid the social hub with its daily prompt,
// its friend and request selections and its third button's session
// players, and the grid's rankings; before play the item play's short
// pause list and, with an entry waiting, the profile entry list; a play
// held at its start with the consumables, then the pause menu's
// hold-to-resume screen, which A held long enough resumes. Every screen
// is read on the stage and by its open log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "frontend/economy/consumable_screen.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/menus/hold_resume_screen.h"
#include "frontend/menus/pause_lists.h"
#include "frontend/menus/profile_entry_list_screen.h"
#include "frontend/model/menu_object.h"
#include "frontend/online_screens/online_setup_screens.h"
#include "frontend/online_screens/player_tile_screen.h"
#include "frontend/online_screens/session_players_screen.h"
#include "frontend/screens/front_screens.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/ranking_table_screen.h"
#include "frontend/screens/volume_settings_screen.h"
#include "frontend/selection/selection_dialogs.h"
#include "frontend/selection/social_hub_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/start_screens/start_screens.h"
#include "game/data/data_records.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "kiln/input/input_system.h"
#include "settings_walk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_core.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace fc = frontend_constants;

// Past the walk's last step: reached only when a step never comes.
constexpr int kFrameLimit = 9000;

using test::idle_on;
using test::menu_on;
using test::settings_on;

struct Seen {
  test::StepWalk walk;
  // What the log said since the last step.
  std::string log;
  std::vector<std::string> opened;
} g_seen;

// The step is ready once the screen stands and the log has said the line.
template <class T>
test::WalkStep open_step(const char* name, const char* line, uint16_t buttons) {
  return {name, [line] { return idle_on<T>() != nullptr && g_seen.log.find(line) != std::string::npos; }, buttons,
          [line] {
            g_seen.opened.emplace_back(line);
            g_seen.log.clear();
          }};
}

// The same for a modal page on top.
template <class T>
test::WalkStep modal_step(const char* name, const char* line, uint16_t buttons) {
  return {name,
          [line] {
            return dynamic_cast<T*>(ui_modal_top()) != nullptr && test::front_idle() &&
                   (line == nullptr || g_seen.log.find(line) != std::string::npos);
          },
          buttons,
          [line] {
            if (line != nullptr) g_seen.opened.emplace_back(line);
            g_seen.log.clear();
          }};
}

template <class T>
bool no_modal_on() {
  return ui_modal_top() == nullptr && idle_on<T>() != nullptr;
}

test::WalkStep settings_down(const char* name, int32_t row) {
  return {name, [row] { return settings_on(row) && ui_modal_top() == nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_DOWN};
}

int32_t settings_row_of(int32_t action) {
  for (size_t i = 0; i < std::size(fc::kSettingsMenuRows); ++i)
    if (fc::kSettingsMenuRows[i].action == action) return int32_t(i);
  return -1;
}

// The entry selected in the screen's root column.
template <class T>
UiListEntry* selected_of() {
  T* s = idle_on<T>();
  return s != nullptr ? ui_list_widget_selected_entry_of(s->root) : nullptr;
}

// Presses the key (two frames down, two up) until the check holds.
bool pressing_until(bool done, uint16_t key) {
  static int calls = 0;
  static bool down = false;
  if (done && !down) {
    calls = 0;
    return true;
  }
  down = !done && (calls++ / 2) % 2 == 0;
  test::pad0(down ? key : 0);
  return false;
}

bool item_play_on(UiButtonA* ItemPlayScreen::*row) {
  ItemPlayScreen* s = idle_on<ItemPlayScreen>();
  return s != nullptr && ui_modal_top() == nullptr && item_ranking_screen_focused(s) == s->*row;
}

// The commands stand on a carousel.
bool three_command_on(int32_t entry) {
  ThreeCommandScreen* s = idle_on<ThreeCommandScreen>();
  return s != nullptr && dynamic_cast<UiMenuColumn*>(s->root) != nullptr &&
         ui_list_widget_selected_entry_of(s->root) == s->entries[entry];
}

bool social_hub_on(int32_t button) {
  SocialHubScreen* s = idle_on<SocialHubScreen>();
  return s != nullptr && ui_modal_top() == nullptr && s->focus == button;
}

bool pause_menu_on(UiListTextEntry* PauseMenuScreen::*row) {
  PauseMenuScreen* s = idle_on<PauseMenuScreen>();
  return s != nullptr && ui_modal_top() == nullptr && play_phase_block().play_phase.load() == kPhasePaused &&
         ui_list_widget_selected_entry(s->list) == s->*row;
}

// Back from the rankings to the grid: with no online service to answer, a
// notice stands over them, whose A goes back; else B.
bool back_from_rankings() {
  static int calls = 0;
  static bool down = false;
  if (ui_modal_top() == nullptr && idle_on<OpenItemInfoScreen>() != nullptr) {
    // The step's own press needs the pad let go first.
    test::pad0(0);
    const bool was_down = down;
    down = false;
    calls = 0;
    return !was_down;
  }
  const uint16_t key = ui_modal_top() != nullptr ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_B;
  // Pressed for two frames, let go for two.
  down = (calls++ / 2) % 2 == 0 && test::front_idle();
  test::pad0(down ? key : 0);
  return false;
}

uint8_t* first_entry() {
  PlayerRecord* r = menu_active_player_record();
  return r != nullptr ? r->at(PlayerRecord::profile(0)) : nullptr;
}

// The grid's first level: its play is held at its start.
void hold_the_first_level() {
  if (auto* level = const_cast<PlayItemRecord*>(play_item_find(int32_t(tools::kCoreLevels[0]))))
    level->held_start = 1;
}

// Down the settings menu to the row, one press a row.
void settings_down_to(std::vector<test::WalkStep>& steps, int32_t from, int32_t to) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (size_t i = 0; i < std::size(fc::kSettingsMenuRows); ++i) n.push_back("settings row " + std::to_string(i));
    return n;
  }();
  for (int32_t row = from; row < to; ++row) steps.push_back(settings_down(names[size_t(row)].c_str(), row));
}

std::vector<test::WalkStep> walk_steps() {
  const int32_t saving = settings_row_of(fc::kActionSavingNotice);
  const int32_t commands = settings_row_of(fc::kActionThreeCommand);
  std::vector<test::WalkStep> steps = {
      // The sign-in's notice went by on the way to the main menu.
      {"main menu after the sign-in's notice",
       [] {
         return menu_on(&MainMenuScreen::entry_primary) != nullptr &&
                g_seen.log.find("notice: open with message 185") != std::string::npos;
       },
       ki::X_INPUT_GAMEPAD_DPAD_RIGHT,
       [] {
         g_seen.opened.emplace_back("notice: open with message 185");
         g_seen.log.clear();
       }},
      {"challenge", [] { return menu_on(&MainMenuScreen::entry_second) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
      {"online", [] { return menu_on(&MainMenuScreen::entry_d) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
      {"options", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; }, ki::X_INPUT_GAMEPAD_A},
  };
  settings_down_to(steps, 0, saving);
  const std::vector<test::WalkStep> rest = {
      {"the saving row", [saving] { return settings_on(saving); }, ki::X_INPUT_GAMEPAD_A},
      open_step<NoticeScreen197>("the saving notice", "notice: open with message 197", ki::X_INPUT_GAMEPAD_B),
      {"settings menu back on the saving row", [saving] { return settings_on(saving) && ui_modal_top() == nullptr; },
       ki::X_INPUT_GAMEPAD_DPAD_DOWN},
      {"the commands row", [commands] { return settings_on(commands); }, ki::X_INPUT_GAMEPAD_A},
      open_step<ThreeCommandScreen>("the command list", "three-command list: open", ki::X_INPUT_GAMEPAD_A),
      {"its volume", [] { return idle_on<VolumeSettingsScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B},
      {"the command list again", [] { return three_command_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
      {"its second entry", [] { return three_command_on(1); }, ki::X_INPUT_GAMEPAD_A},
      open_step<PanelOnlyScreen>("the panel-only page", "panel-only page: open", ki::X_INPUT_GAMEPAD_B),
      {"the command list on its second entry", [] { return three_command_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
      {"its third entry", [] { return three_command_on(2); }, ki::X_INPUT_GAMEPAD_A},
      open_step<PlayerTileScreen>("the player tiles", "player tiles: open", ki::X_INPUT_GAMEPAD_A),
      modal_step<FriendSelectDialog>("their entry's friend selection", "friends: open", ki::X_INPUT_GAMEPAD_B),
      {"the player tiles again", [] { return no_modal_on<PlayerTileScreen>(); }, ki::X_INPUT_GAMEPAD_B},
      {"the command list on its third entry", [] { return three_command_on(2); }, ki::X_INPUT_GAMEPAD_B},
      {"settings menu on its commands row", [commands] { return settings_on(commands); }, ki::X_INPUT_GAMEPAD_B},
      {"main menu on its options", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; },
       ki::X_INPUT_GAMEPAD_DPAD_LEFT},
      {"online again", [] { return menu_on(&MainMenuScreen::entry_d) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_LEFT},
      {"challenge again", [] { return menu_on(&MainMenuScreen::entry_second) != nullptr; }, ki::X_INPUT_GAMEPAD_A},
      {"the challenge grid", [] { return idle_on<OpenItemInfoScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_Y},
      {"the social hub's daily prompt",
       [] {
         return dynamic_cast<DailyPromptDialog*>(ui_modal_top()) != nullptr && test::front_idle() &&
                g_seen.log.find("social hub: open") != std::string::npos &&
                g_seen.log.find("social hub: the daily prompt is shown") != std::string::npos;
       },
       ki::X_INPUT_GAMEPAD_A,
       [] {
         g_seen.opened.emplace_back("social hub: open");
         g_seen.opened.emplace_back("social hub: the daily prompt is shown");
         g_seen.log.clear();
       }},
      {"the social hub", [] { return social_hub_on(0); }, ki::X_INPUT_GAMEPAD_A},
      modal_step<FriendSelectDialog>("the allowance's friend selection", "friends: open", ki::X_INPUT_GAMEPAD_B),
      {"the hub on its allowance", [] { return social_hub_on(0); }, ki::X_INPUT_GAMEPAD_RIGHT_SHOULDER},
      {"its requests", [] { return social_hub_on(1); }, ki::X_INPUT_GAMEPAD_A},
      modal_step<RequestSelectDialog>("the request selection", "requests: open", ki::X_INPUT_GAMEPAD_B),
      {"the hub on its requests", [] { return social_hub_on(1); }, ki::X_INPUT_GAMEPAD_RIGHT_SHOULDER},
      {"its third button", [] { return social_hub_on(2); }, ki::X_INPUT_GAMEPAD_A},
      {"the session players", [] { return idle_on<SessionPlayersScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B},
      {"the hub again", [] { return idle_on<SocialHubScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B},
      {"the challenge grid again", [] { return idle_on<OpenItemInfoScreen>() != nullptr; },
       ki::X_INPUT_GAMEPAD_LEFT_SHOULDER},
      {"its rankings", [] { return test::on_stage<RankingScreen>() != nullptr && test::front_idle(); }, 0},
      {"the challenge grid under its rankings", [] { return back_from_rankings(); }, ki::X_INPUT_GAMEPAD_B},
      // The grid's B opens the main menu on its first entry.
      {"main menu on play", [] { return menu_on(&MainMenuScreen::entry_primary) != nullptr; }, ki::X_INPUT_GAMEPAD_A,
       [] {
         // An entry waits for the player, and the first level's play is held.
         if (PlayerRecord* r = menu_active_player_record()) profile_entry_announce(*r, 0);
         hold_the_first_level();
       }},
      {"the grid", [] { return test::grid_ready(); }, ki::X_INPUT_GAMEPAD_A},
      // Start on item play opens its settings.
      {"item play", [] { return item_play_on(&ItemPlayScreen::play_button); }, ki::X_INPUT_GAMEPAD_START},
      open_step<ShortPauseMenuScreen>("the short pause list", "short pause list: open", ki::X_INPUT_GAMEPAD_B),
      {"item play on its play button", [] { return item_play_on(&ItemPlayScreen::play_button); }, 0},
      {"its play button",
       [] {
         return idle_on<ItemPlayScreen>() != nullptr &&
                pressing_until(item_play_on(&ItemPlayScreen::play_button), ki::X_INPUT_GAMEPAD_DPAD_UP);
       },
       ki::X_INPUT_GAMEPAD_A},
      open_step<ProfileEntryListScreen>("the waiting entry's list", "profile entry list: open", ki::X_INPUT_GAMEPAD_B),
      {"item play again, the entry played out", [] { return item_play_on(&ItemPlayScreen::play_button); },
       ki::X_INPUT_GAMEPAD_A,
       [] {
         if (uint8_t* e = first_entry()) store_be32(e + rec::pe_state, 0);
       }},
      {"the held play's consumables",
       [] {
         return test::on_stage<ConsumableScreen>() != nullptr && play_phase_block().play_phase.load() == kPhaseHeld &&
                g_seen.log.find("consumables: open") != std::string::npos;
       },
       ki::X_INPUT_GAMEPAD_B,
       [] {
         g_seen.opened.emplace_back("consumables: open");
         g_seen.log.clear();
       }},
      {"play running", [] { return play_phase_block().play_phase.load() == kPhaseRunning && test::front_idle(); },
       ki::X_INPUT_GAMEPAD_START},
      {"the pause menu", [] { return pause_menu_on(&PauseMenuScreen::resume_row); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
      {"its hold-to-resume row", [] { return pause_menu_on(&PauseMenuScreen::hold_resume_row); },
       ki::X_INPUT_GAMEPAD_A},
      open_step<HoldToResumeScreen>("the hold-to-resume screen", "hold to resume: open", ki::X_INPUT_GAMEPAD_B),
      {"the pause menu on its hold-to-resume row", [] { return pause_menu_on(&PauseMenuScreen::hold_resume_row); },
       ki::X_INPUT_GAMEPAD_A},
      {"the hold-to-resume screen again, A held",
       [] {
         return idle_on<HoldToResumeScreen>() != nullptr &&
                g_seen.log.find("hold to resume: open") != std::string::npos;
       },
       0,
       [] {
         g_seen.log.clear();
         test::pad0(ki::X_INPUT_GAMEPAD_A);
       }},
      {"play resumed after the countdown",
       [] {
         return play_phase_block().play_phase.load() == kPhaseRunning &&
                g_seen.log.find("hold to resume: play resumes") != std::string::npos;
       },
       0, [] { test::pad0(0); }},
      {"play running again", [] { return play_phase_block().play_phase.load() == kPhaseRunning && test::front_idle(); },
       ki::X_INPUT_GAMEPAD_START},
      {"the pause menu again", [] { return pause_menu_on(&PauseMenuScreen::resume_row); }, 0},
      {"its quit row",
       [] {
         return idle_on<PauseMenuScreen>() != nullptr &&
                pressing_until(pause_menu_on(&PauseMenuScreen::quit_row), ki::X_INPUT_GAMEPAD_DPAD_DOWN);
       },
       ki::X_INPUT_GAMEPAD_A},
      modal_step<QuitConfirmDialog>("the quit confirmation", nullptr, ki::X_INPUT_GAMEPAD_A),
      {"the grid after the play", [] { return test::grid_ready(); }, ki::X_INPUT_GAMEPAD_B},
      {"the main menu at the end", [] { return menu_on(&MainMenuScreen::entry_primary) != nullptr; }, 0},
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  return steps;
}

TEST(TitleScreensWalk, EveryScreenOfARowOrEventOpensAndTheWalkComesBack) {
  g_seen = Seen{};
  const std::vector<test::WalkStep> steps = walk_steps();
  vantor::test::TempDir dir;
  LogCapture log;
  const test::TitleScriptRun run = test::run_sample_walk(
      dir.path(), kFrameLimit + 1,
      [&log, &steps](int f) {
        g_seen.log += log.take();
        g_seen.walk.drive(f, steps.data(), steps.size(), kFrameLimit);
      },
      {"--profile_online=true"});

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(steps.data(), steps.size()))
      << "the walk stopped after \"" << (g_seen.walk.reached.empty() ? "" : g_seen.walk.reached.back()) << "\"";
  EXPECT_EQ(g_seen.opened,
            (std::vector<std::string>{"notice: open with message 185", "notice: open with message 197",
                                      "three-command list: open", "panel-only page: open", "player tiles: open",
                                      "friends: open", "social hub: open", "social hub: the daily prompt is shown",
                                      "friends: open", "requests: open", "short pause list: open",
                                      "profile entry list: open", "consumables: open", "hold to resume: open"}));
}

}  // namespace
}  // namespace vantor::host

// The running title, headless on the null plug-in, booted with an injected
// pad: the start-up state shows its busy text while it loads and hides it,
// waits for A at its sign-in (asking again when the platform's sign-in
// closed with nobody), binds the pad to the front end's user, hands
// over to the front-end state, whose action table runs its opening actions
// into the main menu; the carousel then turns left and right with its sound.
// With the direct start the user set-up state runs instead and, with nobody
// signed in, shows the sign-in choice screen; its record load, should it
// find the scheduler busy, is made again once the scheduler is idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <set>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/start_screens/start_screens.h"
#include "frontend/flow/startup_state.h"
#include "frontend/flow/user_setup_state.h"
#include "game/flow/game_object.h"
#include "game/flow/state_requests.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/frontend_users.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "sound/frontend/sound_triggers.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/text/ui_fonts.h"
#include "ui/text/ui_status_text.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrames = 900;

struct Boot {
  std::vector<std::string> states;  // each change of the current state
  std::set<int32_t> actions;
  bool busy_shown = false, busy_hidden_before_front = false;
  // The busy text's font was loaded each frame it showed.
  bool busy_font_loaded = true;
  int32_t bound_slot = -2;
  int menu_at = -1;
  size_t entries = 0;
  int32_t exit_index = -1;
  std::vector<int32_t> selections;  // after each turn
  std::vector<int32_t> sounds;
  int step = 0;
  int turn_at = -1;
};
Boot g_boot;

const char* state_name(GameState* s) {
  if (dynamic_cast<StartupState*>(s)) return "startup";
  if (dynamic_cast<FrontEndState*>(s)) return "front end";
  if (dynamic_cast<UserSetupState*>(s)) return "user setup";
  return s ? "other" : "none";
}

void observe(int32_t id) { g_boot.sounds.push_back(id); }

TEST(TitleBootTest, TheTitleBootsThroughTheStartUpIntoTheMainMenuAndItsCarouselTurns) {
  g_boot = Boot{};
  test::boot_reset();
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrames;
  script.before_frame = [](int frame) {
    if (test::boot_to_front_end(frame)) return;
    MainMenuScreen* menu = main_menu_current();
    if (menu == nullptr || ui_stage_current_busy()) return;
    // Left, then right once the move is over; each press for one frame.
    if (g_boot.turn_at >= 0 && frame == g_boot.turn_at + 1) test::pad0(0);
    if (menu->move_direction != 0 || frame <= g_boot.turn_at + 2) return;
    if (g_boot.step == 0 || g_boot.step == 1) {
      if (g_boot.step == 1) g_boot.selections.push_back(menu->selected);
      g_boot.sounds.clear();
      test::pad0(g_boot.step == 0 ? ki::X_INPUT_GAMEPAD_DPAD_LEFT : ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
      g_boot.turn_at = frame;
      ++g_boot.step;
    } else if (g_boot.step == 2) {
      g_boot.selections.push_back(menu->selected);
      ++g_boot.step;
      state_manager_request_quit();
    }
  };
  script.capture = [](int frame) {
    GameState* current = state_manager ? state_manager->current : nullptr;
    const char* name = state_name(current);
    if (current != nullptr && (g_boot.states.empty() || g_boot.states.back() != name)) {
      g_boot.states.emplace_back(name);
      if (current != nullptr && std::string(name) == "front end")
        g_boot.busy_hidden_before_front = startup_busy_text == nullptr && g_boot.busy_shown;
    }
    if (startup_busy_text != nullptr) {
      g_boot.busy_shown = true;
      if (ui_font_record_is_zero(ui_font_record_addr(startup_busy_text->font))) g_boot.busy_font_loaded = false;
    }
    g_boot.actions.insert(action_state.current_id);
    if (g_boot.bound_slot == -2 && std::string(name) == "front end") g_boot.bound_slot = user_records[0].slot;
    if (MainMenuScreen* menu = main_menu_current(); menu != nullptr && g_boot.menu_at < 0) {
      g_boot.menu_at = frame;
      g_boot.entries = menu->items.size();
      g_boot.exit_index = menu->entry_exit;
    }
    return false;
  };
  sound_trigger_observer_set(&observe);
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  sound_trigger_observer_set(nullptr);
  user_record_default_init(&user_records[0]);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_boot.states, (std::vector<std::string>{"startup", "front end"}));
  EXPECT_TRUE(g_boot.busy_shown);
  EXPECT_TRUE(g_boot.busy_font_loaded) << "the busy text shows in a font the load does not wait for";
  EXPECT_TRUE(g_boot.busy_hidden_before_front);
  EXPECT_EQ(g_boot.bound_slot, 0) << "the pad that pressed A is the front end's";
  EXPECT_TRUE(g_boot.actions.count(1) && g_boot.actions.count(2)) << "the opening actions ran";
  ASSERT_GE(g_boot.menu_at, 0) << "the main menu opened";
  // The sample's record has no items: the conditional entry is left out.
  EXPECT_EQ(g_boot.entries, 8u);
  EXPECT_EQ(g_boot.exit_index, 5);
  ASSERT_EQ(g_boot.selections.size(), 2u) << "both turns ran";
  EXPECT_EQ(g_boot.selections[0], 7) << "left wraps to the last entry";
  EXPECT_EQ(g_boot.selections[1], 0);
  EXPECT_NE(std::find(g_boot.sounds.begin(), g_boot.sounds.end(), 30), g_boot.sounds.end());
}

TEST(TitleBootTest, TheDirectStartRunsTheUserSetUpAndAsksWhoSignsIn) {
  test::boot_reset();
  vantor::test::TempDir dir;
  static bool shown = false, setup = false;
  static int32_t bound = -2;
  shown = setup = false;
  bound = -2;
  test::TitleScript script;
  script.headless = true;
  script.frames = 60;
  script.show = [] {
    kiln::xam::UserSignOut(0);
    // The slots forget a user only after a few refreshes without them.
    for (int32_t i = 0; i <= online_constants::kSigninGraceRefreshes; ++i) signin_slots_refresh();
    // The request the title queued first becomes the direct start's.
    state_manager_clear_pending();
    game_object_get()->direct_start = 1;
    state_request_first(0);
  };
  script.capture = [](int) {
    GameState* current = state_manager ? state_manager->current : nullptr;
    if (dynamic_cast<UserSetupState*>(current)) setup = true;
    const UiStage* stage = ui_stage_current() != nullptr ? ui_stage_current()->stage : nullptr;
    if (current_user_setup != nullptr && current_user_setup->setup_step == 2 && stage != nullptr &&
        (dynamic_cast<SigninChoiceScreen*>(stage->root) || dynamic_cast<SigninChoiceScreen*>(stage->incoming)))
      shown = true;
    if (setup && bound == -2) bound = user_records[0].slot;
    return false;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  game_object_get()->direct_start = 0;
  kiln::xam::UsersResetForTest(true);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(setup);
  EXPECT_TRUE(shown);
  EXPECT_EQ(bound, 0) << "the set-up binds the front end's user";
}

// A at the sign-in prompt with nobody signed in at that pad opens the
// platform's sign-in screen; closed with nobody signed in, the start-up asks
// again from the prompt: no notice that nobody plays, no front end.
TEST(TitleBootTest, ClosingThePlatformsSignInWithNobodySignedInBringsThePromptBack) {
  test::boot_reset();
  vantor::test::TempDir dir;
  static bool asked = false, prompt_again = false, notice = false, front = false;
  asked = prompt_again = notice = front = false;
  test::TitleScript script;
  script.headless = true;
  script.frames = 300;
  script.show = [] {
    kiln::xam::UserSignOut(0);
    for (int32_t i = 0; i <= online_constants::kSigninGraceRefreshes; ++i) signin_slots_refresh();
    kiln::xam::SigninScreenScript(4, std::nullopt, kiln::xam::UserPosition{});
  };
  script.before_frame = [](int frame) {
    test::boot_to_front_end(frame);
    if (prompt_again) state_manager_request_quit();
  };
  script.capture = [](int) {
    // Waiting for the platform's screen to close; once it closed with
    // nobody, the prompt's entry starts the binding over.
    if (frontend_user_state_get() == 5) asked = true;
    if (asked && startup_current != nullptr && startup_current->step == 4 && frontend_user_state_get() < 4)
      prompt_again = true;
    if (test::on_stage<NoticeScreen186>() != nullptr) notice = true;
    if (state_manager != nullptr && dynamic_cast<FrontEndState*>(state_manager->current) != nullptr) front = true;
    return false;
  };
  const uint32_t screens_before = kiln::xam::SigninScreensShown();
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  const uint32_t screens = kiln::xam::SigninScreensShown() - screens_before;
  kiln::xam::UsersResetForTest(true);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(screens, 1u);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(prompt_again);
  EXPECT_EQ(user_records[0].identity.length, 0u);
  EXPECT_FALSE(notice);
  EXPECT_FALSE(front);
}

// On the choice screen the pad moves to the sign-in button and presses it:
// the platform's sign-in screen opens, the set-up waits for it and, with a
// user signed in there, loads that user's record and enters the front end.
TEST(TitleBootTest, TheChoiceScreensSignInButtonAsksThePlatformAndTheSetUpWaitsForIt) {
  test::boot_reset();
  vantor::test::TempDir dir;
  static int shown_at = -1;
  static bool buttons = false, waited = false, front = false;
  static uint32_t screens = 0, screens_before = 0;
  shown_at = -1;
  buttons = waited = front = false;
  screens = screens_before = 0;
  test::TitleScript script;
  script.headless = true;
  script.frames = 400;
  script.show = [] {
    kiln::xam::UserSignOut(0);
    for (int32_t i = 0; i <= online_constants::kSigninGraceRefreshes; ++i) signin_slots_refresh();
    kiln::xam::UserPosition user;
    user.xuid = 0x5151;
    user.name = "Signed";
    user.state = kiln::xam::kSignedInLocally;
    kiln::xam::SigninScreenScript(4, 0u, user);
    state_manager_clear_pending();
    game_object_get()->direct_start = 1;
    state_request_first(0);
  };
  script.before_frame = [](int frame) {
    if (front) return;
    SigninChoiceScreen* choice = test::on_stage<SigninChoiceScreen>();
    if (shown_at < 0) {
      test::pad0(0);
      if (choice == nullptr || current_user_setup == nullptr || current_user_setup->setup_step != 2) return;
      shown_at = frame;
      screens_before = kiln::xam::SigninScreensShown();
      buttons = dynamic_cast<UiButtonA*>(choice->continue_button) != nullptr &&
                dynamic_cast<UiButtonA*>(choice->signin_button) != nullptr && choice->focused == 0;
    }
    const int t = frame - shown_at;
    if (t == 10) test::pad0(kiln::input::X_INPUT_GAMEPAD_DPAD_DOWN);
    if (t == 12) test::pad0(0);
    if (t == 20) test::pad0(kiln::input::X_INPUT_GAMEPAD_A);
    if (t == 22) test::pad0(0);
    if (current_user_setup != nullptr && current_user_setup->setup_step == 3) waited = true;
    screens = kiln::xam::SigninScreensShown() - screens_before;
    if (dynamic_cast<FrontEndState*>(state_manager->current) != nullptr) {
      front = true;
      state_manager_request_quit();
    }
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  game_object_get()->direct_start = 0;
  kiln::xam::UsersResetForTest(true);
  EXPECT_EQ(run.result, 0);
  EXPECT_GE(shown_at, 0);
  EXPECT_TRUE(buttons) << "two labelled buttons, the first focused";
  EXPECT_EQ(screens, 1u) << "the sign-in button asked the platform once";
  EXPECT_TRUE(waited) << "the set-up waited for the sign-in";
  EXPECT_TRUE(front);
}

// The direct start's load of slot 0 that found the scheduler busy with
// another transfer took nothing: once that transfer ends the set-up loads
// again, so the stored record is the one played and its saves go on.
TEST(TitleBootTest, TheDirectStartLoadsAgainWhenItsLoadFoundTheSchedulerBusy) {
  test::boot_reset();
  vantor::test::TempDir dir;
  constexpr int32_t kStoredPoints = 4321;
  {
    PlayerRecord stored;
    profile_default_image(stored);
    stored.set_i32(rec::rank_points, kStoredPoints);
    profile_checksum_store(stored);
    const std::filesystem::path file = test::saved_record_path(dir.path() / "user");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.bytes.data()), std::streamsize(stored.bytes.size()));
  }
  static bool front = false, held = true;
  static int32_t load_result = -1, points = -1;
  front = false;
  held = true;
  load_result = points = -1;
  test::TitleScript script;
  script.headless = true;
  script.frames = 60;
  script.show = [] {
    // The start-up's load took the record; a second one the platform
    // refused leaves the slot fresh and held, for the set-up to load.
    while (profile_save_busy()) save_scheduler().platform->poll();
    kiln::xam::SetXamFault("XamContentCreateEx", {87});
    profile_slot_load(0);
    // Another transfer runs on while the set-up's load waits.
    ASSERT_EQ(profile_save_claim(0), 1);
    load_result = profile_last_load_result();
    state_manager_clear_pending();
    game_object_get()->direct_start = 1;
    state_request_first(0);
  };
  script.before_frame = [](int frame) {
    // That transfer ends.
    if (frame == 3) save_scheduler_save_done(save_scheduler(), 0);
    if (!front && test::front_end()) {
      front = true;
      held = (save_scheduler().held_mask & 1u) != 0;
      if (PlayerRecordSet* set = player_record_set()) points = set->records[0].i32(rec::rank_points);
      state_manager_request_quit();
    }
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  game_object_get()->direct_start = 0;
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(load_result, 0) << "the refused load took nothing";
  ASSERT_TRUE(front);
  EXPECT_EQ(points, kStoredPoints) << "the stored record is played";
  EXPECT_FALSE(held) << "its saves go on";
}

}  // namespace
}  // namespace vantor::host

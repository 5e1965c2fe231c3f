// The running title, headless on the null plug-in, driven by pad 0 only:
// from the main menu the first entry opens the grid and its item details,
// A starts the item and opens the item play screen, A on its play button
// starts play; START pauses into the pause menu. One path resumes and, when
// play ends with the normal result, waits for the result page to count up
// and backs out of it to the grid; another replays the item from it first;
// another quits from the pause menu through its confirmation and lands on
// the grid. Every return has the grid focused and the queue idle. The last
// path backs out of the grid with B to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_state.h"
#include "frontend/screens/front_screens.h"
#include "frontend/model/front_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/flow/play_session_state.h"
#include "frontend/screens/result_screens.h"
#include "game/play/play_phase.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "online/platform/user_records.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 3000;

using test::on_stage;

bool idle() { return action_queue_flag(action_queue_get()) == 0; }
bool playing() { return dynamic_cast<PlaySessionState*>(state_manager ? state_manager->current : nullptr) != nullptr; }
bool front_end() { return dynamic_cast<FrontEndState*>(state_manager ? state_manager->current : nullptr) != nullptr; }
int32_t phase() { return play_phase_block().play_phase.load(); }
bool camera_done() { return menu_camera == nullptr || keyframe_track_finished(menu_camera); }

// The grid stands: scene mode 3, the camera still, the grid focused, not busy.
bool grid_ready() {
  return front_end() && action_state.current_id == 3 && menu_scene != nullptr && menu_scene->mode == 3 &&
         camera_done() && menu_object != nullptr && menu_object->focus_flag == 1 && idle() &&
         on_stage<GridItemDetailsScreen>() != nullptr;
}

// One step of a path: wait until ready, then press the buttons for two
// frames (or run the hook, which is not a pad).
struct Step {
  const char* name;
  std::function<bool()> ready;
  uint16_t buttons;
  std::function<void()> hook = {};
};

const Step kToPause[] = {
    {"main menu", [] { return on_stage<MainMenuScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", grid_ready, ki::X_INPUT_GAMEPAD_A},
    {"item play", [] { return on_stage<ItemPlayScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"play", [] { return playing() && phase() == kPhaseRunning; }, ki::X_INPUT_GAMEPAD_START},
};

// The result page once both counts have reached their targets.
PlayResultScreen* result_counted() {
  PlayResultScreen* result = front_end() ? on_stage<PlayResultScreen>() : nullptr;
  if (result == nullptr || result->shown_score != result->target_score || result->shown_count != result->target_count)
    return nullptr;
  return result;
}

// The normal end, as the level's own end would call it.
void end_play() { play_phase_end(2); }

// The counted result with this button selected. Offline the sign-in button
// comes first, so one step down reaches back and two reach replay.
bool result_on(UiListTextEntry* PlayResultScreen::*button) {
  PlayResultScreen* result = result_counted();
  if (result == nullptr || !idle() || result->buttons->selected < 0) return false;
  return result->buttons->entries[result->buttons->selected] == result->*button;
}

const Step kResumeThenResult[] = {
    {"pause menu", [] { return playing() && on_stage<PauseMenuScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"resumed", [] { return playing() && phase() == kPhaseRunning; }, 0, end_play},
    {"result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_A},
    {"back on the grid", grid_ready, 0},
};

// The replay row plays the same item again; its result backs out to the grid.
const Step kReplay[] = {
    {"pause menu", [] { return playing() && on_stage<PauseMenuScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"resumed", [] { return playing() && phase() == kPhaseRunning; }, 0, end_play},
    {"result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"replay row", [] { return result_on(&PlayResultScreen::replay_button); }, ki::X_INPUT_GAMEPAD_A},
    {"replayed", [] { return playing() && phase() == kPhaseRunning; }, 0, end_play},
    {"second result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_A},
    {"back on the grid", grid_ready, 0},
};

bool paused() { return playing() && on_stage<PauseMenuScreen>() != nullptr; }

// Down to the last row, quit (restart is there: the sample is no single-record play).
const Step kQuit[] = {
    {"pause menu", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"second page row", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"restart row", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"quit row", [] { return paused() && on_stage<PauseMenuScreen>()->list->selected == 3; }, ki::X_INPUT_GAMEPAD_A},
    {"confirmation", [] { return playing() && quit_dialog_instance != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"back on the grid", grid_ready, 0},
};

// The main menu stands: action 2 current, the front end idle in state 2,
// the drum spinning in scene mode 2, the menu screen up, not busy.
bool main_menu_ready() {
  return front_end() && action_state.current_id == 2 && front_state_record.state == 2 && menu_scene != nullptr &&
         menu_scene->mode == 2 && on_stage<MainMenuScreen>() != nullptr && idle();
}

// B on the grid goes back to the main menu, whose first entry then opens the
// grid again.
const Step kBackToMainMenu[] = {
    {"main menu", main_menu_ready, ki::X_INPUT_GAMEPAD_A},
    {"grid", grid_ready, ki::X_INPUT_GAMEPAD_B},
    {"main menu again", main_menu_ready, ki::X_INPUT_GAMEPAD_A},
    {"grid again", grid_ready, 0},
};

struct Run {
  std::vector<const Step*> steps;
  size_t next = 0;
  test::PadWalk pad;
  std::vector<std::string> reached;
  bool resumed_with_pause_menu_gone = false;
  bool pause_rows_ok = false;
};
Run g_run;

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  if (g_run.pad.busy(frame)) return;
  if (g_run.next >= g_run.steps.size()) {
    state_manager_request_quit();
    return;
  }
  const Step& step = *g_run.steps[g_run.next];
  if (!step.ready()) return;
  if (PauseMenuScreen* pause = on_stage<PauseMenuScreen>())
    // Not single-record play: all four rows.
    g_run.pause_rows_ok = pause->resume_row && pause->second_page_row && pause->restart_row && pause->quit_row;
  g_run.reached.emplace_back(step.name);
  ++g_run.next;
  if (step.hook) step.hook();
  if (step.buttons != 0) g_run.pad.press(frame, step.buttons);
}

std::vector<std::string> run_steps(std::vector<const Step*> steps) {
  g_run = Run{};
  g_run.steps = std::move(steps);
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  user_record_default_init(&user_records[0]);
  EXPECT_EQ(run.result, 0);
  return g_run.reached;
}

std::vector<std::string> run_path(const Step* first, size_t count) {
  std::vector<const Step*> steps;
  for (const Step& s : kToPause) steps.push_back(&s);
  for (size_t i = 0; i < count; ++i) steps.push_back(first + i);
  return run_steps(std::move(steps));
}

std::vector<std::string> names(const Step* first, size_t count) {
  std::vector<std::string> out;
  for (const Step& s : kToPause) out.emplace_back(s.name);
  for (size_t i = 0; i < count; ++i) out.emplace_back(first[i].name);
  return out;
}

TEST(TitlePlayFlowTest, PadsPlayAnItemPauseResumeAndReturnFromTheResultToTheGrid) {
  const auto reached = run_path(kResumeThenResult, std::size(kResumeThenResult));
  EXPECT_EQ(reached, names(kResumeThenResult, std::size(kResumeThenResult)));
  EXPECT_TRUE(g_run.pause_rows_ok);
}

TEST(TitlePlayFlowTest, PadsReplayTheItemFromTheResultAndReturnFromTheSecondResult) {
  const auto reached = run_path(kReplay, std::size(kReplay));
  EXPECT_EQ(reached, names(kReplay, std::size(kReplay)));
}

TEST(TitlePlayFlowTest, PadsQuitFromThePauseMenuThroughItsConfirmationToTheGrid) {
  const auto reached = run_path(kQuit, std::size(kQuit));
  EXPECT_EQ(reached, names(kQuit, std::size(kQuit)));
}

TEST(TitlePlayFlowTest, PadsGoBackFromTheGridToTheMainMenu) {
  std::vector<const Step*> steps;
  std::vector<std::string> expected;
  for (const Step& s : kBackToMainMenu) {
    steps.push_back(&s);
    expected.emplace_back(s.name);
  }
  EXPECT_EQ(run_steps(std::move(steps)), expected);
}

}  // namespace
}  // namespace vantor::host

/*
 * Scripts the title by injecting pad state before each frame and reading the title's own globals
 * to decide when to press. The file-level boot state is shared by the helpers here and outlives a
 * run, so boot_reset has to come before every run; run_walk does this itself, while a test that
 * starts the title directly must call it. Both the play requests and PadWalk wait on
 * boot_to_front_end, and StepWalk sits on top of PadWalk. The public run functions differ in data
 * root, pacing and network set-up, then meet in run_walk.
 */
#include "title_boot.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/network/net_side.h"
#include "core/text/action_queue.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/front_screens.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/user_records.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host::test {

namespace ki = kiln::input;

namespace {
// Frame numbers, with -1 for not yet.
int g_pressed_at = -1;
int g_signin_seen = -1;
// Latched, because boot_to_front_end answers true again as soon as another state, such as the
// play, replaces the front end.
bool g_booted = false;
bool g_play_requested = false;
}  // namespace

void pad0(std::optional<uint16_t> buttons) { pad_set(0, buttons); }

// An empty optional is passed on as no state at all, while 0 is a connected pad with nothing held.
// Without an input system the call does nothing.
void pad_set(uint32_t slot, std::optional<uint16_t> buttons) {
  std::optional<ki::X_INPUT_GAMEPAD> state;
  if (buttons) {
    state.emplace();
    state->buttons = *buttons;
  }
  if (ki::InputSystem* input = title_input_system()) input->InjectState(slot, state);
}

bool front_idle() { return action_queue_flag(action_queue_get()) == 0; }
bool front_end() { return dynamic_cast<FrontEndState*>(state_manager ? state_manager->current : nullptr) != nullptr; }
// A missing camera counts as still, but a missing scene or menu object means not ready.
bool grid_ready() {
  return front_end() && action_state.current_id == 3 && menu_scene != nullptr && menu_scene->mode == 3 &&
         (menu_camera == nullptr || keyframe_track_finished(menu_camera)) && menu_object != nullptr &&
         menu_object->focus_flag == 1 && front_idle() && on_stage<GridItemDetailsScreen>() != nullptr;
}

void boot_reset() {
  g_pressed_at = -1;
  g_signin_seen = -1;
  g_booted = false;
  g_play_requested = false;
  // The assignment goes through a returned reference, so the zero pause stays in force after the
  // run.
  startup_delay_seconds() = 0.0;
}

bool boot_to_front_end(int frame) {
  if (state_manager != nullptr && dynamic_cast<FrontEndState*>(state_manager->current) != nullptr) return false;
  // Keeps the first frame only; later visits to the step don't move it.
  if (g_signin_seen < 0 && startup_current != nullptr && startup_current->step == 4) g_signin_seen = frame;
  // The sign-in first waits for a pad with A up, then for A.
  if (g_pressed_at < 0 && g_signin_seen >= 0 && frame >= g_signin_seen + 3) {
    // With the step first seen at frame 10, the pad idles through 12, A goes down at 13, no branch
    // touches it at 14, and 15 lets go. The release tests for equality, so this must be called on
    // every frame.
    g_pressed_at = frame;
    pad0(ki::X_INPUT_GAMEPAD_A);
  } else if (g_pressed_at >= 0 && frame == g_pressed_at + 2) {
    pad0(0);
  } else if (g_pressed_at < 0) {
    pad0(0);
  }
  return true;
}

std::filesystem::path saved_record_path(const std::filesystem::path& user) {
  // Sixteen and eight zero-padded hex digits, each with room for the terminator.
  char owner[17], title[9];
  std::snprintf(owner, sizeof owner, "%016llX", static_cast<unsigned long long>(kiln::xam::kStandInXuid));
  std::snprintf(title, sizeof title, "%08X", online_constants::kTitleId);
  return user / "content" / owner / title / "00000001" / online_constants::kSavedGameFileName / "record.bin";
}

// A missing file and an empty one both give an empty vector.
std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {
// Makes one request per run: the latch is shared, so after an item request a table request does
// nothing but return true.
template <class Request>
bool boot_to_play(int frame, Request request) {
  if (g_play_requested) return true;
  if (!g_booted) {
    if (boot_to_front_end(frame)) return false;
    g_booted = true;
  }
  if (on_stage<MainMenuScreen>() == nullptr || !front_idle()) return false;
  request();
  g_play_requested = true;
  return true;
}
}  // namespace

bool boot_to_item_play(int frame) {
  return boot_to_play(frame, [] { play_request_item(0); });
}

bool boot_to_table1_play(int frame, int32_t item) {
  return boot_to_play(frame, [item] { play_request_table1(item); });
}

bool item_play_running(int frame, int frame_limit) {
  if (frame >= frame_limit) state_manager_request_quit();
  // The phase is read only after the request has been made.
  return boot_to_item_play(frame) && play_phase_block().play_phase.load() == kPhaseRunning;
}

bool PadWalk::busy(int frame) {
  if (!booted) {
    if (boot_to_front_end(frame)) return true;
    booted = true;
  }
  if (release_at < 0) return false;
  // A press at frame 20 sets release_at to 22: 21 and 22 are busy, and 23 is the first frame free
  // for another press. The buttons are thus up for a frame between two equal presses.
  if (frame >= release_at) {
    pad0(0);
    release_at = -1;
  }
  return true;
}

void PadWalk::press(int frame, uint16_t buttons) {
  pad0(buttons);
  release_at = frame + 2;
}

// Takes at most one step per frame. The quit check comes first, so the limit also ends a run stuck
// in its boot or in a held press.
void StepWalk::drive(int frame, const WalkStep* steps, size_t count, int frame_limit) {
  if (frame >= frame_limit || next == count) state_manager_request_quit();
  if (pad.busy(frame) || next >= count) return;
  const WalkStep& step = steps[next];
  if (!step.ready()) return;
  // Advanced before the hook and the press, so a step is never taken twice. The hook runs while
  // the buttons are still up.
  ++next;
  reached.emplace_back(step.name);
  if (step.hook) step.hook();
  if (step.buttons != 0) pad.press(frame, step.buttons);
}

// The full list, to compare with reached after a run.
std::vector<std::string> StepWalk::names(const WalkStep* steps, size_t count) {
  std::vector<std::string> out;
  for (size_t i = 0; i < count; ++i) out.emplace_back(steps[i].name);
  return out;
}

namespace {
TitleScriptRun run_walk(const std::filesystem::path& root, const std::filesystem::path& work, int frames,
                        std::function<void(int)> drive, std::vector<std::string> extra_args, bool paced) {
  boot_reset();
  TitleScript script;
  script.headless = true;
  script.paced = paced;
  script.frames = frames;
  script.before_frame = std::move(drive);
  script.capture = [](int) { return false; };
  script.extra_args = std::move(extra_args);
  return run_title_with_script(root, work, std::move(script));
}
}  // namespace

TitleScriptRun run_walk_on(const std::filesystem::path& root, const std::filesystem::path& work, int frames,
                           std::function<void(int)> drive, std::vector<std::string> extra_args) {
  return run_walk(root, work, frames, std::move(drive), std::move(extra_args), false);
}

TitleScriptRun run_sample_walk(const std::filesystem::path& work, int frames, std::function<void(int)> drive,
                               std::vector<std::string> extra_args, bool paced) {
  return run_walk(sample_game_root(), work, frames, std::move(drive), std::move(extra_args), paced);
}

TitleScriptRun run_online_walk(uint16_t server_port, int frames, std::function<void(int)> drive,
                               std::vector<std::string> extra_args, uint16_t datagram_port, bool paced) {
  // Server port 5000 with datagram port 0 gives "1000:0,1020:5000,80:21080".
  const std::string remap =
      "1000:" + std::to_string(datagram_port) + ",1020:" + std::to_string(server_port) + ",80:21080";
  net_teardown_reopen();
  const vantor::test::TempDir dir;
  std::vector<std::string> args = {"--profile_online=true", "--net_port_remap=" + remap};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  const TitleScriptRun run = run_walk(sample_game_root(), dir.path(), frames, std::move(drive), std::move(args), paced);
  net_teardown_reopen();
  // The records are global, so without this the signed-in user would still be there for the next
  // test in the process.
  user_record_default_init(&user_records[0]);
  return run;
}

}  // namespace vantor::host::test

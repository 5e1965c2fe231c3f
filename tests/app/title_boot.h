// Booting the running title to the front end in a scripted run: the
// start-up's pause is cut to nothing and pad 0 presses A once the start-up
// waits at its sign-in step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gl_title_capture.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host::test {

// The current stage's page as a T once no switch is pending, else null.
template <class T>
T* on_stage() {
  UiStageRef* ref = ui_stage_current();
  if (ref == nullptr || ref->stage == nullptr || ui_stage_current_busy()) return nullptr;
  return dynamic_cast<T*>(ref->stage->root);
}

// Call from before_frame: holds pad 0 connected, with A down for two frames
// a few frames after the sign-in step is reached. Returns true while the boot still runs
// (no front-end state current yet).
bool boot_to_front_end(int frame);
// Call from before_frame: boot_to_front_end, then, once the main menu
// stands and the front end is idle, one request to play the sample item.
// True from the request on.
bool boot_to_item_play(int frame);
// The same with a request for the item of the second table.
bool boot_to_table1_play(int frame, int32_t item);
// Call from before_frame: asks the title to quit from frame_limit on, then
// boot_to_item_play; true once that play runs.
bool item_play_running(int frame, int frame_limit);
// Pad 0 with these buttons (none: pad 0 gone).
void pad0(std::optional<uint16_t> buttons);
// The same for the pad of another slot.
void pad_set(uint32_t slot, std::optional<uint16_t> buttons);
// Resets what boot_to_front_end and boot_to_item_play keep between runs; sets the start-up's
// pause to 0 s.
void boot_reset();

// Where the stand-in profile's saved-game package keeps the record under
// the user folder, and a file's bytes (none when it cannot be read).
std::filesystem::path saved_record_path(const std::filesystem::path& user);
std::vector<uint8_t> file_bytes(const std::filesystem::path& path);

// The front end's action queue has nothing running.
bool front_idle();
bool front_end();
// The grid stands: scene mode 3, the camera still, the grid focused, not busy.
bool grid_ready();

// A scripted walk's pad 0: boots to the front end, then holds each press
// for two frames.
struct PadWalk {
  // True while the boot runs or a press is held: the walk waits.
  bool busy(int frame);
  void press(int frame, uint16_t buttons);

  bool booted = false;
  int release_at = -1;
};

// One step of a scripted walk: once ready, its hook runs and its buttons
// are pressed.
struct WalkStep {
  const char* name;
  std::function<bool()> ready;
  uint16_t buttons;
  std::function<void()> hook = {};
};

// A walk through steps in order, driven before each frame; the title is
// asked to quit at the frame limit or after the last step.
struct StepWalk {
  void drive(int frame, const WalkStep* steps, size_t count, int frame_limit);
  static std::vector<std::string> names(const WalkStep* steps, size_t count);

  size_t next = 0;
  PadWalk pad;
  std::vector<std::string> reached;
};

// A headless run of the title on the sample root with its user data under
// work: `frames` frames, drive before each, the flags after the usual ones.
// The start-up's pause is cut to nothing first. Paced: the frames keep the
// display's pace, for walks that wait on what goes out on the wall clock.
TitleScriptRun run_sample_walk(const std::filesystem::path& work, int frames, std::function<void(int)> drive,
                               std::vector<std::string> extra_args = {}, bool paced = false);
// The same on another data root.
TitleScriptRun run_walk_on(const std::filesystem::path& root, const std::filesystem::path& work, int frames,
                           std::function<void(int)> drive, std::vector<std::string> extra_args = {});

// The same walk with the player signed in online and the title server
// answered on the port (the loopback stand-in's), the network side reopened
// before and after; the default user record is put back. The sessions'
// datagram port is the given one (0: any free one), the flags after the
// online ones. Paced: the frames keep the display's pace, for walks whose
// frame limit stands for the network side's waits on the wall clock.
TitleScriptRun run_online_walk(uint16_t server_port, int frames, std::function<void(int)> drive,
                               std::vector<std::string> extra_args = {}, uint16_t datagram_port = 0,
                               bool paced = true);

}  // namespace vantor::host::test

// The running title on the gl plug-in in a real window (Xvfb): runs it over
// a game data root, lets the test show elements after game initialisation,
// and reads back one presented frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/flow/frame.h"
#include "generated/default/function_table.h"
#include "platform/maths/vector_math.h"

namespace kiln::input {
class InputSystem;
}

namespace vantor::host::test {

struct TitleCapture {
  std::vector<uint8_t> rgba;  // rows top to bottom
  uint32_t width = 0, height = 0;
  bool ok = false;
  bool backend_installed = false;
  int frames = 0;
  int result = -1;

  const uint8_t* at(uint32_t x, uint32_t y) const { return &rgba[(size_t{y} * width + x) * 4]; }
};

inline constexpr int kFramesBeforeCapture = 3;
inline constexpr int kFramesCaptured = 5;

// A scripted run: show after game initialisation, then `frames` frames;
// before_frame(n) runs before frame n (from 0) and a frame after which
// capture(n) answers true is read back. All three run on the title thread.
struct TitleScript {
  std::function<void()> show;
  std::function<void(int frame)> before_frame;
  std::function<bool(int frame)> capture;
  // When set, each captured frame goes here (on the title thread) instead
  // of into the run's captures: a run that looks at many frames keeps none.
  std::function<void(int frame, const TitleCapture& capture)> inspect;
  int frames = 0;
  // Every frame measures one fixed step.
  bool steady_clock = true;
  // Presents wait for the display's next tick. Off (with the steady clock),
  // the frames are the same ones, only run back to back.
  bool paced = false;
  // The game's generator, seeded after game initialisation.
  uint32_t seed = 20261220u;
  // On the null plug-in without a window (nothing to read back).
  bool headless = false;
  // False: the title's first state (the start-up) is dropped before show,
  // so what show puts on the stage stays there.
  bool first_state = true;
  // Flags after the usual ones.
  std::vector<std::string> extra_args;
  // With first_state false: whether the content start-up sets up the scene
  // behind the front end (false: the frame behind the stage is the hub's
  // clear colour).
  bool scene = true;
};
struct TitleScriptRun {
  std::vector<TitleCapture> captures;  // in frame order
  std::vector<int> captured_frames;
  bool backend_installed = false;
  int frames = 0;
  int result = -1;
};
TitleScriptRun run_title_with_script(const std::filesystem::path& game_root, const std::filesystem::path& work,
                                     TitleScript script);
// A run with the script's defaults but for these (no show: nothing is
// shown after game initialisation).
TitleScriptRun run_title_frames(const std::filesystem::path& game_root, const std::filesystem::path& work, int frames,
                                std::function<void(int frame)> before_frame, std::function<bool(int frame)> capture,
                                std::function<void()> show = {});
// The sample's data root in the checkout.
std::filesystem::path sample_game_root();
// The text of one of the README's pad scripts (tools/<name>), without its
// trailing line ends.
std::string pad_script_text(const char* name);
// A run of the title headless on the null plug-in, its data root game_root,
// logs and user data under work: title_main (null: the title's own) as the
// title's main, extra_args after the usual ones, after_entry right when the
// host entry returns, before the teardown of what the run made.
struct HeadlessTitle {
  vantor::guest::TitleMain title_main = nullptr;
  std::vector<std::string> extra_args;
  std::function<void()> after_entry;
};
// The host entry's result.
int run_headless_title(const std::filesystem::path& game_root, const std::filesystem::path& work,
                       HeadlessTitle title);
inline int run_headless_title(const std::filesystem::path& game_root, const std::filesystem::path& work,
                              vantor::guest::TitleMain title_main) {
  HeadlessTitle title;
  title.title_main = title_main;
  return run_headless_title(game_root, work, std::move(title));
}
// Closes the running title's window as a player would (the close runs on
// the UI thread, after this returns).
void request_window_close();
// A title main: the title's own run (title_run) of game_main, with clock as
// its frame timer.
int game_main_with_clock(vantor::FrameClock& clock);
// A title main's clock that runs step() each frame before it answers the
// frame's fixed time.
class SteppedClock : public FrameClock {
 public:
  explicit SteppedClock(double frame_seconds = 1.0 / 60.0) : frame_seconds_(frame_seconds) {}
  double timer_elapsed_seconds() override {
    step();
    return frame_seconds_;
  }
  void timer_start() override {}

 private:
  virtual void step() = 0;
  double frame_seconds_;
};
// A title main: game_main_with_clock over one Clock of its own, kept across
// runs.
template <class Clock>
int game_main_with() {
  static Clock clock;
  return game_main_with_clock(clock);
}

// A data root for runs that look at one object in play: the sample's,
// copied to work/game, whose level script keeps its settings but spawns
// nothing and turns the companion off, so no crowd stands in front of what
// the test looks at. Empty when the copy failed.
// main_body, when given, is what the level script's main does instead.
std::filesystem::path quiet_sample_root(const std::filesystem::path& work, std::string_view main_body = {});
// The sample's root copied to work/game with its level script replaced by
// the given text whole. Empty when the copy failed.
std::filesystem::path sample_root_with_play_script(const std::filesystem::path& work, std::string_view script);

// The running title's input system (null outside a run).
kiln::input::InputSystem* title_input_system();
// Pad 0's right stick held at x (the participant aims and fires), nothing else.
void title_aim(int16_t right_x);

// Puts a plain state in place of the queued start-up state and starts the
// content services as a first state would: for runs that show their own
// content on the stage. Without scene the start-up leaves out the scene
// behind the front end, so the stage is drawn over the hub's clear colour.
void title_without_first_state(bool scene = true);

// The screen point of the world point (x, y, 0) under the view-projection.
void capture_project(const TitleCapture& c, const Mat44& view_projection, float wx, float wy, float* x, float* y);
// Of `samples` points spread over the middle half of the screen line from
// (ax, ay) to (bx, by), moved `offset` pixels across it, how many have a
// pixel that `lit` accepts within `reach` pixels across the line.
int capture_line_hits(const TitleCapture& c, float ax, float ay, float bx, float by, float offset, int samples,
                      int reach, const std::function<bool(const uint8_t*)>& lit);

// How many pixels of the screen rectangle (left, top, right, bottom, clamped
// to the frame) differ between two frames of one size.
int capture_pixels_differing(const TitleCapture& a, const TitleCapture& b, const float* rect);

// Empty when the test can run here, else why not (a sanitized build or no X
// display).
std::string gl_title_skip_reason();
// The title with its data root, logs and user data under work, its first
// state replaced by a plain one and its content started without the scene
// (title_without_first_state(false)); show runs on the title thread right
// after game initialisation, finish after the last captured frame, before
// game shutdown; extra_args follow the usual ones.
TitleCapture run_title_with_capture(const std::filesystem::path& game_root, const std::filesystem::path& work,
                                    std::function<void()> show, std::function<void()> finish = {},
                                    const std::vector<std::string>& extra_args = {});

}  // namespace vantor::host::test

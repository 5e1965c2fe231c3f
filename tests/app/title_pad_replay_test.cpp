// The title's own main with a pad script, headless on the null plug-in. A
// script replays a player's input frame by frame, so the title runs it on
// the steady clock: run once on the host's counter and once on a counter
// that runs eight times as fast (to the game, every frame as long as on a
// loaded machine, and a catch-up step due in each), it shows the same
// screen and start-up step and holds the same generator at every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "frontend/flow/startup_state.h"
#include "game/flow/frame.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/kernel/kernel_clock.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "platform/maths/random.h"
#include "support/temp_dir.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

// Past the start-up's delay and the main menu's first press.
constexpr size_t kFrames = 200;
const char kScript[] = "90:0:A;94:0:";

struct Seen {
  std::string screen;
  int32_t startup_step = -1;
  uint64_t random = 0;
};

uint64_t mix(uint64_t h, uint32_t v) { return (h ^ v) * 1099511628211ull; }

uint64_t generator_digest(const RandomMt19937& g) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t w : g.words) h = mix(h, w);
  return mix(h, uint32_t(g.index));
}

// What each frame ended on; the title is asked to quit after the last.
class Watch : public FramePhaseRecorder {
 public:
  void phase_begin(FramePhase phase) override {
    if (phase != FramePhase::kCount || frames.size() >= kFrames) return;
    Seen s;
    const UiStageRef* ref = ui_stage_current();
    if (ref != nullptr && ref->stage != nullptr && ref->stage->root != nullptr)
      s.screen = typeid(*ref->stage->root).name();
    if (startup_current != nullptr) s.startup_step = startup_current->step;
    s.random = generator_digest(game_random());
    frames.push_back(s);
    if (frames.size() == kFrames) state_manager_request_quit();
  }
  std::vector<Seen> frames;
};

// The host's counter eight times as fast.
uint64_t fast_ticks() {
  static const auto origin = std::chrono::steady_clock::now();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - origin);
  return uint64_t(ns.count()) / (1'000'000'000 / kiln::kernel::kGuestTickFrequency) * 8 + 1;
}

std::vector<Seen> replay(bool fast) {
  vantor::test::TempDir dir;
  Watch watch;
  frame_phase_recorder_set(&watch);
  if (fast) kiln::kernel::SetGuestTickSource(&fast_ticks);
  test::HeadlessTitle title;
  title.extra_args = {std::string("--pad_script=") + kScript, "--present_pacing=false"};
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), title);
  kiln::kernel::SetGuestTickSource(nullptr);
  frame_phase_recorder_set(nullptr);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(frame_timer_is_steady()) << "the replay's clock outlived it";
  return watch.frames;
}

TEST(TitlePadReplay, ASlowMachineReachesTheSameScreensAtTheSameFrames) {
  const std::vector<Seen> steady = replay(false);
  const std::vector<Seen> slow = replay(true);
  ASSERT_EQ(steady.size(), kFrames);
  ASSERT_EQ(slow.size(), kFrames);
  EXPECT_NE(steady.front().screen, steady.back().screen) << "the script went nowhere";
  for (size_t f = 0; f < kFrames; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(slow[f].screen, steady[f].screen);
    EXPECT_EQ(slow[f].startup_step, steady[f].startup_step);
    ASSERT_EQ(slow[f].random, steady[f].random) << "the runs part at frame " << f;
  }
}

}  // namespace
}  // namespace vantor::host

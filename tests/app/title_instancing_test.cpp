// The running title, headless on the null plug-in, plays the sample item:
// every frame of running play the world draw runs the instanced passes, the
// edges, the faces and the repeated edges, each with its own program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "gl_title_capture.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/services/record_services.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "kiln/gfx/null_backend.h"
#include "platform/system/service_registry.h"
#include "render/instancing/constants.h"
#include "render/device/shader_object.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 600;
constexpr int kFramesLooked = 3;

// The pixel programs bound in each looked-at frame, as "edge", "face" or
// nothing for the others.
std::vector<std::vector<std::string>> g_frames;
bool g_played = false;

class PlayingClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames_;
    if (frames_ >= kFrameLimit) state_manager_request_quit();
    if (frames_ == 3) play_request_item(0);
    auto* device = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
    if (device == nullptr || done_) return;
    if (looking_) {
      collect(device);
      if (g_frames.size() == size_t(kFramesLooked)) {
        done_ = true;
        // The later runs of this process keep no log.
        device->set_recording(false);
        state_manager_request_quit();
      }
      return;
    }
    if (!play_session_current() || play_phase_block().play_phase.load() != kPhaseRunning) return;
    g_played = true;
    device->clear_events();
    device->set_recording(true);
    looking_ = true;
  }
  // The frame's pixel programs since the last look.
  void collect(kiln::gfx::NullBackend* device) {
    namespace ic = instancing_constants;
    const void* edge = built_in_shader_objects()[ic::kEdgeProgram].pixel_shader;
    const void* face = built_in_shader_objects()[ic::kFaceProgram].pixel_shader;
    std::vector<std::string> programs;
    for (const kiln::gfx::GfxEvent& e : device->events()) {
      if (std::string(e.op) != "set_pixel_shader") continue;
      if (e.subject == edge) programs.push_back("edge");
      if (e.subject == face) programs.push_back("face");
    }
    g_frames.push_back(programs);
    device->clear_events();
  }
  int frames_ = 0;
  bool looking_ = false;
  bool done_ = false;
};

TEST(TitleInstancingTest, EveryFrameOfPlayRunsTheEdgeFaceAndRepeatedEdgePasses) {
  vantor::test::TempDir dir;
  const int result =
      test::run_headless_title(test::sample_game_root(), dir.path(), &test::game_main_with<PlayingClock>);

  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_played) << "the sample item reaches running play";
  ASSERT_EQ(g_frames.size(), size_t(kFramesLooked));
  for (const auto& programs : g_frames) EXPECT_EQ(programs, (std::vector<std::string>{"edge", "face", "edge"}));
}

}  // namespace
}  // namespace vantor::host

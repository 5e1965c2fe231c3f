// The running title, headless on the null plug-in: every frame is the frame
// sequence, its render passes in the driver's order inside it, and a
// recording handler registered in every pass sees the eleven passes in
// that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "gl_title_capture.h"
#include "game/flow/state_manager.h"
#include "kiln/gfx/null_backend.h"
#include "platform/system/service_registry.h"
#include "render/api/device_setup.h"
#include "render/api/state_cache.h"
#include "render/hub/drawing_hub.h"
#include "render/passes/named_record.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kFramesBeforeLooking = 3;
constexpr int kFramesLooked = 3;

// The device log of the looked-at frames with a "pass N" line where each
// pass's recorder ran.
std::vector<std::string> g_log;
kiln::gfx::NullBackend* g_device = nullptr;
std::vector<std::pair<size_t, int>> g_marks;
bool g_hub = false;
const void* g_back_buffer = nullptr;
std::vector<const void*> g_clear_subjects;

// Each pass's recorder notes where in the device log it ran and the cull
// mode the render state holds then (the device hears a mode only when it
// changes: frame begin resets the device's cull without the cache).
std::vector<int32_t> g_cull_at_pass5;
uint32_t record_pass(uint32_t pass) {
  g_marks.emplace_back(g_device ? g_device->events().size() : 0, int(pass));
  if (pass == 5) g_cull_at_pass5.push_back(render_state_cache().state.cull());
  return 0;
}

class LookingClock : public test::SteppedClock {
 private:
  void step() override {
    ++frames_;
    if (frames_ == kFramesBeforeLooking) start();
    if (frames_ == kFramesBeforeLooking + kFramesLooked) stop();
  }

  void start() {
    g_hub = drawing_hub != nullptr;
    g_device = dynamic_cast<kiln::gfx::NullBackend*>(kiln::gfx::backend());
    if (!g_hub || g_device == nullptr) return;
    g_back_buffer = frame_colour_surface() ? frame_colour_surface()->device_surface : nullptr;
    for (int p = 0; p < 11; ++p) {
      NamedRecord r;
      named_record_init(&r, ("looking " + std::to_string(p)).c_str());
      named_record_store_value(&r, 1000);
      named_record_set_mode(&r, p);
      r.handler = &record_pass;
      r.handler_arg = uint32_t(p);
      named_record_create(drawing_hub, r);
    }
    g_device->clear_events();
    g_device->set_recording(true);
  }
  void stop() {
    if (g_device != nullptr) {
      g_device->set_recording(false);
      size_t m = 0;
      const auto& ev = g_device->events();
      for (size_t i = 0; i <= ev.size(); ++i) {
        for (; m < g_marks.size() && g_marks[m].first == i; ++m) g_log.push_back("pass " + std::to_string(g_marks[m].second));
        if (i == ev.size()) break;
        g_log.push_back(ev[i].str());
        if (std::string(ev[i].op) == "clear" && (ev[i].args[0] & 1)) g_clear_subjects.push_back(ev[i].subject);
      }
      g_device->clear_events();
    }
    if (drawing_hub != nullptr)
      for (int p = 0; p < 11; ++p) named_record_remove_everywhere(drawing_hub, ("looking " + std::to_string(p)).c_str());
    state_manager_request_quit();
  }
  int frames_ = 0;
};

TEST(TitlePassesTest, EveryFrameRunsTheElevenPassesInTheDriversOrder) {
  vantor::test::TempDir dir;
  const int result =
      test::run_headless_title(test::sample_game_root(), dir.path(), &test::game_main_with<LookingClock>);

  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_hub) << "the title's draw mode makes the hub";
  ASSERT_NE(g_device, nullptr);
  // One frame per present.
  std::vector<std::vector<std::string>> frames(1);
  for (const std::string& line : g_log) {
    frames.back().push_back(line);
    if (line == "present") frames.emplace_back();
  }
  frames.pop_back();
  ASSERT_EQ(frames.size(), size_t(kFramesLooked));
  const std::vector<std::string> order = {"pass 0", "pass 1", "pass 2", "pass 3", "pass 4", "pass 5",
                                          "pass 7", "pass 6", "pass 8", "pass 9", "pass 10"};
  for (const auto& f : frames) {
    std::vector<std::string> passes;
    std::copy_if(f.begin(), f.end(), std::back_inserter(passes), [](const std::string& s) { return s.rfind("pass ", 0) == 0; });
    EXPECT_EQ(passes, order);
    // The structure: the frame's clear of the back buffer by the play
    // phase, then the driver's: depth and stencil cleared, the stencil off,
    // pass 0, passes 1-4 into the back buffer (no second colour clear),
    // then the later passes.
    auto at = [&](const std::string& prefix, size_t from) {
      for (size_t i = from; i < f.size(); ++i)
        if (f[i].rfind(prefix, 0) == 0) return i;
      ADD_FAILURE() << prefix << " after line " << from;
      return f.size();
    };
    size_t i = at("clear 1 ", 0);
    i = at("clear 48 ", i);
    i = at("set_stencil_enable 0", i);
    i = at("pass 0", i);
    i = at("pass 4", i);
    i = at("pass 5", i);
    at("pass 10", i);
  }
  EXPECT_EQ(g_cull_at_pass5, std::vector<int32_t>(kFramesLooked, 2)) << "cull mode 2 after pass 4";
  ASSERT_EQ(g_clear_subjects.size(), size_t(kFramesLooked));
  for (const void* s : g_clear_subjects) EXPECT_EQ(s, g_back_buffer) << "the sample has no effect sets";
}

}  // namespace
}  // namespace vantor::host

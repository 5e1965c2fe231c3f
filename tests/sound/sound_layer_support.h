// Helpers of the sound layer's tests: a data root with a small event project
// and the sample bank found through the file layer, a clock the tests drive,
// a game with a settable camera, and a layer whose middleware runs on the
// test thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_game_services.h"
#include "sound/frontend/sound_layer.h"
#include "support/temp_dir.h"
#include "support/null_sound_services.h"
#include "tools/event_project_writer.h"

namespace vantor::test {

// Category "game", group "sfx_c" with the events of sound ids 0 and 1 (id
// 0's with two parameters); id 2, in the same group, has no event.
tools::EventProjectModel small_layer_project();
// Groups g0, g1 {s0 {t0}, s1}, g2, no events.
tools::EventProjectModel nested_groups_project();

inline constexpr char kLayerProjectPath[] = "sound/layer.vev";

// A game data root holding the project at kLayerProjectPath and the sample
// effects bank under the media path, searched through the file layer; the
// layer's project path points there while it lives.
class SoundFiles {
 public:
  explicit SoundFiles(const tools::EventProjectModel& model);
  ~SoundFiles();
  SoundFiles(const SoundFiles&) = delete;
  SoundFiles& operator=(const SoundFiles&) = delete;
  TempDir dir;
};

// Elapsed times come from a queue (0 when it is empty); naps are recorded
// (the first few) and never slept. `on_sleep_ms` runs inside each start-up
// nap.
class FakeSoundClock : public SoundClock {
 public:
  void timer_start(Timer& timer) override;
  double timer_elapsed(const Timer& timer) override;
  void sleep_us(uint32_t microseconds) override;
  void sleep_ms(uint32_t milliseconds) override;

  static constexpr size_t kKeptSleeps = 64;
  std::mutex mutex;
  std::deque<double> elapsed;
  std::vector<uint32_t> sleeps_us;
  std::atomic<uint32_t> sleeps_ms{0};
  std::function<void()> on_sleep_ms;
};

// Installs itself as the clock while it lives.
class ClockScope {
 public:
  ClockScope() { sound_clock_set(&clock); }
  ~ClockScope() { sound_clock_set(nullptr); }
  FakeSoundClock clock;
};

class FakeSoundGame : public NullSoundGameServices {
 public:
  FakeSoundGame() { mat44_identity(&view_projection); }
  void camera_view_projection(Mat44* out) override { *out = view_projection; }
  uint8_t play_is_suspended(uint8_t) override { return suspended; }
  uint8_t pause_screen_showing() override { return pause_screen; }
  bool linked_object_flag_get(uint8_t* flag) override {
    *flag = linked_flag;
    return has_script_context;
  }
  float cue_first() override { return cue_a; }
  float cue_second() override { return cue_b; }
  uint8_t overlap_enabled() override { return overlap; }
  void owner_list_visit(int32_t list, SoundOwnerVisit visit, void* context) override;
  uint8_t object_find_in_radius(const Vec4& point, float extra_radius) override;
  bool cue_mode(uint32_t* out) override {
    *out = mode;
    return has_session;
  }

  Mat44 view_projection;
  uint8_t suspended = 0;
  uint8_t pause_screen = 0;
  bool has_script_context = false;
  uint8_t linked_flag = 0;
  float cue_a = 0.0f, cue_b = 0.0f;
  uint8_t overlap = 0;
  std::vector<SoundOwnerView> lists[kOwnerListCount];
  // Players whose x is at least this overlap an object.
  float overlap_from_x = 1e30f;
  bool has_session = false;
  uint32_t mode = 0;
};

// Installs itself as the game while it lives, and resets the game side.
class GameScope {
 public:
  GameScope();
  ~GameScope();
  FakeSoundGame game;
};

// A layer whose middleware is started on the test thread and mixes into
// the null sink; it counts as running, so posts are taken. Shut down and
// destroyed with the scope.
class TestLayer {
 public:
  TestLayer();
  ~TestLayer();
  TestLayer(const TestLayer&) = delete;
  TestLayer& operator=(const TestLayer&) = delete;
  // One update with the running step.
  void update(float dt = kStepDt) { sound_command_dispatch(layer, dt); }
  mw::EventSystem* system() const { return mw::event_system_get(layer.event_system); }

  SoundLayer layer;
  bool started = false;
};

// The records of the layer's front buffer, walked by code and size.
std::vector<const void*> front_records(const SoundLayerBase& layer);

// The event instances (not templates) of the layer's event system, oldest
// first.
std::vector<mw::EventInstance*> playing_instances(const TestLayer& layer);

}  // namespace vantor::test

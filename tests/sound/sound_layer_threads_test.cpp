// The sound layer with its worker thread: the start-up's bounded wait, a stop
// during it, posting from several threads against a running worker, and the
// whole road from creation on the work queue to a triggered sound in SDL's
// output and the worker's join.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "kiln/audio/audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/memory.h"
#include "platform/threads/work_queue.h"
#include "sound/formats/categories.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_posting.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
#include "support/game_root.h"
#include "support/source_dir.h"
#include "tests/sound/sound_layer_support.h"
#include "tests/sound/sound_support.h"
#include "tests/support/wait_until.h"

namespace vantor {
namespace {

uint64_t front_used(SoundLayerBase& l) {
  LockGuard guard(&l.queue_lock);
  return l.command_used[0];
}

TEST(SoundLayerThreads, AMiddlewareThatFailsEndsTheStartUpAfterItsBoundedWait) {
  test::ClockScope clock;
  test::GameScope game;
  kiln::cvar::SetFlag("sound_null_sink", "true");
  start_wait_count = 0;
  SoundLayer layer;
  SoundLayer later;
  // The fake clock naps at once: the first nap waits for the failing worker's
  // shutdown, so the start-up opens its handles on a closed system every time.
  // A sentinel exit code tells a worker that has ended from one not started yet.
  constexpr int32_t kNotEnded = -77;
  SoundLayer* starting = &layer;
  thread_set_exit_code(layer, kNotEnded);
  thread_set_exit_code(later, kNotEnded);
  clock.clock.on_sleep_ms = [&] {
    EXPECT_TRUE(wait_until([&] { return thread_exit_code(*starting) != kNotEnded; }));
  };
  mw::set_fault(mw::Fault::kInit, mw::kErrNotInitialised);
  sound_layer_start(&layer);
  thread_join(layer);
  mw::clear_faults();
  EXPECT_EQ(clock.clock.sleeps_ms.load(), kStartWaitLimit + 1);
  EXPECT_EQ(layer.state.load(), kSoundStateStopped);
  EXPECT_EQ(sound_listener_handle.slot, -1);
  ASSERT_EQ(sound_emitter_cache.size(), size_t(kSoundIdCount));
  for (const auto& [id, h] : sound_emitter_cache) EXPECT_EQ(h.slot, -1) << id;
  EXPECT_EQ(layer.command_buffers[0], nullptr);  // nothing was taken
  EXPECT_EQ(mw::mw_blocks_in_use(), 0u);         // the worker's shutdown released it all
  sound_layer_ready(&layer);
  EXPECT_EQ(sound_layer_published, nullptr);
  // The bound is per start-up: a later one waits as long again.
  starting = &later;
  mw::set_fault(mw::Fault::kInit, mw::kErrNotInitialised);
  sound_layer_start(&later);
  thread_join(later);
  mw::clear_faults();
  EXPECT_EQ(clock.clock.sleeps_ms.load(), 2 * (kStartWaitLimit + 1));
  EXPECT_EQ(start_wait_count, kStartWaitLimit + 1);
  layer.shutdown();
  later.shutdown();
}

TEST(SoundLayerThreads, AWorkerUpAfterOneNapLetsTheStartUpGoOn) {
  test::ClockScope clock;
  test::GameScope game;
  test::SoundFiles files(test::small_layer_project());
  kiln::cvar::SetFlag("sound_null_sink", "true");
  start_wait_count = 0;
  SoundLayer layer;
  // The worker's start waits for the state lock the test holds until the
  // start-up's first nap.
  lock_enter(layer.state_lock);
  clock.clock.on_sleep_ms = [&] {
    if (clock.clock.sleeps_ms.load() == 1) lock_leave(layer.state_lock);
    EXPECT_TRUE(wait_until([&] { return layer.state.load() != kSoundStateStopped; }));
  };
  sound_layer_start(&layer);
  EXPECT_EQ(clock.clock.sleeps_ms.load(), 1u);
  EXPECT_EQ(start_wait_count, 1u);
  EXPECT_GE(sound_listener_handle.slot, 0);
  ASSERT_EQ(sound_emitter_cache.size(), size_t(kSoundIdCount));
  EXPECT_GE(sound_emitter_cache.at(0).slot, 0);
  EXPECT_GE(sound_emitter_cache.at(1).slot, 0);
  EXPECT_EQ(sound_emitter_cache.at(2).slot, -1);
  // The one command the start-up posts waits in the front buffer: the
  // driven clock gives the worker no step.
  EXPECT_EQ(front_used(layer), sizeof(SoundCommand3));
  sound_layer_stop();
  EXPECT_EQ(thread_is_running(layer), 0);
  // The game keeps its layer past the stop: the stop itself reaps the thread.
  EXPECT_EQ(layer.GameThread::state->handle, 0u);
  EXPECT_EQ(layer.emitters.size(), 0u);  // released by the worker's shutdown
  EXPECT_EQ(mw::mw_blocks_in_use(), 0u);
}

// Earlier runs of the title in the same process have used up a whole bound
// of naps; a worker that comes up on the third nap still gets its start-up.
TEST(SoundLayerThreads, AStartUpAfterEarlierRunsWaitsItsOwnBound) {
  test::ClockScope clock;
  test::GameScope game;
  test::SoundFiles files(test::small_layer_project());
  kiln::cvar::SetFlag("sound_null_sink", "true");
  start_wait_count = kStartWaitLimit;
  SoundLayer layer;
  lock_enter(layer.state_lock);
  bool held = true;
  clock.clock.on_sleep_ms = [&] {
    if (clock.clock.sleeps_ms.load() < 3) return;
    if (held) {
      held = false;
      lock_leave(layer.state_lock);
    }
    EXPECT_TRUE(wait_until([&] { return layer.state.load() != kSoundStateStopped; }));
  };
  sound_layer_start(&layer);
  if (held) lock_leave(layer.state_lock);
  EXPECT_EQ(clock.clock.sleeps_ms.load(), 3u);
  EXPECT_EQ(start_wait_count, 3u);
  EXPECT_EQ(layer.state.load(), kSoundStateRunning);
  EXPECT_GE(sound_listener_handle.slot, 0);
  EXPECT_EQ(front_used(layer), sizeof(SoundCommand3));
  sound_layer_stop();
  EXPECT_EQ(thread_is_running(layer), 0);
  EXPECT_EQ(mw::mw_blocks_in_use(), 0u);
}

TEST(SoundLayerThreads, AStopDuringTheStartUpsWaitEndsItAndOpensNothing) {
  test::ClockScope clock;
  test::GameScope game;
  start_wait_count = 0;
  SoundLayer layer;
  mw::set_fault(mw::Fault::kInit, mw::kErrNotInitialised);
  std::atomic<bool> waiting{false};
  clock.clock.on_sleep_ms = [&] {
    waiting = true;
    EXPECT_TRUE(wait_until([&] { return layer.stop_requested.load(); }));
  };
  std::thread start_up([&] { sound_layer_start(&layer); });
  ASSERT_TRUE(wait_until([&] { return waiting.load(); }));
  sound_layer_stop();
  start_up.join();
  mw::clear_faults();
  EXPECT_EQ(clock.clock.sleeps_ms.load(), 1u);
  EXPECT_TRUE(sound_emitter_cache.empty());
  EXPECT_TRUE(layer.emitters.empty());
  layer.shutdown();
}

TEST(SoundLayerThreads, PostsFromSeveralThreadsArriveWholeWhileTheWorkerRuns) {
  test::GameScope game;
  test::SoundFiles files(test::small_layer_project());
  kiln::cvar::SetFlag("sound_null_sink", "true");
  start_wait_count = 0;
  SoundLayer layer;
  sound_layer_start(&layer);
  ASSERT_EQ(layer.state.load(), kSoundStateRunning);
  const SoundHandle emitter = sound_emitter_cache.at(0);
  ASSERT_GE(emitter.slot, 0);
  constexpr int kThreads = 4;
  constexpr int kPosts = 300;
  std::vector<std::thread> posters;
  for (int n = 0; n < kThreads; ++n) {
    posters.emplace_back([&, n] {
      for (int k = 1; k <= kPosts; ++k) {
        const float x = float(n * kPosts + k);
        const float position[4] = {x, 2 * x, 3 * x, 1}, still[4] = {};
        sound_command18_queue(layer, emitter, position, still);
        sound_command3_queue(layer, "a category name long enough for the heap", x, 1);
        if (k % 50 == 0) sound_command16_queue(layer, emitter);
      }
    });
  }
  // Table creation takes the state lock against the updates meanwhile.
  for (int i = 0; i < 20; ++i) sound_emitter_create(layer, test::kLayerProjectPath, kSoundGroupC, sound_event_name(1));
  for (std::thread& t : posters) t.join();
  // A last record of this thread marks the end of the others.
  sound_command3_queue(layer, kStartupCategory, 0.125f, 1);
  mw::SoundCategory* category = nullptr;
  {
    LockGuard guard(&layer.state_lock);
    category = category_find(layer, kStartupCategory);
  }
  ASSERT_NE(category, nullptr);
  ASSERT_TRUE(wait_until([&] {
    LockGuard guard(&layer.state_lock);
    float v = 0;
    category_get_volume(category, &v);
    return v == 0.125f;
  }));
  {
    LockGuard guard(&layer.state_lock);
    const SoundEmitter& e = *layer.emitters.at(size_t(emitter.slot));
    EXPECT_GT(e.position[0], 0.0f);
    EXPECT_EQ(e.position[1], 2 * e.position[0]);
    EXPECT_EQ(e.position[2], 3 * e.position[0]);
  }
  sound_layer_stop();
  EXPECT_EQ(layer.command_buffers[0], nullptr);
  EXPECT_EQ(mw::mw_blocks_in_use(), 0u);
}

TEST(SoundLayerThreads, ATriggeredSoundReachesSdlsOutputPannedByItsPosition) {
  test::GameScope game;
  const std::filesystem::path root = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample" / "game";
  ASSERT_TRUE(test::game_root_mount(root));
  kiln::cvar::SetFlag("sound_null_sink", "false");
  WorkQueueHolder holder;
  work_queue_start(&holder);
  work_queue_holder = &holder;

  sound_layer_create();
  ASSERT_TRUE(wait_until([&] {
    work_queue_complete_pending(&holder);  // the fixed step's completions
    return sound_layer_published != nullptr;
  }));
  SoundLayer* layer = sound_layer_published;
  EXPECT_GE(sound_listener_handle.slot, 0);
  ASSERT_EQ(sound_emitter_cache.size(), size_t(kSoundIdCount));
  for (const auto& [id, h] : sound_emitter_cache) EXPECT_GE(h.slot, 0) << id;
  kiln::audio::AudioSystem* output = mw::event_system_output(layer->event_system);
  ASSERT_NE(output, nullptr);

  // The front end's track sounds from the start: it is stopped, so the
  // triggered sound is heard alone.
  sound_command9_post(sound_track_handle);
  ASSERT_TRUE(wait_until([&] {
    if (mw::event_system_voice_count(layer->event_system) != 0) return false;
    float l = 1, r = 1;
    test::stereo_peaks(output->capture().latest(4096), &l, &r);
    return l < 0.01f && r < 0.01f;
  }));
  // Right of the camera's centre (the camera here maps the world as it is).
  const Vec4 right{0.8f, 0.0f, 0.0f, 1.0f};
  sound_trigger_at(0, &right);
  sound_layer_step();
  std::vector<float> frames;
  ASSERT_TRUE(wait_until([&] {
    sound_layer_step();  // the listener, every step
    frames = output->capture().latest(2048);
    float left = 0, right_peak = 0;
    test::stereo_peaks(frames, &left, &right_peak);
    return right_peak > 0.3f;
  }));
  float left = 0, right_peak = 0;
  test::stereo_peaks(frames, &left, &right_peak);
  EXPECT_GT(right_peak, 2.0f * left);

  sound_layer_stop();
  EXPECT_EQ(thread_is_running(*layer), 0);
  EXPECT_EQ(sound_layer_published, nullptr);
  sound_trigger(0);  // the game's posts go nowhere now
  sound_layer_step();
  EXPECT_EQ(layer->command_buffers[0], nullptr);
  work_queue_stop(&holder);
  work_queue_holder = nullptr;
  sound_layer_base_delete(sound_layer_instance, 1);
  EXPECT_EQ(sound_layer_instance, nullptr);
  EXPECT_EQ(mw::mw_blocks_in_use(), 0u);
  kiln::cvar::SetFlag("sound_null_sink", "true");
  test::game_root_unmount();
}

}  // namespace
}  // namespace vantor

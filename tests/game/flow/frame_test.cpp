/*
 * Checks how one frame turns measured time into fixed steps, and in which order a frame and a step
 * call their services. The fake clock supplies the measured time, run_frame adds it to
 * time_accumulator and runs the steps, and the recording services log each call by name for the
 * tests to count or compare. The step also drives the state manager through the global pointer, so
 * the fixture sets up clock, services and manager before a frame runs. A return of 0 means go on,
 * 1 means quit.
 */
#include "game/flow/frame.h"

#include "game/flow/constants.h"
#include "game/flow/flow_services.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "platform/threads/timer.h"
#include "../flow_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vantor {
namespace {

using testing::FakeFrameClock;
using testing::RecordingServices;

constexpr float T = flow_constants::kFixedStep;
constexpr float kThr = flow_constants::kCatchUpThreshold;

class StayState : public GameState {};

// Makes the state for a queued descriptor whatever its kind. With create_nothing set it returns
// null, which the quit test uses to end the run in the first step.
class StayFactory : public StateFactory {
 public:
  GameState* create(const StateDescriptor&) override { return create_nothing ? nullptr : new StayState; }
  bool create_nothing = false;
};

class KindDescriptor : public StateDescriptor {
 public:
  uint32_t kind() const override { return 1; }
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static_assert(kThr >= 0.0f && kThr < T);
    // Accumulator, step and flow values are globals that outlive a test, so they are reset before
    // anything is connected.
    frame_globals_reset();
    flow_globals_reset();
    flow_services_set(&services);
    frame_timer_set(&clock);
    state_manager_construct(manager);
    manager.factory = &factory;
    // With a descriptor waiting, the first fixed step of a test has a state to create.
    state_manager_enqueue(manager, std::make_unique<KindDescriptor>());
    state_manager = &manager;
  }
  void TearDown() override {
    // The manager is destroyed while its factory and the services are still connected; only then
    // are the global pointers cleared, since all of them point into this fixture.
    state_manager_destroy(manager);
    state_manager = nullptr;
    flow_services_set(nullptr);
    frame_timer_set(nullptr);
  }
  RecordingServices services;
  FakeFrameClock clock;
  StayFactory factory;
  GameStateManager manager;
};

TEST_F(FrameTest, CatchUpRule) {
  struct Case {
    const char* name;
    float accumulator_before;
    double measured;
    int expected_steps;
    float expected_accumulator;
  };
  // Even half a step of measured time runs one step and leaves nothing over. After a step, a
  // remainder up to the threshold is dropped and a larger one is carried, so T + 2 * kThr keeps 2
  // * kThr. A remainder of a whole step runs a second one. Two is the limit: 10 * T runs two steps
  // and the other eight are discarded, so a stall is not caught up later.
  const Case cases[] = {
      {"shorter than a step", 0.0f, 0.5 * T, 1, 0.0f},
      {"exactly one step", 0.0f, T, 1, 0.0f},
      {"remainder at the threshold", 0.0f, double(T) + kThr, 1, 0.0f},
      {"remainder below the threshold", 0.0f, double(T) + 0.5 * kThr, 1, 0.0f},
      {"remainder between threshold and step", 0.0f, double(T) + 2.0 * kThr,
       1, float(double(T) + 2.0 * kThr) - T},
      {"carried remainder stays", 2.0f * kThr, T, 1, (2.0f * kThr + T) - T},
      {"two steps", 0.0f, 2.0 * T, 2, 0.0f},
      {"long stall runs two steps only", 0.0f, 10.0 * T, 2, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.calls.clear();
    time_accumulator = c.accumulator_before;
    clock.next_elapsed = c.measured;
    EXPECT_EQ(run_frame(), 0);
    EXPECT_EQ(services.count("job_queue_step"), c.expected_steps);
    EXPECT_FLOAT_EQ(time_accumulator, c.expected_accumulator);
    EXPECT_EQ(services.count("frame_end_present"), 1);
  }
}

TEST_F(FrameTest, FrameCallOrder) {
  clock.next_elapsed = T;
  run_frame();
  // The recorder also logs the calls made inside the fixed step. Only the frame's own calls are
  // kept, with job_queue_step, the step's last call, marking where the step ran.
  std::vector<std::string> frame_level;
  for (const auto& c : services.calls) {
    static const char* kFrame[] = {"gpu_heap_frame_begin", "play_is_suspended", "frame_events_clear",
                                   "entity_job_finish", "job_queue_step", "entity_job_start",
                                   "sim_job_join", "sim_job_post", "render_scene_update",
                                   "entity_job_launch", "frame_begin", "pass_driver_hook", "developer_view_draw", "frame_end_present",
                                   "frame_parity_flip", "gpu_heap_frame_end"};
    if (std::find(std::begin(kFrame), std::end(kFrame), c) != std::end(kFrame)) frame_level.push_back(c);
  }
  EXPECT_EQ(frame_level, (std::vector<std::string>{
                             "gpu_heap_frame_begin", "play_is_suspended", "frame_events_clear",
                             "entity_job_finish", "job_queue_step", "entity_job_start", "sim_job_join",
                             "sim_job_post", "render_scene_update", "entity_job_launch", "frame_begin",
                             "pass_driver_hook", "developer_view_draw", "frame_end_present", "frame_parity_flip",
                             "gpu_heap_frame_end"}));
  EXPECT_EQ(clock.starts, 1);
  EXPECT_FLOAT_EQ(step_length, T);
}

// However long a frame of a steady run takes, it runs one fixed step, the
// platform timers move on by that step, and the loads posted before it are
// done before its step completes them.
TEST_F(FrameTest, ASteadyRunStepsOnceAFrameAndThePlatformTimersFollowIt) {
  frame_timer_steady(true);
  EXPECT_TRUE(frame_timer_is_steady());
  const Timer timer;
  for (int frame = 0; frame < 3; ++frame) {
    services.calls.clear();
    // A slow frame: the wait does not count.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Before frame n the timer reads n steps, in spite of the sleep just before, because steady
    // mode moves the clock by frames and not by real time.
    EXPECT_NEAR(timer_elapsed_seconds(timer), frame * double(T), 1e-7);
    EXPECT_EQ(run_frame(), 0);
    EXPECT_EQ(services.count("job_queue_step"), 1);
    // The drain has to come first, or the step could complete loads that are not yet done. A drain
    // that never ran gives end() and fails the comparison too.
    const auto drain = std::find(services.calls.begin(), services.calls.end(), "work_queue_drain");
    const auto complete = std::find(services.calls.begin(), services.calls.end(), "work_queue_complete_pending");
    EXPECT_TRUE(drain < complete);
    EXPECT_NEAR(timer_elapsed_seconds(timer), (frame + 1) * double(T), 1e-7);
  }
  EXPECT_EQ(time_accumulator, 0.0f);
  frame_timer_steady(false);
  EXPECT_FALSE(frame_timer_is_steady());
  EXPECT_FALSE(clock_frames_driven());
  // Measured time again: no wait for the loads.
  frame_timer_set(&clock);
  services.calls.clear();
  clock.next_elapsed = T;
  run_frame();
  EXPECT_EQ(services.count("work_queue_drain"), 0);
}

TEST_F(FrameTest, FixedStepOrderWithAndWithoutUser) {
  const std::vector<std::string> with_user = {
      "work_queue_complete_pending", "ui_step_begin", "award_check_flag_clear",
      "profile_store_step", "input_and_user_step", "developer_view_step", "free_camera_step",
      "drawing_hub_step", "message_texts_step",
      "notifications_step", "request_builders_step", "platform_services_step", "catalogue_step",
      "online_services_step", "sound_layer_step", "ui_frame_counter_step", "award_check_step",
      "ui_step_end", "resource_loader_step", "frontend_service_step", "job_queue_step"};
  current_user_index = 2;
  EXPECT_EQ(game_fixed_step(T), 0);
  // The whole log is compared, so a service call added to the step, removed from it or moved has
  // to be changed in this list as well.
  EXPECT_EQ(services.calls, with_user);
  ASSERT_NE(manager.current, nullptr);  // the state machine ran between the online and sound steps

  std::vector<std::string> without_user;
  for (const auto& c : with_user) {
    // These three depend on a current user and are left out at index -1; the rest keep their
    // order.
    if (c != "award_check_flag_clear" && c != "profile_store_step" && c != "award_check_step")
      without_user.push_back(c);
  }
  services.calls.clear();
  current_user_index = -1;
  game_fixed_step(T);
  EXPECT_EQ(services.calls, without_user);
}

// Suspending stops only the simulation, which is posted a delta of 0. The fixed step still runs,
// the scene update still gets T, and the accumulator still carries its 2 * kThr.
TEST_F(FrameTest, SuspendedPlayGivesZeroDeltaButStepsAndAccumulates) {
  services.suspended = 1;
  time_accumulator = 2.0f * kThr;
  clock.next_elapsed = T;
  run_frame();
  EXPECT_EQ(frame_delta, 0.0f);
  ASSERT_EQ(services.sim_posts.size(), 1u);
  EXPECT_EQ(services.sim_posts[0], 0.0f);
  ASSERT_EQ(services.scene_updates.size(), 1u);
  EXPECT_FLOAT_EQ(services.scene_updates[0], T);  // the variable update gets the measured time
  EXPECT_EQ(services.count("job_queue_step"), 1);
  EXPECT_FLOAT_EQ(time_accumulator, (2.0f * kThr + T) - T);

  services.suspended = 0;
  run_frame();
  EXPECT_FLOAT_EQ(frame_delta, T);
}

TEST_F(FrameTest, QuitInFirstStepStillPresentsAndKeepsAccumulator) {
  factory.create_nothing = true;
  // Enough time for two steps, but the first one asks to quit. That step still runs to its last
  // call, the second does not start, and the accumulator keeps all 3 * T because nothing is
  // subtracted. The frame is still presented and its heap frame closed.
  clock.next_elapsed = 3.0 * T;
  EXPECT_EQ(run_frame(), 1);
  EXPECT_EQ(services.count("job_queue_step"), 1);
  EXPECT_FLOAT_EQ(time_accumulator, 3.0f * T);
  EXPECT_EQ(services.count("frame_end_present"), 1);
  EXPECT_EQ(services.count("gpu_heap_frame_end"), 1);
}

}  // namespace
}  // namespace vantor

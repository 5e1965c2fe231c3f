/*
 * Runs the game's entry points against recording services and a fake clock, and checks the order
 * of start-up and shutdown, the first request and the play requests. The functions under test
 * reach the services, the clock and the state manager through globals, so the fixture installs the
 * first two, and tests that need only a manager point state_manager at a local one. Tests through
 * game_main start and stop everything in one call; the one on app_init leaves the stopping to
 * TearDown.
 */
#include "game/flow/game_main.h"

#include "game/flow/flow_states.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "../flow_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <spdlog/spdlog.h>

namespace vantor {
namespace {

using testing::FakeFrameClock;
using testing::RecordingServices;

constexpr int kStepsBeforeLeaving = 5;
// A global because the state under test is created by the factory and gone by the time the test
// reads the count.
int g_fixed_updates = 0;

// Leaves by itself after a number of steps.
class LeaveAfterSteps : public GameState {
 public:
  void fixed_update(float) override {
    if (++g_fixed_updates >= kStepsBeforeLeaving) leaving = 1;
  }
};

// Ignores the descriptor, so whatever request is first in the queue turns into the counting state.
class LeavingFactory : public StateFactory {
 public:
  GameState* create(const StateDescriptor&) override { return new LeaveAfterSteps; }
};
LeavingFactory g_leaving_factory;

class GameMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spdlog::set_level(spdlog::level::warn);
    g_fixed_updates = 0;
    flow_globals_reset();
    frame_globals_reset();
    flow_services_set(&services);
    frame_timer_set(&clock);
    *game_object_get() = GameObject{};
  }
  // The shutdown makes service calls of its own, so it has to come before the services are taken
  // away. It also runs after tests in which game_main has already shut down, when state_manager is
  // null.
  void TearDown() override {
    game_shutdown();
    flow_services_set(nullptr);
    frame_timer_set(nullptr);
  }
  RecordingServices services;
  FakeFrameClock clock;
};

TEST_F(GameMainTest, InitialisationRunsInOrderAndQueuesTheFirstState) {
  app_init(startup_block_default());
  const std::vector<std::string> expected = {
      "platform_layer_init", "work_queue_start", "request_params_slot_a_set",
      "request_params_slot_b_set", "get_online_services", "network_start",
      "service_registry_create", "message_texts_init", "time_now", "mt19937_seed", "render_init",
      "data_files_load", "save_data_construct", "profile_reset_all", "profile_store_register",
      "drawing_hub_setup", "platform_services_start", "play_phase_init", "sim_worker_create",
      "entity_worker_start", "ui_toolkit_init", "controller_slots_init",
      "online_services_close(1)"};
  // The whole list is compared, so an added, missing or moved service call fails here.
  EXPECT_EQ(services.calls, expected);
  ASSERT_EQ(services.seeds.size(), 1u);
  EXPECT_EQ(services.seeds[0], 0u);  // (0x1FFFFFFFF + 1) truncated to 32 bits

  GameObject& game = *game_object_get();
  EXPECT_EQ(game.output_width, 1920u);
  EXPECT_EQ(game.output_height, 1080u);
  EXPECT_EQ(game.display_mode, 7u);
  EXPECT_FLOAT_EQ(game.view_rect[0] + game.view_rect[2], 1280.0f);

  ASSERT_NE(state_manager, nullptr);
  EXPECT_EQ(state_manager->current, nullptr);
  ASSERT_EQ(state_manager->pending.size(), 1u);
  auto* start = dynamic_cast<StartStateRequest*>(state_manager->pending.front().get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->reason, 3u);
  // The frame timer starts at the end of initialisation, before the first frame.
  EXPECT_EQ(clock.starts, 1);
}

TEST_F(GameMainTest, StateLeavingAfterStepsEndsTheTitleAndStopsEveryWorker) {
  // game_main makes the state manager itself, so the factory can be swapped only from inside the
  // run. This service call comes after the manager exists and before the first step creates a
  // state.
  services.on_controller_slots_init = [](RecordingServices&) {
    state_manager->factory = &g_leaving_factory;
  };
  clock.next_elapsed = 1.0 / 60.0;
  EXPECT_EQ(game_main(), 0);
  // Entered on step 1, leaving after its fifth update, released on step 6.
  EXPECT_EQ(g_fixed_updates, kStepsBeforeLeaving);
  // Five steps with an update plus the one that releases the state: that sixth step still
  // completes its job queue step and its frame.
  EXPECT_EQ(services.count("job_queue_step"), kStepsBeforeLeaving + 1);
  EXPECT_EQ(services.count("frame_end_present"), kStepsBeforeLeaving + 1);
  EXPECT_EQ(state_manager, nullptr);
  EXPECT_EQ(state_factory, nullptr);
  for (const char* stop : {"json_request_on_shutdown", "save_data_destruct", "ui_toolkit_shutdown", "drawing_hub_release",
                           "entity_worker_stop", "sim_worker_stop", "render_workers_stop", "batch_workers_stop",
                           "platform_services_stop",
                           "sound_layer_stop", "network_cleanup_run", "work_queue_stop", "job_queue_shutdown"}) {
    EXPECT_EQ(services.count(stop), 1) << stop;
  }
  // The network side ends after the services that use it stopped.
  const auto at = [&](const char* name) {
    return std::find(services.calls.begin(), services.calls.end(), name) - services.calls.begin();
  };
  EXPECT_LT(at("platform_services_stop"), at("network_cleanup_run"));
  EXPECT_EQ(services.calls.back(), "job_queue_shutdown");
  // The sound worker is joined while the work queue that started it still runs.
  EXPECT_LT(at("sound_layer_stop"), at("work_queue_stop"));
}

// A session or the force byte gives reason 15 and leaves the online services open; with neither,
// they are closed and the reason is 3. Direct start asks for another kind of state.
TEST_F(GameMainTest, FirstStateRequestReasons) {
  struct Case {
    const char* name;
    uint8_t direct_start;
    uint64_t session;
    uint8_t force;
    uint32_t kind;
    uint32_t reason;
    int closes;
  };
  const Case cases[] = {
      {"no session", 0, 0, 0, kStateStart, 3, 1},
      {"online session", 0, 42, 0, kStateStart, 15, 0},
      {"forced", 0, 0, 1, kStateStart, 15, 0},
      {"direct start", 1, 0, 0, kStateDirectStart, 0, 0},
  };
  GameStateManager m;
  state_manager = &m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.calls.clear();
    services.session_id = c.session;
    game_object_get()->direct_start = c.direct_start;
    EXPECT_EQ(state_request_first(c.force), 1);
    ASSERT_EQ(m.pending.size(), 1u);  // each request drops the one before
    EXPECT_EQ(m.pending.front()->kind(), c.kind);
    if (auto* s = dynamic_cast<StartStateRequest*>(m.pending.front().get())) {
      EXPECT_EQ(s->reason, c.reason);
    }
    EXPECT_EQ(services.count("online_services_close(1)"), c.closes);
  }
  // The manager is a local, so the global has to let go of it before TearDown calls game_shutdown.
  state_manager = nullptr;
}

TEST_F(GameMainTest, PlayRequestsSetFlowGlobals) {
  GameStateManager m;
  state_manager = &m;
  play_request_table2(4);
  EXPECT_EQ(flow_id, 2u);
  EXPECT_EQ(selected_table, 2);
  EXPECT_EQ(selected_item, 4);
  play_request_data(0x77);
  EXPECT_EQ(selected_item, -1);
  EXPECT_EQ(selected_table, -1);
  EXPECT_EQ(flow_id, 5u);
  // Both requests are still waiting: these two routes add to the queue, unlike the match request
  // below.
  EXPECT_EQ(m.pending.size(), 2u);
  play_request_match(0x88);  // drops the other requests
  ASSERT_EQ(m.pending.size(), 1u);
  auto* play = dynamic_cast<PlayStateRequest*>(m.pending.front().get());
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->item_key, 0x88u);
  EXPECT_EQ(play->is_match, 1);
  EXPECT_EQ(flow_id, 4u);
  state_manager = nullptr;
}

TEST_F(GameMainTest, FailedRenderSetUpStopsInitialisationAndMainReturnsOne) {
  services.render_ok = false;
  EXPECT_EQ(game_main(), 1);
  // Nothing after the render set-up runs, no frame is drawn, and what was
  // started is stopped.
  EXPECT_EQ(services.count("data_files_load"), 0);
  EXPECT_EQ(services.count("controller_slots_init"), 0);
  EXPECT_EQ(services.count("frame_end_present"), 0);
  // Stopping still goes through to its last call, since the work queue was started before the
  // failure.
  EXPECT_EQ(services.count("work_queue_stop"), 1);
  EXPECT_EQ(services.calls.back(), "job_queue_shutdown");
  EXPECT_EQ(state_manager, nullptr);
}

}  // namespace
}  // namespace vantor

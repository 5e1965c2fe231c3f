/*
 * Checks how a play moves between its six phases, 0 to 5, what the phase queries answer, and how
 * the end countdown, end reason and active user slot are kept. Transitions and queries work on one
 * shared phase block, so a test sets a phase directly, calls an operation and reads the block
 * back. The block outlives each call, which is why some cases reset it before they start another
 * countdown.
 */
#include "game/play/play_phase.h"

#include <gtest/gtest.h>

#include "game/play/play_constants.h"
#include "../play_test_support.h"

namespace vantor {
namespace {

namespace pc = play_constants;
using testing::FixedBlockingScreen;
using Strings = std::vector<std::string>;

class PlayPhaseTest : public testing::PlayFixture {};

TEST_F(PlayPhaseTest, APlayRunsFromRequestToEndPostingItsEvents) {
  play_request(1);
  EXPECT_EQ(phase(), kPhaseRequested);
  EXPECT_EQ(local_peer_index_get(), 1);
  // The request only reaches the requested phase, so the test moves on to running itself.
  set_phase(kPhaseRunning);

  play_phase_pause();
  EXPECT_EQ(phase(), kPhasePaused);
  play_phase_resume();
  EXPECT_EQ(phase(), kPhaseRunning);

  // The queued action is there to show that holding the play empties the queue.
  action_queue_append(action_queue_get(), 5, 0);
  play_phase2_event_post();
  EXPECT_EQ(phase(), kPhaseHeld);
  EXPECT_EQ(action_queue_count(action_queue_get()), 0);
  play_phase_resume();

  play_pause_event63();
  play_phase_resume();
  play_suspend_event69();
  play_phase_resume();
  // The calls are compared in order: each of the four stops is followed by its own resume_panel,
  // and only the plain pause records pause_open instead of an event.
  EXPECT_EQ(front.calls, (Strings{"pause_open", "resume_panel", "event 57", "resume_panel", "event 63",
                                  "resume_panel", "event 69", "resume_panel"}));

  // A delay of 0.0 is raised to the plain minimum. The play counts as ending as soon as the
  // countdown runs, before play_phase_end changes the phase.
  play_end_countdown_start(2, 0.0f);
  EXPECT_EQ(play_phase_block().end_countdown.load(), pc::kEndDelayPlain);
  EXPECT_TRUE(play_is_ending());
  play_phase_end(play_phase_block().end_reason.load());
  EXPECT_EQ(phase(), kPhaseEnded);
  EXPECT_EQ(play_phase_block().end_reason.load(), 2);
  EXPECT_EQ(current.leaving, 1);
  EXPECT_EQ(front.calls.back(), "overlay_reset");
}

TEST_F(PlayPhaseTest, TransitionsActOnlyInTheirPhases) {
  struct Row {
    const char* name;
    void (*op)();
    int32_t after[6];  // resulting phase from phases 0..5
  };
  // An entry equal to its own index means the call was ignored: pause, {0, 1, 3, 3, 4, 5}, moves
  // only phase 2, to 3. Ending with reason 1 leaves phases 0 and 1 alone, while reason 4 ends from
  // every phase.
  const Row rows[] = {
      {"request", [] { play_request(0); }, {1, 1, 2, 3, 4, 5}},
      {"pause", play_phase_pause, {0, 1, 3, 3, 4, 5}},
      {"pause63", play_pause_event63, {0, 1, 3, 3, 4, 5}},
      {"suspend69", play_suspend_event69, {0, 1, 4, 3, 4, 5}},
      {"hold57", play_phase2_event_post, {0, 1, 4, 3, 4, 5}},
      {"resume", play_phase_resume, {0, 1, 2, 2, 2, 5}},
      {"end1", [] { play_phase_end(1); }, {0, 1, 5, 5, 5, 5}},
      {"end4", [] { play_phase_end(4); }, {5, 5, 5, 5, 5, 5}},
  };
  for (const Row& row : rows) {
    for (int32_t p = 0; p < 6; ++p) {
      set_phase(p);
      row.op();
      EXPECT_EQ(phase(), row.after[p]) << row.name << " from phase " << p;
    }
  }
}

TEST_F(PlayPhaseTest, SuspensionAnswersByPhaseOverlayScreensAndNetworking) {
  FixedBlockingScreen screen;
  ParticipantRecord peer;
  struct Row {
    int32_t phase;
    uint8_t overlay, blocking, networked, flag, expected;
    uint8_t free_camera = 0;
  };
  // A networked play with flag 1 is not suspended even when paused or covered by an overlay; with
  // flag 0 the same pause suspends it.
  const Row rows[] = {
      {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 1},
      {4, 0, 0, 0, 1, 1}, {5, 0, 0, 0, 1, 0}, {2, 1, 0, 0, 1, 1}, {2, 0, 1, 0, 1, 1},
      {3, 0, 0, 1, 1, 0}, {2, 1, 1, 1, 1, 0}, {3, 0, 0, 1, 0, 1}, {2, 0, 1, 1, 0, 1},
      // The free camera flying stands the world still, as an overlay does.
      {2, 0, 0, 0, 1, 1, 1}, {2, 0, 0, 0, 0, 1, 1}, {2, 0, 0, 1, 1, 0, 1},
  };
  for (const Row& r : rows) {
    set_phase(r.phase);
    camera_freeze_flag = r.overlay;
    free_camera_enabled = r.free_camera;
    screen.blocks = r.blocking;
    play_state().participants.clear();
    // One record in the participants map is enough to make the play networked, so the map is
    // emptied before each row.
    if (r.networked) play_state().participants[7] = &peer;
    EXPECT_EQ(play_is_suspended(r.flag), r.expected)
        << "phase " << r.phase << " overlay " << int(r.overlay) << " blocking " << int(r.blocking)
        << " networked " << int(r.networked) << " flag " << int(r.flag) << " free camera " << int(r.free_camera);
  }
  // The last row leaves this global at 1, which would carry over into later tests.
  free_camera_enabled = 0;
}

TEST_F(PlayPhaseTest, PhaseQueriesByPhase) {
  FixedBlockingScreen screen;
  // running(0), input blocked, held, ending, idle or paused
  const uint8_t expected[6][5] = {
      {0, 1, 0, 0, 1}, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0},
      {1, 1, 0, 0, 1}, {1, 1, 1, 0, 0}, {0, 1, 0, 1, 0},
  };
  for (int32_t p = 0; p < 6; ++p) {
    set_phase(p);
    // The order here has to match the columns of the expected table. Paused and held phases still
    // count as running for argument 0.
    const uint8_t got[5] = {play_phase_is_running(0), play_input_blocked(), play_phase_is_held(),
                            play_is_ending(), play_phase_idle_or_paused()};
    for (int q = 0; q < 5; ++q) EXPECT_EQ(got[q], expected[p][q]) << "phase " << p << " query " << q;
  }
  set_phase(kPhaseRunning);
  screen.blocks = true;
  EXPECT_EQ(play_input_blocked(), 1);

  // With argument 1 the hub's running mode makes an idle play count as running; with argument 0 it
  // does not. The hub is a local object, so the global pointer is cleared before it goes out of
  // scope.
  DrawingHub hub;
  hub.running_mode = 1;
  drawing_hub = &hub;
  set_phase(kPhaseIdle);
  EXPECT_EQ(play_phase_is_running(1), 1);
  EXPECT_EQ(play_phase_is_running(0), 0);
  drawing_hub = nullptr;

  EXPECT_EQ(action_newest_is_code15(), 0);
  action_queue_append(action_queue_get(), 15, 0);
  EXPECT_EQ(action_newest_is_code15(), 1);
}

TEST_F(PlayPhaseTest, EndCountdownKeepsTheMinimumAndNeverRestarts) {
  set_phase(kPhasePaused);
  // An active overlay selects the overlay minimum, so 0.5 is raised to it. The second start finds
  // a countdown already running and changes neither the time nor the reason, which stays 5.
  front.overlay_active = 1;
  play_end_countdown_start(5, 0.5f);
  EXPECT_EQ(play_phase_block().end_countdown.load(), pc::kEndDelayOverlay);
  play_end_countdown_start(2, 100.0f);
  EXPECT_EQ(play_phase_block().end_countdown.load(), pc::kEndDelayOverlay);
  EXPECT_EQ(play_phase_block().end_reason.load(), 5);

  // Without this reset the old countdown would refuse the new start. The 10.0 asked for is above
  // the minimum and is kept as it is.
  play_phase_block_reset();
  set_phase(kPhaseRunning);
  play_end_countdown_start(5, 10.0f);
  EXPECT_EQ(play_phase_block().end_countdown.load(), 10.0f);

  // Held play has no countdown.
  play_phase_block_reset();
  set_phase(kPhaseHeld);
  play_end_countdown_start(5, 10.0f);
  EXPECT_EQ(play_phase_block().end_countdown.load(), 0.0f);
}

TEST_F(PlayPhaseTest, EndClearsTheHoldTimerOnlyForReasonTwo) {
  // Each pass sets running again because the one before left the phase ended. The reason is stored
  // every time, but the hold timer drops from 3.0 to 0.0 only for reason 2.
  for (int32_t reason : {1, 2, 5, 6}) {
    set_phase(kPhaseRunning);
    play_phase_block().hold_timer = 3.0f;
    play_phase_end(reason);
    EXPECT_EQ(play_phase_block().hold_timer.load(), reason == 2 ? 0.0f : 3.0f) << reason;
    EXPECT_EQ(play_phase_block().end_reason.load(), reason);
  }
  // Reason 1 does nothing from idle, so the mark cleared here has to stay 0.
  current.leaving = 0;
  set_phase(kPhaseIdle);
  play_phase_end(1);
  EXPECT_EQ(current.leaving, 0);
}

TEST_F(PlayPhaseTest, UserSlotsHonourTheLockAndTheirRange) {
  active_user_slot_set(2);
  EXPECT_EQ(active_user_index_get(), 2);
  active_user_lock_set(1);
  EXPECT_EQ(active_user_lock_get(), 1);
  // The lock refuses a new user but not a clear, which still returns the index to 0.
  active_user_slot_set(3);
  EXPECT_EQ(active_user_index_get(), 2);
  active_user_slot_clear();
  EXPECT_EQ(active_user_index_get(), 0);
  // The lock comes off first, since it would refuse these values by itself and hide the range
  // check.
  active_user_lock_set(0);
  for (int32_t bad : {-1, pc::kUserIndexLimit, 1 << 30}) {
    active_user_slot_set(bad);
    EXPECT_EQ(active_user_index_get(), 0) << bad;
  }
  // A peer index of 4 is already out of range, and a refused request leaves the phase idle.
  for (int32_t bad : {-1, 4, 100}) {
    play_request(bad);
    EXPECT_EQ(phase(), kPhaseIdle) << bad;
  }
}

}  // namespace
}  // namespace vantor

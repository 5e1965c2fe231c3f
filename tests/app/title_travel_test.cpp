// The running title, headless on the null plug-in, plays the sample item
// with pad 0's left stick held up: play record 0 keeps that the stick was
// used and the distance the participant flew, and the spawn patterns'
// lowest target is the participant where it flies.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "game/play/play_state.h"
#include "game/spawn/spawn_targets.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

// Booting waits on loader threads for a number of frames that grows with
// the machine's load; the limit only guards against a hang.
constexpr int kFrameLimit = 6000;
constexpr int kHeldFrames = 120;

struct Seen {
  int held = 0;
  uint8_t input_seen_before = 1;
  uint8_t input_seen = 0;
  float travel_distance = 0.0f;
  float flown = 0.0f;
  bool target_found = false;
  float target_gap = -1.0f;
} g_seen;

void stick_up(int16_t y) {
  kiln::input::X_INPUT_GAMEPAD state;
  state.thumb_ly = y;
  if (kiln::input::InputSystem* input = test::title_input_system()) input->InjectState(0, state);
}

void play_frame() {
  ObjectListNode* n = target_list().next;
  if (!n->owner) return;
  auto* p = static_cast<Participant*>(n->owner);
  p->protection_time = 5.0f;
  script_game_vars.time_allowance = 60.0f;
  if (p->flags & kSpawning) return;
  ParticipantRecord* first = play_record_get(play_state(), -1);
  if (g_seen.held == 0) {
    g_seen.input_seen_before = first->input_seen;
    g_seen.travel_distance = first->travel_distance;
  }
  if (g_seen.held < kHeldFrames) {
    stick_up(32000);
    ++g_seen.held;
    return;
  }
  stick_up(0);
  g_seen.input_seen = first->input_seen;
  g_seen.flown = first->travel_distance - g_seen.travel_distance;
  if (const SpawnTarget* t = spawn_targets().target_find_lowest(1)) {
    g_seen.target_found = true;
    g_seen.target_gap = std::fabs(t->position.x - p->position.x) + std::fabs(t->position.y - p->position.y) +
                        std::fabs(t->position.z - p->position.z);
  }
  state_manager_request_quit();
}

void drive(int frame) {
  if (test::item_play_running(frame, kFrameLimit)) play_frame();
}

TEST(TitleTravelTest, AHeldStickIsKeptInRecordZeroAndThePlayerIsTheTarget) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(g_seen.held, kHeldFrames);
  EXPECT_EQ(g_seen.input_seen_before, 0);
  EXPECT_EQ(g_seen.input_seen, 1);
  EXPECT_GT(g_seen.flown, 0.0f);
  EXPECT_TRUE(g_seen.target_found);
  EXPECT_EQ(g_seen.target_gap, 0.0f);
}

}  // namespace
}  // namespace vantor::host

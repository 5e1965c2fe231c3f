// The running title, headless, on the sample with a level that spawns
// nothing: pad 0 turns the Controls setting to swapped and plays. In play
// its right stick drives the participant and fires nothing, and its left
// stick fires while the participant drives no more. A second run plays at
// once on the stored choice, with the same sticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "data/records/player_record.h"
#include "entities/participants/participant.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/settings/option_layout_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "settings_walk.h"
#include "title_boot.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace fc = frontend_constants;

// run() hands the title kFrameLimit + 1 frames, one more than the walk's own limit.
constexpr int kFrameLimit = 6000;
// Counted in title frames from hold(), not in frames spent in play: a hold begun at frame 1000 can
// end from frame 1120 on.
constexpr int kHoldFrames = 120;
// With a hold begun at frame 1000, the peaks are read from frame 1006 on.
constexpr int kSettleFrames = 5;

enum class Hold { None, Right, Left };

// What one stick did during its hold. The peaks stay 0 if no frame was sampled, so an expected 0
// proves something only beside the other peak of the same phase being above 0.
struct Phase {
  float most_drive = 0.0f;
  float most_fire_load = 0.0f;
  float travel = 0.0f;
};

struct Seen {
  test::StepWalk walk;
  // 99 remains when request_play() never ran or found no active record.
  uint32_t stored = 99;
  Hold hold = Hold::None;
  int hold_from = 0;
  Vec4 start{};
  Phase right, left;
} g_seen;

// The steps' conditions and actions take no arguments, so they read the current frame here.
int g_frame = 0;

using test::idle_on;
using test::menu_on;
using test::settings_on;
// Row 0 holds the choice itself, which right changes; row 1 is the one that A confirms.
bool controls_on(int32_t row) {
  OptionLayoutScreen* s = idle_on<OptionLayoutScreen>();
  return s != nullptr && s->list->selected == row;
}

// The list's end node has no owner, so an empty list gives null.
Participant* participant() {
  ObjectListNode* n = target_list().next;
  return n->owner ? static_cast<Participant*>(n->owner) : nullptr;
}
bool playing() {
  if (play_phase_block().play_phase.load() != kPhaseRunning) return false;
  const Participant* p = participant();
  return p != nullptr && (p->flags & kSpawning) == 0;
}
// playing() comes first: it guarantees the participant that end_phase() uses without a null check.
bool held_long_enough() { return playing() && g_frame >= g_seen.hold_from + kHoldFrames; }

void hold(Hold h) {
  g_seen.hold = h;
  g_seen.hold_from = g_frame;
  if (const Participant* p = participant()) g_seen.start = p->position;
}
// Measures the straight line from where hold() found the participant, not the path: a loop back to
// the start counts as 0.
void end_phase(Phase* phase) {
  const Participant* p = participant();
  const Vec4 d{p->position.x - g_seen.start.x, p->position.y - g_seen.start.y, p->position.z - g_seen.start.z, 0};
  phase->travel = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The choice is read from the active record before play starts. In the second run, which never
// opens the settings, it can only be what the first run left behind.
void request_play() {
  if (const PlayerRecord* r = menu_active_player_record()) g_seen.stored = r->u32(rec::owner_tag);
  play_request_item(0);
}

// From the standing main menu: play, the right stick held, then the left.
std::vector<test::WalkStep> with_play(std::vector<test::WalkStep> walk) {
  walk.insert(walk.end(), {
                              {"main menu to play", [] { return idle_on<MainMenuScreen>() != nullptr; }, 0,
                               request_play},
                              {"play running", playing, 0, [] { hold(Hold::Right); }},
                              {"right stick held", held_long_enough, 0,
                               [] {
                                 // The phase must end before the next hold() overwrites the start
                                 // position it is measured from.
                                 end_phase(&g_seen.right);
                                 hold(Hold::Left);
                               }},
                              {"left stick held", held_long_enough, 0,
                               [] {
                                 end_phase(&g_seen.left);
                                 hold(Hold::None);
                               }},
                          });
  return walk;
}

// Right three times reaches the options, down twice the controls row. The last B leaves the
// settings for the main menu, where the first step of with_play() waits.
const std::vector<test::WalkStep> kSwap = with_play({
    {"main menu", [] { return menu_on(&MainMenuScreen::entry_primary) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"challenge", [] { return menu_on(&MainMenuScreen::entry_second) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"online", [] { return menu_on(&MainMenuScreen::entry_d) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"options", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"settings menu", [] { return settings_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"row 1", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"controls row", [] { return settings_on(2); }, ki::X_INPUT_GAMEPAD_A},
    {"controls", [] { return controls_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"swapped", [] { return controls_on(0) && idle_on<OptionLayoutScreen>()->selection == 1; },
     ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"done", [] { return controls_on(1); }, ki::X_INPUT_GAMEPAD_A},
    {"settings menu again, on the controls", [] { return settings_on(2); }, ki::X_INPUT_GAMEPAD_B},
});
// A second run plays straight away on the stored choice.
const std::vector<test::WalkStep> kReplay = with_play({});

void play_frame() {
  if (g_seen.hold == Hold::None || !playing()) return;
  Participant* p = participant();
  // Both values are renewed on each frame of a hold, so neither can run down before the hold is
  // over.
  p->protection_time = 5.0f;
  script_game_vars.time_allowance = 60.0f;
  // Peaks are kept rather than last values, so a single frame of fire under the right stick is
  // enough to fail the run.
  Phase& phase = g_seen.hold == Hold::Right ? g_seen.right : g_seen.left;
  // The first frames of a hold still show the step of the stick before.
  if (g_frame > g_seen.hold_from + kSettleFrames) phase.most_drive = std::max(phase.most_drive, p->drive_level);
  if (g_frame > g_seen.hold_from + kSettleFrames) phase.most_fire_load = std::max(phase.most_fire_load, p->fire_load);
  ki::X_INPUT_GAMEPAD pad;
  if (g_seen.hold == Hold::Right)
    pad.thumb_rx = 30000;
  else
    pad.thumb_lx = 30000;
  // The state is injected after the peaks are read, so a frame's readings show the sticks of
  // earlier frames.
  if (ki::InputSystem* input = test::title_input_system()) input->InjectState(0, pad);
}

// The title calls drive() through a plain function pointer, so the steps reach it through this
// global. It must point at a list that outlives the run, as the two constants do.
const std::vector<test::WalkStep>* g_steps = nullptr;

// The frame is set before the walk because the steps read it. The walk goes before play_frame(),
// so a hold that changes at frame 1120 injects its new stick in that same frame.
void drive(int frame) {
  g_frame = frame;
  g_seen.walk.drive(frame, g_steps->data(), g_steps->size(), kFrameLimit);
  play_frame();
}

void run(const std::filesystem::path& root, const std::filesystem::path& work,
         const std::vector<test::WalkStep>& steps) {
  g_seen = Seen{};
  g_steps = &steps;
  const test::TitleScriptRun r = test::run_walk_on(root, work, kFrameLimit + 1, &drive);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(steps.data(), steps.size()));
  EXPECT_EQ(g_seen.stored, fc::kOptionLayoutChoices[1].value) << "swapped is stored";
  EXPECT_GT(g_seen.right.most_drive, 0.5f) << "the right stick drives";
  EXPECT_GT(g_seen.right.travel, 0.25f);
  EXPECT_EQ(g_seen.right.most_fire_load, 0.0f) << "and fires nothing";
  EXPECT_GT(g_seen.left.most_fire_load, 0.0f) << "the left stick fires";
  EXPECT_EQ(g_seen.left.most_drive, 0.0f) << "and drives nothing";
  // Travel counts from the first frame of the hold, settling frames included, so the speed left
  // over from the right stick shows here. If the right hold covered 4 units, the left must stay
  // under 2.
  EXPECT_LT(g_seen.left.travel, 0.5f * g_seen.right.travel) << "the participant only glides on";
}

// Both runs share one work directory, which is how the choice outlives the first. The order
// matters: the second walk never touches the setting and relies on the first having stored it.
TEST(TitleControls, SwappedControlsMoveByTheRightStickAndAimByTheLeftInPlayAndAfterARestart) {
  vantor::test::TempDir dir;
  const std::filesystem::path root = test::quiet_sample_root(dir.path());
  ASSERT_FALSE(root.empty());
  {
    SCOPED_TRACE("set on the Controls screen");
    run(root, dir.path() / "work", kSwap);
  }
  SCOPED_TRACE("after a restart");
  run(root, dir.path() / "work", kReplay);
}

}  // namespace
}  // namespace vantor::host

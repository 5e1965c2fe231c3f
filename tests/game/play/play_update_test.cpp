// The per-step play update and the round end's time rule and end sequence,
// then the teardown and its results dispatch over every branch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/bases/play_owned_objects.h"
#include "game/flow/frame.h"
#include "game/play/play_constants.h"
#include "game/play/play_update.h"
#include "platform/maths/float_convert.h"
#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "script/script_game.h"
#include "support/null_script_services.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace pc = play_constants;
using testing::SessionFixture;
using testing::Strings;

// Counts the script camera's steps; the suspension is the play's own.
class CameraCounter : public test::NullScriptGameServices {
 public:
  // The qualified name matters: a plain play_is_suspended would find this member and call itself
  // without end.
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  void script_camera_step(ScriptCamera*, float) override { ++steps; }
  int steps = 0;
};

// An object the play owns that counts its steps and its destruction.
class CountingObject : public PlayOwnedObject {
 public:
  // The base puts a new object in the play's own list, so the tests just create one and never
  // delete it: the play does. The count lives outside the object because it is read after the
  // object is gone.
  explicit CountingObject(int* destroyed, int32_t state = 0) : destroyed_(destroyed) { state_word = state; }
  ~CountingObject() override { ++*destroyed_; }
  void step(float) override { ++steps; }
  int steps = 0;

 private:
  // Points at a local of the test, which must outlive the close of the play, where the last
  // objects are destroyed.
  int* destroyed_;
};

class PlayUpdateTest : public SessionFixture {
 protected:
  // The base set-up runs first, then the script services are pointed at the fixture's own camera
  // counter. The step length is saved because it is a global that a test may change.
  void SetUp() override {
    SessionFixture::SetUp();
    script_game_services_set(&camera);
    saved_step = step_length;
  }
  void TearDown() override {
    step_length = saved_step;
    // Takes the counter out before the fixture that holds it is destroyed, so the script side is
    // not left with a dead pointer.
    script_game_services_set(nullptr);
    SessionFixture::TearDown();
  }
  CameraCounter camera;
  float saved_step = 0.0f;
};

TEST_F(PlayUpdateTest, APlayAdvancesItsClocksAndASuspendedPlayStepsOnlyTheScriptCamera) {
  PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
  ASSERT_NE(s->script_context, nullptr);
  int destroyed = 0;
  auto* owned = new CountingObject(&destroyed);
  play_update_step(s, step_length);
  play_update_step(s, step_length);
  // The play time is the plain sum of the steps, so two steps give twice the step length. The
  // camera, the owned object and the word clear each advance once per step.
  EXPECT_FLOAT_EQ(script_game_vars.play_time, 2.0f * step_length);
  EXPECT_EQ(camera.steps, 2);
  EXPECT_EQ(owned->steps, 2);
  EXPECT_EQ(front.word_clears, 2);

  set_phase(kPhasePaused);
  // Copied before the paused step, so that the script clock can be compared exactly: it must not
  // move at all.
  const float clock = s->script_context->script_clock;
  play_update_step(s, step_length);
  EXPECT_EQ(camera.steps, 3);
  EXPECT_FLOAT_EQ(script_game_vars.play_time, 2.0f * step_length);
  EXPECT_EQ(s->script_context->script_clock, clock);
  EXPECT_EQ(owned->steps, 2);
  EXPECT_EQ(front.word_clears, 2);

  // While the script camera has the view, the play time stands.
  set_phase(kPhaseRunning);
  // The phase is running here, so this is not the suspension again: the active camera alone holds
  // the play time.
  s->script_context->camera->active = 1;
  play_update_step(s, step_length);
  EXPECT_FLOAT_EQ(script_game_vars.play_time, 2.0f * step_length);
  s->script_context->camera->active = 0;
  // Closing the play destroys the object it still owns, which leaves the list empty.
  close_play(s);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(play_owned_objects_empty());
}

TEST_F(PlayUpdateTest, BonusTimeDrainsIntoTheAllowanceAndNeverBelowZero) {
  PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
  // Divides by the field scale so that a scaled step comes to 0.1, which is what one update
  // drains. A bonus of 0.5 is then gone after five steps, give or take rounding.
  step_length = 0.1f / pc::kFieldScale;
  script_game_vars.time_allowance = 100.0f;
  s->pending_bonus_time = 0.5f;
  int steps = 0;
  // The bound of 10 makes a drain that never reaches 0 fail the checks below instead of hanging
  // the test.
  while (s->pending_bonus_time > 0.0f && steps < 10) {
    play_update_step(s, step_length);
    EXPECT_GE(s->pending_bonus_time, 0.0f);
    ++steps;
  }
  EXPECT_EQ(s->pending_bonus_time, 0.0f);
  EXPECT_LE(steps, 6);  // five drains of 0.1, and one more for the float remainder
  // What leaves the bonus is added to the allowance: 100 + 0.5. The tolerance covers the rounding
  // of the separate additions.
  EXPECT_NEAR(script_game_vars.time_allowance, 100.5f, 1e-4f);
  close_play(s);
}

TEST_F(PlayUpdateTest, ModeTwoTracksTheLowestWholeSecondsLeft) {
  PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
  script_game_vars.game_mode = 2;
  // 30.9 less 25.2 is about 5.7 seconds, which is cut to 5 and not rounded to 6. With the play
  // time set back to 1.0 some 29 seconds are left, yet the shown value stays at 5, since it only
  // goes down.
  script_game_vars.time_allowance = 30.9f;
  script_game_vars.play_time = 25.2f;
  play_update_step(s, step_length);
  EXPECT_EQ(s->seconds_left_shown, 5);
  script_game_vars.play_time = 1.0f;
  play_update_step(s, step_length);
  EXPECT_EQ(s->seconds_left_shown, 5);  // never rises again
  close_play(s);
  // The saturating conversion.
  EXPECT_EQ(float_to_int32_saturating(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
  // 3e9 is above the largest int32_t, 2147483647, where a plain C++ cast is undefined. The
  // conversion stops at the limits instead, gives the lowest value for a NaN, and cuts toward
  // zero, so -2.7 becomes -2.
  EXPECT_EQ(float_to_int32_saturating(3e9f), INT32_MAX);
  EXPECT_EQ(float_to_int32_saturating(-3e9f), INT32_MIN);
  EXPECT_EQ(float_to_int32_saturating(-2.7f), -2);
}

TEST_F(PlayUpdateTest, MetersDecayOverTheRecordsInUse) {
  PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
  ParticipantRecord& r = play_state().records[0];
  // A count of 0 or below decays nothing. 9 is more than the four local records, and record 0 must
  // still decay exactly once.
  for (int32_t count : {0, -3, 1, 9}) {
    // Filled again for each count, or the decay of one pass would carry over into the next.
    r.meter_a = r.meter_b = 1.0f;
    play_state().records_in_play = count;
    play_update_step(s, step_length);
    const float expected = count > 0 ? pc::kMeterDecay : 1.0f;
    EXPECT_FLOAT_EQ(r.meter_a, expected) << count;
    EXPECT_FLOAT_EQ(r.meter_b, expected) << count;
  }
  close_play(s);
}

TEST_F(PlayUpdateTest, TheRoundEndsWhenTheTimeIsUpWithItsSoundsAndEndSequence) {
  const struct {
    int32_t table;
    int64_t score;
    uint32_t sound;
    bool won;
  } rows[] = {{0, 0, 3, false}, {0, 5000, 2, true}, {2, 0, 1, false}};
  // In table 0 the score decides: 0 fails with sound 3 and 5000 wins with sound 2. Table 2 has its
  // own sound, 1, and does not count as won even though it is no plain failure sound.
  for (const auto& r : rows) {
    reset_globals();
    selected_table = r.table;
    PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
    s->continue_price = 0;  // no continue offer holds the failed round
    play_state().records[0].score = r.score;
    int destroyed = 0;
    // The state word decides who survives the end sequence: the object with 1 stays, those with 0
    // and 2 are destroyed.
    auto* kept = new CountingObject(&destroyed, 1);
    new CountingObject(&destroyed, 0);
    new CountingObject(&destroyed, 2);
    front.take();
    script_game_vars.game_mode = 2;
    script_game_vars.time_allowance = 1.0f;
    script_game_vars.play_time = 0.5f;
    // Half a second of the allowance is left, so this step must not end the round.
    round_end_step(s, step_length);
    EXPECT_EQ(script_game_vars.round_over, 0);
    script_game_vars.play_time = 1.0f;  // equality ends the round
    clear_sounds();
    round_end_step(s, step_length);
    EXPECT_EQ(script_game_vars.round_over, 1);
    EXPECT_EQ(script_game_vars.first_spawn_sound_off, 1);
    EXPECT_EQ(script_game_vars.end_sounds_played, 1);
    // The order counts: the sound of the result comes first, the round end sound after it.
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{r.sound, pc::kSoundRoundEnd})) << r.table << " " << r.score;
    EXPECT_EQ(front.take(), Strings{"end_screen"});
    EXPECT_EQ(play_phase_block().end_countdown.load(), 0.0f);  // no end sequence asked for
    // The sounds play once; the end sequence starts the countdown.
    clear_sounds();
    // The round is already over here. The request is what lets the second step start the
    // countdown, and the empty sound list shows that the sounds are not played again.
    script_game_vars.end_sequence_requested = 1;
    round_end_step(s, step_length);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(play_phase_block().end_countdown.load(), pc::kEndDelayPlain);
    EXPECT_EQ(play_phase_block().end_reason.load(), 2);
    EXPECT_EQ(destroyed, 2);
    // First and last both name the kept object, so the two destroyed ones were properly unlinked
    // from the list.
    EXPECT_EQ(play_owned_objects.first, kept);
    EXPECT_EQ(play_owned_objects.last, kept);
    EXPECT_EQ(render_play_calls().end_effects, r.won ? 1u : 0u);
    // Once ending, the step leaves the round end alone.
    EXPECT_TRUE(play_is_ending());
    close_play(s);
    // The object that outlived the end sequence goes with the play itself.
    EXPECT_EQ(destroyed, 3);
  }
}

TEST_F(PlayUpdateTest, AFailedDirectStartPausesAtTheRoundEnd) {
  // Set before the play is opened. With this flag a failed round stops in the paused phase and
  // raises an event, and round_over stays 0, so the round can still be taken up again.
  game_object_get()->direct_start = 1;
  PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
  script_game_vars.game_mode = 2;
  script_game_vars.time_allowance = 1.0f;
  script_game_vars.play_time = 2.0f;
  front.take();
  round_end_step(s, step_length);
  EXPECT_EQ(phase(), kPhasePaused);
  EXPECT_EQ(front.take(), Strings{"event 63"});
  EXPECT_EQ(script_game_vars.round_over, 0);
  // With the end screen suppressed it goes on, without the screen.
  set_phase(kPhaseRunning);
  script_game_vars.end_ui_suppressed = 1;
  round_end_step(s, step_length);
  EXPECT_EQ(script_game_vars.round_over, 1);
  EXPECT_TRUE(front.take().empty());
  close_play(s);
}

// The teardown over the end reason, the flow, the local slot and a pending
// front end.
TEST_F(PlayUpdateTest, TeardownDispatchesTheResultsOnceAndQueuesTheFollowUp) {
  // Reason 2 with a local player is the path that works out results, and the flow then picks the
  // routine. Flow 5 has none and queues its own kind of request. Flows 0 and 9 fall to the
  // default. A local slot of -1 or another reason skips the results.
  const struct {
    int32_t reason;
    uint32_t flow;
    int32_t local;
    bool pending;
    const char* results;  // which routine ran, or ""
    uint32_t queued;      // the kind queued, 0 none
  } rows[] = {
      {2, 1, 0, false, "default", kStateFrontEnd}, {2, 2, 0, false, "flow2", kStateFrontEnd},
      {2, 3, 0, false, "flow3", kStateFrontEnd},   {2, 4, 0, false, "match", kStateFrontEnd},
      {2, 5, 0, false, "", kStateFlowReturn},      {2, 6, 0, false, "flow6", kStateFrontEnd},
      {2, 0, 0, false, "default", kStateFrontEnd}, {2, 9, 0, false, "default", kStateFrontEnd},
      {2, 1, -1, false, "", kStateFrontEnd},       {1, 1, 0, false, "", kStateFrontEnd},
      {6, 1, 0, false, "", kStateReason},          {6, 1, 0, true, "", 0},
      {5, 4, 0, false, "", kStateFrontEnd},        {3, 0, 0, false, "", kStateFrontEnd},
  };
  for (const auto& r : rows) {
    reset_globals();
    // Requests left by the previous row would count as pending and could keep this row's own
    // request from being queued.
    manager.pending.clear();
    flow_id = r.flow;
    PlaySessionObject* s = open_play(int32_t(tools::kCoreItemA));
    play_phase_block().end_reason = r.reason;
    // The 7.5 here and the table 5 below are markers: if the kept results carry them or not tells
    // which routine filled them in.
    s->flow2_value = 7.5f;
    selected_table = 5;
    play_phase_block().primary_user_slot = r.local;
    // With a request already waiting, the reason 6 row must not add a second one.
    if (r.pending) manager.pending.push_back(std::make_unique<FrontEndStateRequest>());
    services.take();
    clear_sounds();
    records.dirty[0] = 1;
    // Spoils the checksum, so that it can only be valid afterwards if the teardown wrote the
    // record out again.
    records.records[0].set_u32(rec::checksum, 0);
    EXPECT_EQ(play_session_teardown(s), 1);
    // Which routine ran, told by the kept results: flow 6 plays table 1,
    // flow 2 keeps the session's value, the default flow earns points; a
    // match keeps no single play's results.
    const PlayResults* kept = last_play_results_get();
    // The order of the tests matters, as each one rules out a routine: table kind 1 is flow 6, the
    // value 7.5 is flow 2, any points mean the default, and flow 3 is what remains. A match leaves
    // no results to look at, so its name is worked out from the row itself.
    const std::string ran = !kept                      ? (r.flow == 4 && r.reason == 2 && r.local != -1 ? "match" : "")
                            : kept->table_kind == 1    ? "flow6"
                            : kept->flow2_value == 7.5f ? "flow2"
                            : kept->points != 0        ? "default"
                                                       : "flow3";
    const std::string where = std::to_string(r.reason) + "/" + std::to_string(r.flow) + "/" + std::to_string(r.local);
    EXPECT_EQ(ran, r.results) << where;
    // The record is flushed on the results path only.
    const bool results_path = r.reason == 2 && r.local != -1;
    EXPECT_EQ(profile_checksum_valid(records.records[0]) != 0, results_path) << where;
    Strings expected;
    if (r.flow != 4) expected.push_back("after_play " + std::to_string(r.local));
    expected.push_back("mode 0");
    Strings calls = services.take();
    // The friends calls and the session end are left out of the comparison, so the rows can list
    // just the calls that depend on the flow.
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& c) { return c.rfind("friends", 0) == 0 || c == "session_end"; }),
                calls.end());
    EXPECT_EQ(calls, expected) << where;
    // With a request pending from the start, only a second one counts as queued, hence the size
    // above 1.
    const uint32_t queued = r.pending ? (manager.pending.size() > 1 ? manager.pending.back()->kind() : 0)
                                      : (manager.pending.empty() ? 0 : manager.pending.back()->kind());
    EXPECT_EQ(queued, r.queued) << where;
    if (r.reason == 6 && !r.pending) {
      EXPECT_EQ(flow_reason, 11u);
    }
    EXPECT_EQ(phase(), kPhaseIdle);
    // The reason is back to 0, so the next play does not begin with the end of this one.
    EXPECT_EQ(play_phase_block().end_reason.load(), 0);
    EXPECT_EQ(sounds().back(), pc::kSoundPlayClosed);
    // The session object still exists here, so its pointers to the context and the field must be
    // null and not left pointing at what the teardown freed.
    EXPECT_EQ(s->script_context, nullptr);
    EXPECT_EQ(s->play_field, nullptr);
    EXPECT_EQ(play_field_shape.get(), nullptr);
    EXPECT_EQ(render_play_calls().play_ends, 1u);
    EXPECT_EQ(render_play_calls().pass_resets, 1u);
    play_session_delete(s, 1);
    service_registry_set(play_rules_slot, nullptr);
    // The kept results outlive the session. Without this a row that keeps none would find those of
    // the row before and report the wrong routine.
    last_play_results_free();
  }
  manager.pending.clear();
}

TEST_F(PlayUpdateTest, ATeardownWithoutAScriptContextStillEmptiesItsSlot) {
  // This session was never started, so it has no script context for the teardown to close.
  PlaySessionObject s;
  int sentinel = 0;
  // Any address that is not null will do. The slot must be emptied even though its pointer does
  // not belong to this session.
  service_registry_set(game_service_slot, &sentinel);
  // An online game's shared start does not outlive it.
  script_game_vars.shared_start_time = 12.5f;
  play_session_teardown(&s);
  EXPECT_EQ(service_registry_get(game_service_slot), nullptr);
  EXPECT_EQ(script_game_vars.shared_start_time, 0.0f);
  // Drops what the teardown may have queued, so the next test starts with an empty list.
  manager.pending.clear();
}

}  // namespace
}  // namespace vantor

// The award queries and the session's results routine, the play controls
// and small play services, and every path of the session's input handler.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>

#include "data/records/progress_tables.h"
#include "entities/participants/participant.h"
#include "game/flow/frame.h"
#include "game/play/play_constants.h"
#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace pc = play_constants;
using testing::SessionFixture;
using testing::Strings;

// Checks how a play session turns scores, timers, option choices and input events into awards,
// results and phase changes. Most tests are tables: a row sets the session object, the local
// record and global state, makes one call and compares what came out. The input handler tests go
// through front.route instead, with a session made for each test and a fixed step length. Much of
// the state is global and outlives a row or a test, so rows reset what they read, and links to
// stack objects are taken back before those objects die.
const Vec4 kOrigin{0.0f, 0.0f, 0.0f, 1.0f};

class PlayControlsTest : public SessionFixture {
 protected:
  // Index -1 selects the record that the award, results and pause code under test reads, so
  // writing through this reference is how a test feeds them. The pointer is dereferenced
  // unchecked, so the fixture must have set up a record first.
  ParticipantRecord& local() { return *play_record_get(play_state(), -1); }
};

TEST_F(PlayControlsTest, AwardQueriesCompareTheScoreWithTheThresholds) {
  PlaySessionObject s;
  s.threshold_low = 250000;
  s.threshold_middle = 500000;
  s.threshold_top = 1000000;
  const struct {
    int64_t score;
    int32_t next;
    uint8_t low, middle, top;
  } rows[] = {
      {499999, 1, 1, 0, 0}, {2000000, 2, 1, 1, 1}, {-5, 0, 0, 0, 0}, {250000, 1, 1, 0, 0}, {0, 0, 0, 0, 0},
  };
  // Reaching a threshold includes equality: 250000 sets the low award and moves the next index to
  // 1. The index stops at 2, so 2000000, beyond all three thresholds, still gives 2, and a
  // negative score reaches nothing.
  for (const auto& r : rows) {
    local().score = r.score;
    EXPECT_EQ(award_next_index(&s), r.next) << r.score;
    EXPECT_EQ(award_low_reached(&s), r.low) << r.score;
    EXPECT_EQ(award_middle_reached(&s), r.middle) << r.score;
    EXPECT_EQ(award_top_reached(&s), r.top) << r.score;
  }
  // Thresholds are unsigned: the top one of 0xFFFFFFFF is not reached by a
  // score of -1.
  s.threshold_top = 0xFFFFFFFFu;
  local().score = -1;
  EXPECT_EQ(award_top_reached(&s), 0);
}

TEST_F(PlayControlsTest, TheResultsRoutineFillsFromTheSessionAndTheParticipant) {
  PlaySessionObject s;
  s.data_id = 12;
  s.entry_id = 3;
  selected_table = 2;
  ParticipantRecord& p = local();
  p.score = 777;
  p.pause_count = 2;
  p.tag_value = 9;
  p.spawn_kind_value = 2;
  p.aux_score = 55;
  p.aux_flag = 1;
  p.marker_b = 4;
  p.ratio_numerator = 3;
  p.mode5_count = 4;
  p.rate_value = 0.25f;
  play_flags_group3[0] = 1;
  // A session without a script context has no session time.
  PlayResults r;
  // The tiers reached are inputs that the caller sets before the fill; the fill compares them with
  // the stored progress to work out the new_ fields.
  r.tier_low = 1;
  r.tier_top = 1;
  // The stored tier goes into table 2, entry 3, the same pair that selected_table and entry_id
  // name. With any other pair the fill would look at a different entry and the tiers would count
  // as new.
  progress_flags_set_tier1(progress_entry_get(records.records[0], 2, 3).data() + pent::flags);
  play_results_fill(&s, &r);
  EXPECT_EQ(r.data_id, 12);
  EXPECT_EQ(r.entry_id, 3);
  EXPECT_EQ(r.table_kind, 2);
  EXPECT_EQ(r.final_score, 777);
  EXPECT_EQ(r.pause_count, 2);
  EXPECT_EQ(r.context_value, 0.0f);
  EXPECT_EQ(r.time_value, 0.0f);
  EXPECT_EQ(r.tag_value, 9);
  EXPECT_EQ(r.tag_value_copy, 9);
  EXPECT_EQ(r.aux_count_above_one, 1);
  EXPECT_EQ(r.any_marker, 1);
  EXPECT_EQ(r.aux_flag_copy, 1);
  EXPECT_EQ(r.denominator_positive, 1);
  EXPECT_EQ(r.score_a, 55);
  EXPECT_EQ(r.score_b, 0);
  // The ratio is ratio_numerator over mode5_count, here 3 / 4 = 0.75. The second fill sets the
  // count to 0 and expects a ratio of 0 rather than a division by zero.
  EXPECT_EQ(r.ratio, 0.75f);
  EXPECT_EQ(r.rate_value, 0.25f);
  EXPECT_EQ(r.global_flag_copy, 1);
  EXPECT_EQ(r.passed, 0);
  // The top tier is in the record already (its nested tiers with it).
  EXPECT_EQ(r.new_top, 0);
  EXPECT_EQ(r.new_low, 0);
  EXPECT_EQ(r.new_pass, 0);

  // No count: no ratio, the title's rate; a time override wins.
  p.mode5_count = 0;
  p.time_override_set = 1;
  p.time_override = 4.5f;
  // A fresh result has no tier set, so nothing can be new this time, whatever the record holds.
  PlayResults clear;
  play_results_fill(&s, &clear);
  EXPECT_EQ(clear.ratio, 0.0f);
  EXPECT_EQ(clear.rate_value, pc::kRateValueDefault);
  EXPECT_EQ(clear.denominator_positive, 0);
  EXPECT_EQ(clear.time_value, 4.5f);
  EXPECT_EQ(clear.new_low + clear.new_middle + clear.new_top + clear.new_pass, 0);
  play_flags_group3[0] = 0;
}

TEST_F(PlayControlsTest, ScoresOfSessionMembersCompareByTheirRecords) {
  ParticipantRecord a, b;
  a.score = 5;
  b.score = 5;
  // The comparison is strict: with 5 against 5 neither participant is greater, whichever way round
  // they are passed.
  EXPECT_EQ(participant_score_greater(&a, &b), 0);
  EXPECT_EQ(participant_score_greater(&b, &a), 0);
  a.score = 6;
  EXPECT_EQ(participant_score_greater(&a, &b), 1);
  ParticipantRecord copy;
  participant_record_assign(&copy, &a);
  EXPECT_EQ(copy.score, 6);
}

// Codes 1 and 3 pause, 4 resumes, 2 is accepted without changing the phase, and 0 and 5 are
// refused. A pause is counted only when the phase really changes, so code 1 on a paused play
// returns 1 but leaves the count at 0.
TEST_F(PlayControlsTest, PlayControlActionsPauseAndResumeByTheirCodes) {
  const struct {
    int32_t code;
    int32_t from;
    uint8_t result;
    int32_t after;
    int32_t pauses;
  } rows[] = {
      {1, kPhaseRunning, 1, kPhasePaused, 1}, {3, kPhaseRunning, 1, kPhasePaused, 1},
      {1, kPhasePaused, 1, kPhasePaused, 0},  {4, kPhasePaused, 1, kPhaseRunning, 0},
      {4, kPhaseRunning, 1, kPhaseRunning, 0}, {2, kPhaseRunning, 1, kPhaseRunning, 0},
      {0, kPhaseRunning, 0, kPhaseRunning, 0}, {5, kPhasePaused, 0, kPhasePaused, 0},
  };
  for (const auto& r : rows) {
    set_phase(r.from);
    local().pause_count = 0;
    // Drops the calls logged by the row before, so an overlay call found below belongs to this
    // action.
    front.take();
    EXPECT_EQ(play_control_action(r.code), r.result) << r.code;
    EXPECT_EQ(phase(), r.after) << r.code << " from " << r.from;
    EXPECT_EQ(local().pause_count, r.pauses) << r.code;
    const Strings calls = front.take();
    const bool overlay = std::find(calls.begin(), calls.end(), "overlay 1") != calls.end();
    EXPECT_EQ(overlay, r.code == 4 && r.from == kPhasePaused) << r.code;
  }
}

TEST_F(PlayControlsTest, ABonusEventGivesByTheModeAndDoublesTheBonusValue) {
  const struct {
    int32_t mode;
    int32_t lives;
    float play_time;
  } rows[] = {
      {0, 3 + tools::kSampleBonusLives, 10.0f},
      {2, 3, 10.0f - tools::kSampleBonusTime},
      {4, 4, 10.0f - tools::kSampleBonusTime},  // one life whatever the block says
      {5, 3, 10.0f},
  };
  // The bonus value doubles from 3 to 6 in each row, even in mode 5, where neither lives nor time
  // change. Time is given by lowering play_time, unlike a continue, which raises time_allowance.
  for (const auto& r : rows) {
    PlaySessionObject s;
    s.bonus_value = 3;
    script_game_vars.game_mode = r.mode;
    script_game_vars.play_time = 10.0f;
    local().lives() = 3;
    bonus_event(&s);  // no participant on entry 0: no flash, no fault
    EXPECT_EQ(local().lives(), r.lives) << r.mode;
    EXPECT_EQ(script_game_vars.play_time, r.play_time) << r.mode;
    EXPECT_EQ(s.bonus_value, 6) << r.mode;
  }
  Participant player(&kOrigin, "player");
  play_state().entries[0].participant_link = &player;
  PlaySessionObject s;
  bonus_event(&s);
  EXPECT_GT(player.bonus_flash, 0.0f);
  // The player lives on this test's stack, so the link must go before it is destroyed or the play
  // state would keep a dangling pointer.
  play_state().entries[0].participant_link = nullptr;
}

TEST_F(PlayControlsTest, TheDelayedSpawnCountsDownOnceAndFiresBelowZero) {
  const float saved = step_length;
  // A quarter is exact in binary, so 0.5 less two steps is exactly 0.0 and the boundary row does
  // not depend on rounding.
  step_length = 0.25f;
  const struct {
    float timer;
    uint8_t pending;
    int steps;
    uint8_t pending_after;
    float timer_after;
  } rows[] = {
      {0.6f, 1, 3, 0, 0.6f - 0.75f}, {0.5f, 1, 2, 1, 0.0f},  // lands on 0.0: never fires
      {0.0f, 1, 5, 1, 0.0f},         {-1.0f, 1, 5, 1, -1.0f}, {0.6f, 0, 5, 0, 0.6f},
  };
  // The first row goes 0.6, 0.35, 0.1, -0.15 and fires on the third step, clearing pending. A
  // timer that starts at or below zero is not counted down at all, and one that is not pending
  // keeps its value.
  for (const auto& r : rows) {
    PlaySessionObject s;
    s.delayed_spawn_pending = r.pending;
    s.delayed_spawn_timer = r.timer;
    for (int i = 0; i < r.steps; ++i) delayed_spawn_step(&s);
    EXPECT_EQ(s.delayed_spawn_pending, r.pending_after) << r.timer;
    EXPECT_FLOAT_EQ(s.delayed_spawn_timer, r.timer_after) << r.timer;
  }
  step_length = saved;
}

TEST_F(PlayControlsTest, TheCountdownHoldNeedsASessionAndTheSharedStartTheSessionClock) {
  play_phase_block().end_countdown = 2.0f;
  end_countdown_hold_set();
  EXPECT_EQ(end_countdown_hold, 0);
  EXPECT_EQ(play_phase_block().end_countdown.load(), 2.0f);
  PlaySessionObject s;
  // Without a registered session the call above changed neither the hold nor the 2.0 countdown;
  // registering one is what lets the same call set the hold and zero the countdown.
  service_registry_set(play_rules_slot, &s);
  end_countdown_hold_set();
  EXPECT_EQ(end_countdown_hold, 1);
  EXPECT_EQ(play_phase_block().end_countdown.load(), 0.0f);
  service_registry_set(play_rules_slot, nullptr);

  // Only the address is used, to give the services a session object that is not null.
  int session = 0;
  const struct {
    void* object;
    uint8_t enough;
    float start, clock;
    bool reached;
    bool broadcast;
  } rows[] = {
      {nullptr, 1, 1.0f, 5.0f, false, false},   {&session, 0, 1.0f, 5.0f, false, false},
      {&session, 1, 1.0f, 5.0f, true, false},   {&session, 1, 6.0f, 5.0f, false, false},
      {&session, 1, 0.0f, 5.0f, false, true},   {&session, 1, std::numeric_limits<float>::quiet_NaN(), 5.0f, false, false},
  };
  // A start of 0 counts as not yet set and causes a broadcast instead of a comparison. Otherwise
  // the clock must have got to the start: 5 against 1 has, 5 against 6 has not. NaN compares false
  // with everything, so it neither reaches nor broadcasts.
  for (const auto& r : rows) {
    services.session_object = r.object;
    services.enough_members = r.enough;
    services.flag_bit11 = 1;
    services.clock = r.clock;
    script_game_vars.shared_start_time = r.start;
    services.take();
    EXPECT_EQ(shared_start_reached(), r.reached) << r.start;
    EXPECT_EQ(services.take(), r.broadcast ? Strings{"time_broadcast"} : Strings{}) << r.start;
  }
  services.session_object = nullptr;
}

TEST_F(PlayControlsTest, AnOptionChoiceAppliesToTheLocalParticipant) {
  EXPECT_EQ(play_option_apply(1), 0);  // no participant on entry 0
  Participant player(&kOrigin, "player");
  play_state().entries[0].participant_link = &player;
  const struct {
    int32_t choice;
    uint8_t result;
    int32_t script_choice;
    int32_t applied;
  } rows[] = {
      {-1, 0, 9, 9}, {0, 1, 9, -1}, {1, 1, 1, 1}, {2, 1, 2, 2}, {3, 1, 3, 3}, {4, 1, 5, 5}, {5, 1, 9, 9}, {7, 0, 9, 9},
  };
  // Both values start at 9 so that an untouched one shows. Choice 0 gives the participant -1 but
  // leaves the script's 9, choice 4 is stored as 5, and choice 5 succeeds with a sound alone.
  // Choices -1 and 7 are refused.
  for (const auto& r : rows) {
    script_game_vars.script_choice = 9;
    player.choice = 9;
    clear_sounds();
    EXPECT_EQ(play_option_apply(r.choice), r.result) << r.choice;
    EXPECT_EQ(script_game_vars.script_choice, r.script_choice) << r.choice;
    EXPECT_EQ(player.choice, r.applied) << r.choice;
    EXPECT_EQ(sounds(), r.choice == 5 ? std::vector<uint32_t>{120} : std::vector<uint32_t>{}) << r.choice;
  }
  play_state().entries[0].participant_link = nullptr;
}

TEST_F(PlayControlsTest, TheScriptContextIsIdleWithoutOneOrWhileItsCameraRests) {
  EXPECT_EQ(script_context_idle(), 1);
  ScriptContext context;
  script_context_init(&context);
  ScriptCamera camera;
  context.camera = &camera;
  service_registry_set(game_service_slot, &context);
  camera.active = 0;
  EXPECT_EQ(script_context_idle(), 1);
  camera.active = 1;
  EXPECT_EQ(script_context_idle(), 0);
  // The context and camera are locals, so the camera pointer and the registry entry are cleared
  // before they go out of scope.
  context.camera = nullptr;
  service_registry_set(game_service_slot, nullptr);
}

// Gives each input test a heap session in running play and a step of 0.5. The session is made
// after the base set-up and deleted before the base tear-down, and the global step length is put
// back for later tests.
class InputHandlerTest : public PlayControlsTest {
 protected:
  void SetUp() override {
    PlayControlsTest::SetUp();
    session = new PlaySessionObject;
    set_phase(kPhaseRunning);
    step_saved = step_length;
    step_length = 0.5f;
  }
  void TearDown() override {
    step_length = step_saved;
    play_session_delete(session, 1);
    PlayControlsTest::TearDown();
  }
  PlaySessionObject* session = nullptr;
  float step_saved = 0.0f;
};

TEST_F(InputHandlerTest, TheEndCountdownRunsDownAndAFlaggedEventCutsItShort) {
  const struct {
    float countdown;
    uint32_t flags;
    uint8_t hold;
    int32_t phase_after;
    float countdown_after;
  } rows[] = {
      {2.0f, 0, 0, kPhaseRunning, 1.5f}, {2.0f, 1, 0, kPhaseEnded, 0.0f}, {2.0f, 2, 0, kPhaseEnded, 0.0f},
      {0.5f, 0, 0, kPhaseEnded, 0.0f},   {0.2f, 0, 0, kPhaseEnded, 0.0f},
      // Held: zeroed, and the event goes on to the pause.
      {2.0f, 1, 1, kPhasePaused, 0.0f},
  };
  // With a step of 0.5, 2.0 falls to 1.5, 0.5 lands on 0 and ends the play, and 0.2 is clamped to
  // 0 rather than left at -0.3. Event flags 1 and 2 both end it at once unless the hold is set.
  for (const auto& r : rows) {
    set_phase(kPhaseRunning);
    // Rows that end the play leave this at 1, so it is cleared for the check below to mean
    // anything.
    current.leaving = 0;
    play_phase_block().end_countdown = r.countdown;
    play_phase_block().end_reason = 2;
    end_countdown_hold = r.hold;
    local().pause_count = 0;
    EXPECT_EQ(front.route(r.flags), 1);
    EXPECT_EQ(phase(), r.phase_after) << r.countdown << " " << r.flags;
    EXPECT_FLOAT_EQ(play_phase_block().end_countdown.load(), r.countdown_after) << r.countdown << " " << r.flags;
    if (r.phase_after == kPhaseEnded) {
      EXPECT_EQ(play_phase_block().end_reason.load(), 2);
      EXPECT_EQ(current.leaving, 1);
    }
  }
  end_countdown_hold = 0;
}

TEST_F(InputHandlerTest, ASuspendedPlayOnlyDisarmsTheHoldGesture) {
  set_phase(kPhasePaused);
  session->enter_flag = 1;
  local().pause_count = 0;
  EXPECT_EQ(front.route(1), 1);
  EXPECT_EQ(session->enter_flag, 0);
  EXPECT_EQ(local().pause_count, 0);
  EXPECT_TRUE(sounds().empty());
  // A countdown in shared play is honoured even though play is suspended.
  ParticipantRecord peer;
  // A second participant record is what makes the play shared here. It is a local, so the map is
  // cleared at the end of the test.
  play_state().participants[1] = &peer;
  play_phase_block().end_countdown = 2.0f;
  front.route(0);
  EXPECT_FLOAT_EQ(play_phase_block().end_countdown.load(), 1.5f);
  play_state().participants.clear();
}

TEST_F(InputHandlerTest, WithoutTheHoldOptionAPauseEventPausesAndAResumePlaysOn) {
  // As built: the pause handling runs twice for one event; the phase pause
  // acts once, so a resume returns to running play.
  EXPECT_EQ(front.route(1), 1);
  EXPECT_EQ(phase(), kPhasePaused);
  EXPECT_EQ(local().pause_count, 2);
  EXPECT_EQ(sounds(), (std::vector<uint32_t>{pc::kSoundPause}));
  EXPECT_EQ(session_control_flag_get(), 1);
  EXPECT_EQ(front.take(), (Strings{"handler", "pause_open"}));
  play_phase_resume();
  EXPECT_EQ(phase(), kPhaseRunning);
  // Any other event leaves the play running.
  clear_sounds();
  // Flag 2 can cut an end countdown short, but with none running it does not pause, so the count
  // stays at the 2 left by the first event.
  front.route(2, 1, 0.5f);
  EXPECT_EQ(phase(), kPhaseRunning);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(local().pause_count, 2);
}

TEST_F(InputHandlerTest, HoldToLeaveArmsAddsUpTheHoldAndLeavesOnRelease) {
  game_object_get()->flag_bytes[pc::kHoldToLeaveFlagByte] = 1;
  Participant player(&kOrigin, "player");
  play_state().entries[0].participant_link = &player;
  session->enter_scale = 1.0f;
  front.route(0, 1, 0.0f);  // arms
  EXPECT_EQ(session->enter_flag, 1);
  EXPECT_EQ(session->enter_scale, 1.0f);
  // enter_scale holds the time still to be held: 1.0 - 0.6 - 0.3 = 0.1, the releasing call being
  // counted too. An early release does not start it over, so another 0.2 uses it up.
  front.route(0, 1, 0.6f);
  front.route(0, 0, 0.3f);  // released before the hold time is used up: stays
  EXPECT_NEAR(session->enter_scale, 0.1f, 1e-6f);
  EXPECT_EQ(phase(), kPhaseRunning);
  front.route(0, 1, 0.2f);
  // Using up the hold does nothing by itself; the play is handed back only by the release that
  // follows.
  EXPECT_EQ(local().pause_count, 0);
  front.route(0, 0, 0.0f);  // released with the hold used up: play is handed back
  EXPECT_EQ(phase(), kPhaseHeld);
  EXPECT_EQ(front.calls.back(), "event 57");
  EXPECT_EQ(local().pause_count, 1);

  // A participant that blocks, or none on entry 0: the hold never adds up.
  for (bool blocker : {true, false}) {
    set_phase(kPhaseRunning);
    session->enter_flag = 0;
    session->enter_scale = 1.0f;
    player.leave_block = blocker ? 1 : 0;
    play_state().entries[0].participant_link = blocker ? &player : nullptr;
    // Three held calls of 0.5 would be more than enough to use up 1.0, so an unchanged scale shows
    // that the time was never taken off.
    for (int i = 0; i < 3; ++i) front.route(0, 1, 0.5f);
    front.route(0, 0, 0.5f);
    EXPECT_EQ(session->enter_scale, 1.0f) << blocker;
    EXPECT_EQ(phase(), kPhaseRunning) << blocker;
  }
  player.leave_block = 0;
  play_state().entries[0].participant_link = nullptr;
}

}  // namespace
}  // namespace vantor

// The walks behind the scripts' team and counter values: record 0's team
// score, its team-mates and opponents, and the counter totals with and
// without a single-record play.
#include "game/services/script_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/shared/object_flags.h"
#include "core/shared/shared_object.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant.h"
#include "core/objects/element_registry.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_services_absent.h"
#include "entities/scripted/scripted_entity.h"
#include "game/play/play_state.h"
#include "script/constants.h"

namespace vantor {
namespace {

class ScriptServicesGame : public ::testing::Test {
 protected:
  void SetUp() override { play_state_reset(play_state()); }
  void TearDown() override {
    play_state().participants.clear();
    play_state_reset(play_state());
  }
  // Networked records by key; record 0 is the first local record.
  ParticipantRecord& add(uint32_t key, int32_t team, int64_t score) {
    ParticipantRecord& r = extra[key];
    r.team = team;
    r.score = score;
    play_state().participants[key] = &r;
    return r;
  }
  ParticipantRecord extra[8];
  ScriptGameServices& g = game_script_services();
};

TEST_F(ScriptServicesGame, TheTeamScoreAndCountsFollowRecordZerosTeam) {
  add(1, 0, 10);
  add(2, 0, 20);
  add(3, 1, 5);
  add(4, 2, 100);  // a team of neither side adds nothing
  ParticipantRecord& own = *play_record_get(play_state(), -1);
  const struct {
    int32_t team;
    int64_t score;
    int32_t mates, opponents;
  } cases[] = {{0, 30, 2, 2}, {1, 5, 1, 3}, {2, 5, 1, 3}};
  for (const auto& c : cases) {
    own.team = c.team;
    EXPECT_EQ(g.own_team_score(), c.score) << c.team;
    EXPECT_EQ(g.team_mate_count(), c.mates) << c.team;
    EXPECT_EQ(g.opponent_count(), c.opponents) << c.team;
  }
  play_state().participants.clear();
  EXPECT_EQ(g.own_team_score(), 0);
  EXPECT_EQ(g.team_mate_count(), 0);
}

TEST_F(ScriptServicesGame, ASingleRecordPlayCountsTheFirstCounterOnlyForMembersStillThere) {
  ParticipantRecord& own = *play_record_get(play_state(), -1);
  own.counter_1() = 100;
  own.counter_2() = 1;
  EXPECT_EQ(g.counter_total(false), 101);  // outside single-record play: record 0 only
  ParticipantRecord& r = add(1, 0, 0);
  r.counter_1() = 4;
  r.counter_2() = 3;
  ASSERT_TRUE(play_single_record_test(play_state()));
  EXPECT_EQ(g.counter_total(false), 3);  // no member
  SharedObject member;
  uint8_t departed = 0;
  member.departed = &departed;
  r.owner = &member;
  EXPECT_EQ(g.counter_total(false), 7);
  departed = 1;
  EXPECT_EQ(g.counter_total(false), 3);
  r.owner = nullptr;
}

Participant* participant(int32_t index, Vec4 at) {
  const ParticipantSpawnRecord spawn{at};
  ParticipantInit init;
  init.spawn = &spawn;
  init.data_name = "";
  init.player_index = index;
  // Messages find a participant by its name: each gets a number of its own.
  static int32_t number = 0;
  init.name_number = ++number;
  auto* p = new Participant(init);
  object_set_local(&p->shared, true);
  return p;
}

TEST_F(ScriptServicesGame, PresetsReachTheLiveParticipantsWithTheIdAndThePositionTheLastOne) {
  Participant* a = participant(0, Vec4{1, 0, 0, 1});
  Participant* b = participant(1, Vec4{2, 0, 0, 1});
  Participant* c = participant(1, Vec4{3, 0, 0, 1});
  c->flags |= kObjectQueued;
  const float t = participant_constants::kScriptPresetTime;
  g.participants_preset(1, 9, 1);
  EXPECT_EQ(a->timers.slots[9], 0.0f);
  EXPECT_EQ(b->timers.slots[9], t);
  EXPECT_EQ(c->timers.slots[9], 0.0f);  // queued: kept even when named
  g.participants_preset(-1, 13, -1);
  EXPECT_EQ(a->timers.slots[13], t);
  EXPECT_EQ(b->timers.slots[13], t);
  EXPECT_EQ(c->timers.slots[13], 0.0f);
  g.participants_preset(-1, 14, -1);  // outside the table: nothing
  Vec4 at{};
  ASSERT_TRUE(g.participant_position(1, &at));
  EXPECT_EQ(at.x, 3.0f);  // the later one, queued or not
  EXPECT_FALSE(g.participant_position(5, &at));
  g.participants_script_flag(1);
  EXPECT_EQ(b->script_flag, 1);
  EXPECT_EQ(c->script_flag, 0);
  object_set_local(&b->shared, false);
  g.participants_fill();
  EXPECT_EQ(a->unit_value, 1.0f);
  EXPECT_EQ(b->unit_value, 0.0f);  // not flagged
  const Vec4 point{5, 6, 7, 0};
  g.participants_point_set(&point);
  EXPECT_EQ(a->script_target.y, 6.0f);
  EXPECT_EQ(a->script_driven, 1);
  EXPECT_EQ(c->script_driven, 0);
  delete a;
  delete b;
  delete c;
}

TEST(ScriptedAnchor, TheLocalSlotPicksTheAnchorOnlyWhileASessionIsAttached) {
  SessionManager manager;
  // Never called: only whether a session is attached is read.
  auto* session = reinterpret_cast<NetworkSession*>(&manager);
  const struct {
    bool attached;
    int32_t slot;
    int32_t index;
  } cases[] = {{false, 3, 0}, {true, 0, 0}, {true, 3, 3}, {true, 6, 2}, {true, -1, -1}, {true, -5, -1}};
  for (const auto& c : cases) {
    manager.session = c.attached ? session : nullptr;
    manager.local_slot = c.slot;
    EXPECT_EQ(scripted_anchor_index(&manager), c.index) << c.attached << " " << c.slot;
  }
  manager.session = nullptr;
  EXPECT_EQ(scripted_anchor_index(nullptr), 0);
}

TEST_F(ScriptServicesGame, ValuesGoToFlaggedParticipantsWhoseRunEndedLongEnoughAgo) {
  // Deadlines from the session clock as it stands: now - 5 ended 5 s ago.
  const float now = session_clock_seconds(session_manager_get());
  ParticipantRecord& other = add(1, 1, 0);
  play_record_get(play_state(), -1)->team = 0;
  Participant* a = participant(0, Vec4{1, 0, 0, 1});
  Participant* b = participant(0, Vec4{2, 0, 0, 1});
  Participant* c = participant(0, Vec4{3, 0, 0, 1});
  Participant* d = participant(0, Vec4{4, 0, 0, 1});
  c->team_anchor = &other;
  d->team_anchor = &other;
  object_set_local(&d->shared, false);  // not flagged
  const struct {
    float a, b, c, d;
  } start = {now - 5.0f, now - 1.0f, now - 5.0f, now - 5.0f};
  auto reset = [&] {
    a->companion_deadline = start.a;
    b->companion_deadline = start.b;
    c->companion_deadline = start.c;
    d->companion_deadline = start.d;
  };
  reset();
  g.participants_send_value(2.0f);
  EXPECT_NEAR(a->companion_deadline, now + 2.0f, 0.25f);
  EXPECT_EQ(b->companion_deadline, start.b);  // ended only 1 s ago
  EXPECT_NEAR(c->companion_deadline, now + 2.0f, 0.25f);
  EXPECT_EQ(d->companion_deadline, start.d);
  const float sent = a->companion_deadline;
  g.participants_send_value(2.0f);  // a's run is on now
  EXPECT_EQ(a->companion_deadline, sent);
  reset();
  g.opponents_send_value(3.0f, 0.5f);  // only c is a flagged opponent
  EXPECT_EQ(a->companion_deadline, start.a);
  EXPECT_EQ(b->companion_deadline, start.b);
  EXPECT_NEAR(c->companion_deadline, now + 3.0f, 0.25f);
  EXPECT_EQ(d->companion_deadline, start.d);
  delete a;
  delete b;
  delete c;
  delete d;
}

// A script's messages are shown while few notices are open; past that
// (each notice is many elements of the UI, whose update list has a
// capacity) they are dropped, the plain and the counted ones alike.
TEST_F(ScriptServicesGame, AScriptsMessagesAreShownOnlyWhileFewNoticesAreOpen) {
  struct Shown : AbsentFlowServices {
    int plain = 0, counted = 0;
    void message_element_show(const char*, float, uint8_t, uint8_t) override { ++plain; }
    void message_element_show_counted(const char*, float, int32_t) override { ++counted; }
  } shown;
  struct Notice : RegisteredElement {
    bool registry_blocking() override { return true; }
    void registry_hide() override {}
  };
  flow_services_set(&shown);
  std::vector<Notice> open(script_constants::kOpenNoticesForMessages);
  for (size_t i = 0; i < open.size(); ++i) {
    g.message_element_show("shown", 1.0f, 1, 1);
    element_registry_add(&open[i]);
  }
  EXPECT_EQ(shown.plain, script_constants::kOpenNoticesForMessages);
  g.message_element_show("dropped", 1.0f, 1, 1);
  g.message_element_show_counted("dropped", 1.0f, 0);
  EXPECT_EQ(shown.plain, script_constants::kOpenNoticesForMessages);
  EXPECT_EQ(shown.counted, 0);
  element_registry_remove(&open.back());
  g.message_element_show_counted("shown", 1.0f, 0);
  EXPECT_EQ(shown.counted, 1);
  for (Notice& n : open) element_registry_remove(&n);
  flow_services_set(nullptr);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// The scripts' chain count is the scripted entities' run count: the run
// members set up since the last lone entity.
TEST(ScriptedChainCount, IsTheScriptedEntitiesRunCount) {
  const int32_t kept = run_count;
  for (const int32_t n : {0, 3}) {
    run_count = n;
    EXPECT_EQ(game_script_services().scripted_chain_count(), n);
  }
  run_count = kept;
}

}  // namespace
}  // namespace vantor

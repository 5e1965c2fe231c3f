// The round's rules over seeded play states: every game mode's round end
// (time, lives and resources, targets, objectives, the team tie with its
// overtime, the online end checks), the respawns by lives, free respawns
// and the limited rule, and the field clears' spare rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "entities/companion/companion.h"
#include "entities/entity/entity.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/listed_entities.h"
#include "game/flow/frame.h"
#include "game/play/play_update.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/factory_services.h"
#include "game/spawn/named_spawner.h"
#include "game/services/record_services.h"
#include "game/services/world_services_game.h"
#include "game/services/script_services.h"
#include "game/world/camera_framing.h"
#include "render/camera/game_camera.h"
#include "game/world/removal_queue.h"
#include "platform/bytes/byte_io.h"
#include "platform/maths/random.h"
#include "render/floating_messages/floating_messages.h"
#include "script/script_game_vars.h"
#include "tools/sample_patterns.h"
#include "../session_fixture.h"

namespace vantor {
namespace {

namespace pc = play_constants;
using testing::SessionFixture;

// Counts the destroy requests a clear hands it; the base then kills it.
// The rule is its exemption word: 1 and 2 spare it from a clear that is not
// forced, as they exempt it from credit.
class Doomed : public Entity {
 public:
  Doomed(int32_t type, uint32_t flags, uint32_t rule) : Entity(&kAt, type, nullptr) {
    this->flags |= flags;
    exemption = rule;
  }
  void on_destroy_request(const DestroyRecord* record) override {
    ++requests;
    EXPECT_EQ(record->target, this);
    EXPECT_EQ(record->source, this);
    Entity::on_destroy_request(record);
  }
  int requests = 0;
  static constexpr Vec4 kAt{1.0f, 2.0f, 3.0f, 1.0f};
};

LargeWorldObject* shot(int32_t variant) {
  const Vec4 at{0, 0, 0, 1}, still{0, 0, 0, 0}, launch{1, 0, 0, 0};
  return large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &launch, variant, 0, 1.0f);
}

class PlayRulesTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    saved_step = step_length;
    s = open_play(int32_t(tools::kCoreItemA));
    s->continue_price = 0;  // the rules alone end a failed round: no continue offer
    ASSERT_TRUE(object_list_empty(target_list()));
  }
  void TearDown() override {
    world_reset();
    play_state().participants.clear();
    close_play(s);
    step_length = saved_step;
    SessionFixture::TearDown();
  }
  // A networked play: the other member's record in the map.
  void networked(int32_t other_team) {
    other.team = other_team;
    play_state().participants[1] = &play_state().records[0];
    play_state().participants[7] = &other;
  }
  PlaySessionObject* s = nullptr;
  ParticipantRecord other;
  float saved_step = 0.0f;
};

TEST_F(PlayRulesTest, EachModeEndsTheRoundByItsOwnRule) {
  struct Case {
    const char* name;
    int32_t mode;
    int32_t lives;
    uint8_t free_respawn;
    float play_time, allowance;
    int32_t mode5_count, mode5_target;
    uint32_t best, best_target;
    uint8_t objective_done;
    int shots;
    bool over;
  };
  const Case cases[] = {
      {"mode 0 with lives left", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"mode 0 with a free respawn", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"mode 0 out of everything", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"mode 1 never by rule", 1, 0, 0, 99, 1, 0, 0, 0, 0, 0, 0, false},
      {"mode 2 before the time", 2, 0, 0, 0.5f, 1, 0, 0, 0, 0, 0, 0, false},
      {"mode 2 at the time", 2, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0, true},
      {"mode 3 never by rule", 3, 0, 0, 99, 1, 0, 0, 0, 0, 0, 0, false},
      {"mode 4 with lives and nothing done", 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"mode 4 out of lives", 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"mode 4 an objective done", 4, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, true},
      {"mode 5 short of the target, lives left", 5, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0, false},
      {"mode 5 short of the target, out of lives", 5, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, true},
      {"mode 5 target reached, no large object", 5, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, false},
      {"mode 5 target reached, a large object", 5, 1, 0, 0, 0, 2, 2, 0, 0, 0, 1, true},
      {"mode 6 short of the best", 6, 1, 0, 0, 0, 0, 0, 4, 5, 0, 0, false},
      {"mode 6 at the best", 6, 1, 0, 0, 0, 0, 0, 5, 5, 0, 0, true},
      {"mode 6 out of lives", 6, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, true},
      {"mode 7 before the time", 7, 0, 0, 0.5f, 1, 0, 0, 0, 0, 0, 0, false},
      {"mode 7 at the time", 7, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, true},
      {"mode 8 changes nothing", 8, 0, 0, 99, 1, 0, 0, 0, 0, 0, 0, false},
      {"a negative mode changes nothing", -1, 0, 0, 99, 1, 0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptGameVars& v = script_game_vars;
    v = ScriptGameVars{};
    v.game_mode = c.mode;
    v.play_time = c.play_time;
    v.time_allowance = c.allowance;
    v.mode5_target = c.mode5_target;
    v.mode6_best = c.best;
    v.mode6_target = c.best_target;
    PlayState& state = play_state();
    state.records_in_play = 1;
    state.entries_in_play = 1;
    state.records[0].lives() = c.lives;
    state.records[0].mode5_count = c.mode5_count;
    state.entries[0].free_respawn = c.free_respawn;
    s->objective_done[0] = c.objective_done;
    for (int i = 0; i < c.shots; ++i) shot(0);
    round_end_step(s, step_length);
    EXPECT_EQ(v.round_over, c.over ? 1 : 0);
    world_reset();
  }
}

// The sample's items of each game mode: each item's script gives its round
// its mode's rules, and the round then ends by that mode's rule alone.
class ModeItemsTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    for (const tools::ScriptFile& f : tools::sample_mode_script_files()) dir.write(f.path, f.text);
  }
  void TearDown() override {
    world_reset();
    step_length = saved_step;
    SessionFixture::TearDown();
  }
  float saved_step = step_length;
};

TEST_F(ModeItemsTest, EachModeItemGivesItsRoundItsModesRules) {
  struct Case {
    uint32_t key;
    int32_t mode;
    float time, overtime;
    int32_t count;
    uint32_t target;
    // What ends the round: the play time, or running out of lives (no
    // live participant), or a shot in flight.
    bool by_time, by_lives, by_shot;
  };
  const float t = tools::kSampleModeSeconds;
  const Case cases[] = {
      {tools::kSampleModeItemKey + 0, 0, 0, 0, 0, 0, false, true, false},
      {tools::kSampleModeItemKey + 1, 1, 0, 0, 0, 0, false, false, false},
      {tools::kSampleModeItemKey + 2, 2, t, 0, tools::kSampleModeTimedCount, 0, true, false, false},
      {tools::kSampleModeItemKey + 3, 3, 0, 0, 0, 0, false, false, false},
      {tools::kSampleModeItemKey + 4, 4, t, 0, 1, 0, false, true, false},
      {tools::kSampleModeItemKey + 5, 5, 0, 0, 0, 0, false, false, true},
      {tools::kSampleModeItemKey + 6, 6, 0, 0, 0, tools::kSampleModeBestTarget, false, true, false},
      {tools::kSampleModeItemKey + 7, 7, t, tools::kSampleModeOvertime, 0, 0, true, false, false},
      {tools::kSampleTeamItemKey, 7, tools::kSampleTeamSeconds, tools::kSampleTeamOvertime, 0, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    script_game_vars = ScriptGameVars{};
    // An earlier play's best count does not carry over.
    script_game_vars.mode6_best = 1000;
    PlaySessionObject* s = open_play(int32_t(c.key));
    s->continue_price = 0;
    const ScriptGameVars& v = script_game_vars;
    EXPECT_EQ(v.game_mode, c.mode);
    EXPECT_EQ(v.time_allowance, c.time);
    EXPECT_EQ(v.overtime_allowance, c.overtime);
    EXPECT_EQ(v.mode5_target, c.count);
    EXPECT_EQ(v.mode6_target, c.target);
    EXPECT_EQ(v.mode6_best, 0u);
    if (c.mode == 5) {
      EXPECT_EQ(v.shot_gate_limit, tools::kSampleModeShotLimit);
    }
    // Lives left, no shot, short of the time: the round goes on.
    PlayState& state = play_state();
    state.records_in_play = 1;
    state.entries_in_play = 1;
    state.records[0].lives() = 1;
    script_game_vars.play_time = c.time - 0.5f;
    round_end_step(s, step_length);
    EXPECT_EQ(v.round_over, 0);
    if (c.by_time) script_game_vars.play_time = c.time;
    if (c.by_lives) state.records[0].lives() = 0;
    if (c.by_shot) shot(0);
    round_end_step(s, step_length);
    EXPECT_EQ(v.round_over, c.by_time || c.by_lives || c.by_shot ? 1 : 0);
    if (!c.by_time && !c.by_lives && !c.by_shot) {
      // No rule: neither the time nor running out of everything ends it.
      state.records[0].lives() = 0;
      script_game_vars.play_time = 1000.0f;
      round_end_step(s, step_length);
      EXPECT_EQ(v.round_over, 0);
    }
    world_reset();
    play_state().participants.clear();
    close_play(s);
  }
}

TEST_F(ModeItemsTest, ThePatternsItemSpawnsFromItsPatternsAndShowsItsMessages) {
  for (const tools::SamplePattern& p : tools::sample_patterns()) {
    const std::vector<uint8_t> bytes = tools::spawn_pattern_bytes(p);
    dir.write("patterns/" + p.name + ".spat",
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // The play's scripts reach the game itself, whose factory makes the kinds.
  script_game_services_set(&game_script_services());
  entity_kinds_register();
  PlaySessionObject* s = open_play(int32_t(tools::kSamplePatternItemKey));
  EXPECT_EQ(script_game_vars.game_mode, 3);
  set_phase(kPhaseRunning);
  services.take();
  auto counted = [] {
    int32_t n = 0;
    for (ObjectListNode* node = entity_list().next; node->owner; node = node->next) ++n;
    return n;
  };
  EXPECT_EQ(counted(), 0);
  // Past the script's half second: a vee of five and a square of four.
  step_length = 1.0f / 60.0f;
  for (int i = 0; i < 40; ++i) play_update_step(s, step_length);
  EXPECT_GE(counted(), int32_t(tools::sample_patterns()[0].offsets.size() + tools::sample_patterns()[1].offsets.size()));
  const testing::Strings calls = services.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "message PLAY_BONUS_TIME 2 1 1"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "message PLAY_BONUS_TIME 1 0 0"), calls.end());
  world_reset();
  close_play(s);
  script_game_services_set(nullptr);
  entity_kind_table_clear();
}

TEST_F(PlayRulesTest, NetworkedTimeRulesRunOnTheSharedClockWithTheirOvertime) {
  networked(1);
  ScriptGameVars& v = script_game_vars;
  set_phase(kPhaseRunning);
  services.enough_members = 1;
  // Mode 2: the overtime is folded in once, the round goes on for it.
  v.game_mode = 2;
  v.shared_start_time = 100.0f;
  v.time_allowance = 10.0f;
  v.overtime_allowance = 10.0f;
  services.clock = 110.5f;
  round_end_step(s, step_length);
  EXPECT_EQ(v.round_over, 0);
  EXPECT_EQ(v.time_allowance, 20.0f);
  EXPECT_EQ(v.overtime_allowance, 0.0f);
  services.clock = 120.5f;
  round_end_step(s, step_length);
  EXPECT_EQ(v.round_over, 1);
  // No end screen asks for the end sequence online: it starts the play's
  // end at once.
  EXPECT_EQ(play_phase_block().end_reason.load(), 2);
  EXPECT_GT(play_phase_block().end_countdown.load(), 0.0f);
  play_phase_block_reset();
  set_phase(kPhaseRunning);

  // Mode 7 with a tie: over at once without an allowance; with one, the
  // message once and the end past deadline + allowance.
  struct Case {
    int64_t score0, score1;
    float overtime, clock;
    bool over;
  };
  const Case cases[] = {
      {5, 5, 0.0f, 110.5f, true}, {5, 4, 10.0f, 110.5f, true}, {5, 5, 10.0f, 110.5f, false},
      {5, 5, 10.0f, 120.5f, true}, {5, 5, 10.0f, 109.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    v = ScriptGameVars{};
    v.game_mode = 7;
    v.shared_start_time = 100.0f;
    v.time_allowance = 10.0f;
    v.overtime_allowance = c.overtime;
    play_state().records[0].team = 0;
    play_state().records[0].score = c.score0;
    other.score = c.score1;
    services.clock = c.clock;
    round_end_step(s, step_length);
    EXPECT_EQ(v.round_over, c.over ? 1 : 0);
    EXPECT_EQ(v.overtime_allowance, c.overtime);  // never consumed
  }
  // No active participant to show the overtime message: the flag stays clear.
  EXPECT_EQ(s->overtime_shown, 0);

  // A shared start of 0.0 never ends the round by time.
  v = ScriptGameVars{};
  v.game_mode = 2;
  v.time_allowance = 1.0f;
  services.clock = 1000.0f;
  round_end_step(s, step_length);
  EXPECT_EQ(v.round_over, 0);
}

// Networked mode 4: the objective message reaches the shared link on every
// step its rule holds, not once per round. Its local application marks the
// online end, cleared here before each step to see the next send.
TEST_F(PlayRulesTest, NetworkedObjectiveRoundSendsItsMessageOnEveryStepTheRuleHolds) {
  networked(1);
  play_state().records[0].team = 0;
  ScriptGameVars& v = script_game_vars;
  struct Case {
    const char* name;
    uint8_t limited, done;
    float clock;
  };
  const Case cases[] = {
      {"an objective done", 0, 1, 105.0f},
      {"the limited rule past its time", 1, 0, 110.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v = ScriptGameVars{};
    v.game_mode = 4;
    v.limited_respawn = c.limited;
    v.shared_start_time = 100.0f;
    v.time_allowance = 10.0f;
    services.clock = c.clock;
    s->objective_done[0] = c.done;
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(step);
      v.online_end_started = 0;
      round_end_step(s, step_length);
      EXPECT_EQ(v.round_over, 1);
      EXPECT_EQ(v.online_end_started, 1);
    }
    // Before the time with nothing done: no message and no end.
    v = ScriptGameVars{};
    v.game_mode = 4;
    v.limited_respawn = c.limited;
    v.shared_start_time = 100.0f;
    v.time_allowance = 10.0f;
    services.clock = 105.0f;
    s->objective_done[0] = 0;
    round_end_step(s, step_length);
    EXPECT_EQ(v.round_over, 0);
    EXPECT_EQ(v.online_end_started, 0);
  }
}

TEST_F(PlayRulesTest, OnlinePlayEndsWhenTheOthersLeftOrATeamIsEmpty) {
  struct Case {
    const char* name;
    int32_t phase;
    int32_t other_team;
    uint32_t members;
    uint8_t session_ending;
    uint32_t alone, empty;
  };
  const Case cases[] = {
      {"everybody else left", kPhaseRunning, 1, 1, 0, 1, 0},
      {"a team emptied", kPhaseRunning, 0, 2, 0, 0, 1},
      {"both teams have members", kPhaseRunning, 1, 2, 0, 0, 0},
      {"the session is ending anyway", kPhaseRunning, 0, 1, 1, 0, 0},
      {"not running", kPhaseEnded, 0, 1, 0, 0, 0},
  };
  static int session_word = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play_phase_block_reset();
    set_phase(c.phase);
    script_game_vars = ScriptGameVars{};
    script_game_vars.game_mode = 1;
    script_game_vars.shared_start_time = 1.0f;
    networked(c.other_team);
    services.clock = 5.0f;
    services.members = c.members;
    services.session_object = &session_word;
    services.session_ending = c.session_ending;
    round_end_step(s, step_length);
    const bool ended = c.alone + c.empty > 0;
    EXPECT_EQ(script_game_vars.online_end_started, ended ? 1 : 0);
    EXPECT_EQ(script_game_vars.round_over, ended ? 1 : 0);
    EXPECT_EQ(front.alone, c.alone);
    EXPECT_EQ(front.team_empty, c.empty);
    EXPECT_EQ(play_phase_block().end_countdown.load() > 0.0f, ended);
    front.alone = front.team_empty = 0;
  }
  services.session_object = nullptr;
}

TEST_F(PlayRulesTest, DeadEntriesRespawnByTheirLivesFreeRespawnsAndTheAllowance) {
  struct Case {
    const char* name;
    int32_t mode;
    uint8_t limited;
    float allowance;
    int32_t lives;
    uint8_t free_respawn;
    bool respawn;
    int32_t lives_after;
  };
  const Case cases[] = {
      {"mode 0 spends a life", 0, 0, 0, 2, 0, true, 1},
      {"mode 0 out of lives", 0, 0, 0, 0, 0, false, 0},
      {"mode 4 free respawn without a life", 4, 0, 0, 0, 1, true, 0},
      {"mode 1 whatever the lives", 1, 0, 0, 0, 0, true, 0},
      {"limited with allowance", 5, 1, 1.0f, 0, 0, true, 0},
      {"limited without allowance", 6, 1, 0.0f, 3, 0, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptGameVars& v = script_game_vars;
    v = ScriptGameVars{};
    v.game_mode = c.mode;
    v.limited_respawn = c.limited;
    v.respawn_allowance = c.allowance;
    PlayState& state = play_state();
    state.entries_in_play = 1;
    PlayEntry& e = state.entries[0];
    e.participant_link = nullptr;
    e.respawning = 0;
    e.time_dead = 0.0f;
    e.respawn_timer = 0.25f;
    e.free_respawn = c.free_respawn;
    state.records[0].lives() = c.lives;
    step_length = 0.1f;
    clear_sounds();
    // The timer runs 0.15, 0.05, then 0.0: the third step decides.
    participant_respawn_step(s, step_length);
    participant_respawn_step(s, step_length);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(e.respawning, 0);
    participant_respawn_step(s, step_length);
    EXPECT_EQ(e.respawn_timer, 0.0f);
    EXPECT_EQ(state.records[0].lives(), c.lives_after);
    EXPECT_EQ(e.free_respawn, 0);
    EXPECT_EQ(sounds() == std::vector<uint32_t>{pc::kSoundRespawn}, c.respawn);
    EXPECT_EQ(v.respawn_clear_pending, c.respawn && !c.limited ? 1 : 0);
    EXPECT_NEAR(e.time_dead, 0.3f, 1e-6f);
    // The request reached the spawner as its state component.
    const StateComponent* request = s->participant_spawner->component.get();
    ASSERT_EQ(request != nullptr, c.respawn);
    if (request) {
      EXPECT_EQ(request->record.entry_index, 0);
      EXPECT_EQ(request->record.position.x, e.spawn_position().x);
      EXPECT_EQ(request->record.owner_value, e.record_index);
    }
    s->participant_spawner->component.reset();
    // The participant is made but links itself later (here never): the
    // entry waits, spending no more lives and sounding nothing.
    EXPECT_EQ(e.respawning, c.respawn ? 1 : 0);
    clear_sounds();
    participant_respawn_step(s, step_length);
    EXPECT_EQ(state.records[0].lives(), c.lives_after);
    EXPECT_TRUE(sounds().empty());
    world_reset();
  }
}

// With the allowance used up a dead entry sends the objective message on
// every step it is decided, and sets no field clear.
TEST_F(PlayRulesTest, AUsedUpAllowanceSendsTheObjectiveMessageEveryStep) {
  ScriptGameVars& v = script_game_vars;
  v = ScriptGameVars{};
  v.game_mode = 5;
  v.limited_respawn = 1;
  v.respawn_allowance = 0.0f;
  play_state().records[0].team = 0;
  networked(1);
  PlayState& state = play_state();
  state.entries_in_play = 1;
  PlayEntry& e = state.entries[0];
  e.participant_link = nullptr;
  e.respawning = 0;
  e.respawn_timer = 0.0f;
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    // Applied here as on every machine: the online end starts.
    v.online_end_started = 0;
    participant_respawn_step(s, step_length);
    EXPECT_EQ(v.online_end_started, 1);
    EXPECT_EQ(v.respawn_clear_pending, 0);
    EXPECT_EQ(s->participant_spawner->component.get(), nullptr);
  }
}

// A respawned participant's companion follows the local profile's choice:
// the kind of the record its selected entry names, the entry's level and
// the option entry's; without a selection the play's settings choose, and
// a play of one record, a shared screen or the respawn allowance has none.
TEST_F(PlayRulesTest, ARespawnedParticipantGetsTheCompanionItsProfileChose) {
  PlayerRecord& q = records.records[size_t(local_peer_index_get())];
  uint8_t* entry = q.at(PlayerRecord::profile(1));
  store_be32(entry + rec::pe_definition_id, tools::kCoreProfileB);  // slot 1: companion kind 1
  store_be32(entry + rec::pe_level, 3);
  store_be32(q.at(PlayerRecord::upgrade(2)) + 4, 2);
  // The request's participant is made at once, and the entry's record is
  // found as the title finds it.
  struct MakingSpawner : ParticipantSpawner {
    bool component_register(uint32_t, StateComponent* taken, Destructible** made) override {
      component.reset(taken);
      auto* p = new Participant(&component->record.position, "");
      object_set_local(&p->shared, true);
      *made = p;
      return true;
    }
  };
  ParticipantSpawner* const spawner = s->participant_spawner;
  MakingSpawner making;
  s->participant_spawner = &making;
  record_services_set(&game_record_services());
  struct Case {
    const char* name;
    int32_t selected, option_entry, play_variant;
    uint8_t networked, shared_screen, limited;
    int32_t type, level, option;  // type -1: no companion
  };
  const Case cases[] = {
      {"the profile's entry and option", 1, 2, 3, 0, 0, 0, 47, 2, 1},
      {"the profile's entry, no option entry", 1, -1, -1, 0, 0, 0, 47, 2, 0},
      {"no selection: the play's settings", -1, -1, 3, 0, 0, 0, 49, 0, 0},
      {"neither", -1, -1, -1, 0, 0, 0, -1, 0, 0},
      {"one record for the play", 1, 2, 3, 1, 0, 0, -1, 0, 0},
      {"a shared screen", 1, 2, 3, 0, 1, 0, -1, 0, 0},
      {"the respawn allowance", 1, 2, 3, 0, 0, 1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptGameVars& v = script_game_vars;
    v = ScriptGameVars{};
    v.game_mode = 1;
    v.companion_variant = c.play_variant;
    v.companion_level = 1;
    v.companion_option = 1;
    v.shared_screen = c.shared_screen;
    v.limited_respawn = c.limited;
    v.respawn_allowance = 1.0f;
    if (c.networked) networked(1);
    q.set_i32(rec::selected_profile_entry, c.selected);
    q.set_i32(rec::selected_upgrade_entry, c.option_entry);
    PlayState& state = play_state();
    state.entries_in_play = 1;
    PlayEntry& e = state.entries[0];
    e = PlayEntry{};
    e.start_position = Vec4{20, 30, 0, 1};
    participant_respawn_step(s, step_length);
    Companion* made = nullptr;
    for (ObjectListNode* n = world_object_list().next; n->owner; n = n->next)
      if (auto* m = dynamic_cast<Companion*>(n->owner)) made = m;
    ASSERT_EQ(made != nullptr, c.type >= 0);
    if (made) {
      EXPECT_EQ(int32_t(made->type_number), c.type);
      EXPECT_EQ(made->level, c.level);
      EXPECT_EQ(made->option_index, c.option);
      EXPECT_NEAR(made->position.x, 20.0f, 1.01f);  // within the unit offset of the place
    }
    play_state().participants.clear();
    world_reset();
  }
  s->participant_spawner = spawner;
  q.set_i32(rec::selected_profile_entry, -1);
  q.set_i32(rec::selected_upgrade_entry, -1);
  record_services_set(nullptr);
}

// The play's named spawner makes its entities by its registered key: script
// spawners of the kind and count asked, placed by the game, numbered by the
// spawner's count and listed; once the round is over the list's step takes
// them out.
TEST_F(PlayRulesTest, ThePlaysNamedSpawnerPlacesItsSpawnersAndTheyLeaveWhenSpawningStops) {
  ASSERT_NE(s->named_spawner, nullptr);
  world_services_set(&game_world_services());
  ScriptGameServices& g = game_script_services();
  const int32_t first = g.named_spawn(2, 3);
  const int32_t second = g.named_spawn(5, 0);
  EXPECT_NE(first, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(s->named_spawner->spawn_count, 2);
  std::vector<ListedSpawner*> listed;
  for (ObjectListNode* n = listed_entity_list().next; n->owner; n = n->next)
    listed.push_back(static_cast<ListedSpawner*>(static_cast<Entity*>(n->owner)));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]->serial, first);
  EXPECT_EQ(listed[0]->spawn_kind, 2);
  EXPECT_EQ(listed[0]->spawns_left, 3);
  EXPECT_EQ(listed[0]->number, 0);
  EXPECT_EQ(listed[1]->spawn_kind, 5);
  EXPECT_GT(listed[1]->spawns_left, 3);  // a count of 0 spawns without end
  EXPECT_EQ(listed[1]->number, 1);
  EXPECT_EQ(spawner_find_by_serial(second), listed[1]);
  listed_entities_step();
  for (ListedSpawner* l : listed) EXPECT_FALSE(l->flags & kObjectQueued);
  script_game_vars.round_over = 1;
  listed_entities_step();
  for (ListedSpawner* l : listed) EXPECT_TRUE(l->flags & kObjectQueued);
  script_game_vars.round_over = 0;
  world_services_set(nullptr);
}

TEST_F(PlayRulesTest, AnEntryWaitingForItsParticipantIsNotDecidedAgain) {
  ScriptGameVars& v = script_game_vars;
  v.game_mode = 0;
  PlayState& state = play_state();
  state.entries_in_play = 2;
  state.entries[0].respawning = 1;  // asked for, the participant not built yet
  state.entries[1].record_index = 9;  // no such record: skipped
  state.records[0].lives() = 3;
  clear_sounds();
  for (int i = 0; i < 5; ++i) participant_respawn_step(s, step_length);
  EXPECT_EQ(state.records[0].lives(), 3);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(state.entries[0].respawning, 1);
  // The play ending online stops every count.
  v.online_end_started = 1;
  const float dead = state.entries[0].time_dead;
  participant_respawn_step(s, step_length);
  EXPECT_EQ(state.entries[0].time_dead, dead);
}

TEST_F(PlayRulesTest, TheClearsSpareWhatTheirRulesSay) {
  for (const uint8_t force : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(force));
    auto* plain = new Doomed(3, 0, 0);
    auto* rule1 = new Doomed(3, 0, 1);
    auto* rule2 = new Doomed(3, 0, 2);
    auto* spared = new Doomed(3, kObjectSpared, 0);
    auto* queued = new Doomed(3, 0, 0);
    entity_queue_removal(queued);
    auto* skip = new Doomed(3, kObjectParticipant, 0);
    LargeWorldObject* resting = shot(9);
    LargeWorldObject* flying = shot(0);
    play_field_clear(s, force);
    EXPECT_EQ(plain->requests, 1);
    EXPECT_EQ(rule1->requests, force);
    EXPECT_EQ(rule2->requests, force);
    EXPECT_EQ(spared->requests, force);
    EXPECT_EQ(queued->requests, 0);
    EXPECT_EQ(skip->requests, 0);
    EXPECT_EQ((resting->flags & kObjectQueued) != 0, force == 1);
    EXPECT_NE(flying->flags & kObjectQueued, 0u);
    world_reset();
  }
  // Killing them all spares type 59 and the spared flag.
  auto* plain = new Doomed(3, 0, 2);
  auto* type59 = new Doomed(59, 0, 0);
  auto* spared = new Doomed(3, kObjectSpared, 0);
  entities_kill_all();
  EXPECT_EQ(plain->requests, 1);
  EXPECT_EQ(type59->requests, 0);
  EXPECT_EQ(spared->requests, 0);
}

// The activity level as a walk of the whole list.
float activity_level_plain() {
  float total = 0.0f;
  for (ObjectListNode* node = entity_list().next; node->owner; node = node->next) {
    const int32_t t = node->owner->type_number;
    if (t == 13) total += pc::kActivityType13Weight;
    else if (t != 1 && !(t >= 46 && t <= 51) && t != 68) total += 1.0f;
  }
  if (total > pc::kActivityCap) total = pc::kActivityCap;
  return pc::kActivityScale * total;
}

TEST_F(PlayRulesTest, TheActivityLevelMatchesTheWholeWalk) {
  // Crowds about the cap, heavy in quarter weights and in types that add
  // nothing.
  struct Case {
    uint32_t seed;
    int32_t count;
    uint32_t quarter_in_8;
    uint32_t none_in_8;
  };
  const Case cases[] = {{1, 0, 0, 0},    {2, 60, 2, 1},   {3, 99, 0, 0},   {4, 100, 0, 0},  {5, 101, 0, 0},
                        {6, 130, 4, 2},  {7, 160, 7, 0},  {8, 400, 8, 0},  {9, 405, 8, 0},  {10, 420, 3, 3},
                        {11, 700, 1, 6}, {12, 1000, 2, 2}};
  const int32_t none_types[] = {1, 46, 48, 51, 68};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomMt19937 random;
    mt19937_seed(&random, c.seed);
    for (int32_t i = 0; i < c.count; ++i) {
      const uint32_t pick = mt19937_next(&random) % 8;
      int32_t type = 2 + int32_t(mt19937_next(&random) % 40);
      if (type == 13) type = 14;
      if (pick < c.quarter_in_8) type = 13;
      else if (pick < c.quarter_in_8 + c.none_in_8) type = none_types[mt19937_next(&random) % 5];
      new Doomed(type, (mt19937_next(&random) & 1) ? kObjectQueued : 0u, 0);
    }
    s->activity_level = -1.0f;
    activity_level_update(s);
    EXPECT_EQ(std::bit_cast<uint32_t>(s->activity_level), std::bit_cast<uint32_t>(activity_level_plain()));
    world_reset();
  }
}

TEST_F(PlayRulesTest, TheMeasuresFollowTheEntitiesAndTheTiers) {
  // Types 1, 46-51 and 68 add nothing; a total at the cap stays.
  for (int32_t t : {1, 46, 51, 68}) new Doomed(t, 0, 0);
  activity_level_update(s);
  EXPECT_EQ(s->activity_level, 0.0f);
  new Doomed(13, 0, 0);
  new Doomed(5, kObjectQueued, 0);  // queued ones count too
  activity_level_update(s);
  EXPECT_FLOAT_EQ(s->activity_level, pc::kActivityScale * (pc::kActivityType13Weight + 1.0f));
  world_reset();

  // Tiers are announced one per step, only in flows 1 and 6.
  for (const uint32_t flow : {2u, 6u}) {
    SCOPED_TRACE(flow);
    flow_id = flow;
    s->tiers_announced = 0;
    play_state().records[0].score = 1'000'000;
    for (int i = 0; i < 5; ++i) award_tier_announce_step(s);
    EXPECT_EQ(s->tiers_announced, flow == 6 ? 3 : 0);
  }
}

// The zoom the framing eases is the game camera's field-of-view factor.
TEST_F(PlayRulesTest, SingleViewFramingReturnsTheZoomAndCentres) {
  ScriptGameVars& v = script_game_vars;
  v.camera_follow_entries = 0;
  camera_fov_factor = 0.5f;
  camera_framing = CameraFraming{};
  camera_framing_update(s, step_length);
  EXPECT_FLOAT_EQ(camera_fov_factor, 0.5f + 0.5f * pc::kFramingZoomRate);
  // The box stays at its start, symmetric about the origin: the centre holds.
  EXPECT_FLOAT_EQ(camera_framing.centre_x, 0.0f);

  // Following an entry without a participant: its place is the target.
  v.camera_follow_entries = 1;
  play_state().entries_in_play = 1;
  play_state().entries[0].start_position = Vec4{400.0f, 300.0f, 0.0f, 1.0f};
  camera_framing_update(s, step_length);
  EXPECT_GT(camera_framing.centre_x, 0.0f);
  EXPECT_EQ(play_state().entries[0].follow_stages[2].x, 400.0f);

  // The sway without hit waves is still.
  camera_sway_update(s, step_length);
  EXPECT_EQ(camera_framing.sway_x, 0.0f);
  EXPECT_EQ(camera_framing.sway_y, 0.0f);
  // A phase past half a turn wraps to the other end.
  sway_phase_b = 3.2f - sway_rate * step_length;
  sway_phase_a = 0.0f;
  camera_sway_update(s, step_length);
  EXPECT_NEAR(sway_phase_b, 3.2f - pc::kSwayTurn, 1e-4f);
  camera_fov_factor = 1.0f;
  camera_framing = CameraFraming{};
}

}  // namespace
}  // namespace vantor

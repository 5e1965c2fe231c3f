#include <cstring>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/session/arbitrated_value.h"
#include "entities/exit_clear.h"
#include "entities/participants/participant.h"
#include "platform/maths/strip.h"
#include "core/bases/object_definition.h"
#include "entities/entity/entity_draw.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/scripted/constants.h"
#include "render/api/scene_view.h"
#include "render/camera/projection.h"
#include "render/play/shatter.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "entities/world/entity_drawing.h"
#include "render/instancing/instance_sets.h"
#include "tests/entities/batch_device.h"
#include "tests/entities/scripted/scripted_fixture.h"

namespace vantor::test {
namespace {

namespace sc = scripted_constants;

// Three stages of different movement modes and a behaviour table that
// counts its hooks in the parameter table.
constexpr const char kThreeStages[] = R"(T = {
  stage_count = 3,
  stages = {
    {strength = 2, seek = true, target = {100, 0, 0}, speed = 1, colour = {1, 0, 0, 1}},
    {strength = 3, path = true, path_count = 3, path_points = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, speed = 2},
    {strength = 1, chase = true, speed = 3},
  },
  behaviour = {
    on_step = function(t) t.steps = (t.steps or 0) + 1 end,
    on_stage = function(t) t.stage_changes = (t.stage_changes or 0) + 1 end,
    on_finish = function(t) t.finished = true end,
    on_destroy = function(t) destroyed = (destroyed or 0) + 1 end,
  },
})";

TEST_F(ScriptedTest, StagesAreReadIntoTenRecordsAndTheStartAndPathsAreBounded) {
  struct Case {
    const char* what;
    const char* table;
    int32_t stages_left, current_stage, stages_read;
    size_t path_points;  // of stage 1
    int32_t path_count;  // of stage 1
    float alpha;         // of stage 0's colour
  };
  const Case cases[] = {
      {"three stages", "T", 3, 0, 3, 3, 3, 1.0f},
      {"twelve entries", "{stage_count = 12, stages = {{strength=1},{strength=2},{strength=3},{strength=4},"
       "{strength=5},{strength=6},{strength=7},{strength=8},{strength=9},{strength=10},{strength=11},{strength=12}}}",
       12, 0, 10, 0, 0, 1.0f},
      {"start beyond the stages", "{stage_count = 3, start_stage = 7, stages = {{}, {}, {}}}", 1, 2, 3, 0, 0, 1.0f},
      {"start stage 2", "{stage_count = 3, start_stage = 2, stages = {{}, {}, {}}}", 2, 1, 3, 0, 0, 1.0f},
      {"a path shorter than its count",
       "{stages = {{}, {path = true, path_count = 5, path_points = {{1, 2, 3}, {4, 5, 6}}}}, stage_count = 2}", 2, 0, 2,
       2, 2, 1.0f},
      {"a mistyped point list", "{stages = {{}, {path = true, path_count = 3, path_points = {{1, 2, 3}, 7}}}, stage_count = 2}",
       2, 0, 2, 1, 1, 1.0f},
      {"three colour numbers", "{stages = {{colour = {1, 1, 1}}}}", 1, 0, 1, 0, 0, 0.0f},
      {"no stages", "{}", 1, 0, 0, 0, 0, 1.0f},
  };
  ASSERT_EQ(run(kThreeStages), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedEntity* e = make(c.table);
    EXPECT_EQ(e->stages_left, c.stages_left);
    EXPECT_EQ(e->current_stage, c.current_stage);
    EXPECT_EQ(e->stages_read, c.stages_read);
    EXPECT_EQ(e->stages[1].path.size(), c.path_points);
    EXPECT_EQ(e->stages[1].path_count, c.path_count);
    EXPECT_FLOAT_EQ(e->stages[0].colour.w, c.alpha);
    for (const Vec4& p : e->stages[1].path) EXPECT_FLOAT_EQ(p.w, 1.0f);
    if (c.stages_read > 0) { EXPECT_FLOAT_EQ(e->stages[0].target_point.w, 1.0f); }
    delete e;
  }
  // The twelve entries publish ten stage values per side.
  ScriptedEntity* e = make("{stage_count = 12, stages = {{strength = 4}}}");
  ASSERT_FALSE(flow.published.empty());
  EXPECT_EQ(flow.published.back().values.size(), 10u);
  EXPECT_EQ(flow.published.back().values[0], 4);
  delete e;
}

TEST_F(ScriptedTest, MovementModesMoveTheEntityAsItsStageSays) {
  ASSERT_EQ(run(kThreeStages), "");
  ScriptedEntity* e = make("T");
  // Seek: toward the target point, damped.
  e->velocity = Vec4{};
  scripted_move_step(e);
  EXPECT_FLOAT_EQ(e->velocity.x, 1.0f * sc::kDamping);
  // Arrived: zero.
  e->position = Vec4{100, 0, 0, 1};
  scripted_move_step(e);
  EXPECT_FLOAT_EQ(e->velocity.x, 0.0f);
  // Path: at point 0 the index moves on, the velocity is only damped.
  e->current_stage = 1;
  e->position = Vec4{10, 0, 0, 1};
  e->velocity = Vec4{1, 0, 0, 0};
  scripted_move_step(e);
  EXPECT_EQ(e->stages[1].path_index, 1);
  EXPECT_FLOAT_EQ(e->velocity.x, sc::kDamping);
  e->stages[1].path_index = 2;
  e->position = Vec4{30, 0, 0, 1};
  scripted_move_step(e);
  EXPECT_EQ(e->stages[1].path_index, 0);  // wraps after the third point
  // An index past the points stored starts again at the first.
  e->stages[1].path_index = 40;
  e->position = Vec4{0, 0, 0, 1};
  scripted_move_step(e);
  EXPECT_EQ(e->stages[1].path_index, 0);
  EXPECT_GT(e->velocity.x, 0.0f);
  // Chase without a target and a stage without a mode change nothing.
  for (int32_t stage : {2, 3}) {
    e->current_stage = stage;
    e->velocity = Vec4{5, 0, 0, 0};
    scripted_move_step(e);
    EXPECT_FLOAT_EQ(e->velocity.x, 5.0f) << stage;
  }
  delete e;
}

TEST_F(ScriptedTest, HitsGoThroughGameFlowAndUsedUpStagesEndUntilTheEntityDies) {
  ASSERT_EQ(run(kThreeStages), "");
  ScriptedEntity* e = make("T");
  const HitRecord shot{nullptr, nullptr, 1, 0};
  // Spawning in: no report.
  e->hit(&shot);
  EXPECT_TRUE(flow.hits.empty());
  e->spawn_timer = 0.0f;
  e->hit(&shot);
  EXPECT_EQ(flow.hits, std::vector<uint32_t>{1});
  // Game flow applies the hits: the strength of stage 1 is 2.
  for (int i = 0; i < 3; ++i) scripted_flow_hit(e, 1);
  EXPECT_EQ(e->counter_b, 2);
  EXPECT_EQ(e->stage_strength, -1);
  EXPECT_EQ(flow.stage_ends, std::vector<int32_t>{1});
  // Game flow hands the stage end back: the next stage starts.
  scripted_stage_end(e, 1);
  EXPECT_EQ(e->current_stage, 1);
  EXPECT_EQ(e->stages_left, 2);
  EXPECT_EQ(e->stage_strength, 3);
  EXPECT_EQ(e->stage_strength_full, 3);
  EXPECT_EQ(e->spawning, 1);
  EXPECT_EQ(number("T.stage_changes"), 1.0);
  scripted_stage_end(e, 1);
  scripted_stage_end(e, 1);
  // The last stage: the finish hook, the finishing state, no kill yet.
  EXPECT_EQ(number("T.finished and 1 or 0"), 1.0);
  EXPECT_EQ(e->finishing, 1);
  EXPECT_FLOAT_EQ(e->velocity.x, 0.0f);
  EXPECT_TRUE(services.queued.empty());
  scripted_stage_end(e, 1);  // a finishing entity ignores further ends
  EXPECT_EQ(e->stages_left, 0);
  // The dying step: small bursts, then the final burst, the side mark and
  // the kill.
  for (int i = 0; i < 600 && services.queued.empty(); ++i) scripted_entity_update(e);
  ASSERT_EQ(services.queued.size(), 1u);
  EXPECT_EQ(services.queued[0], e);
  EXPECT_EQ(flow.side_results, 1);
  EXPECT_EQ(flow.bursts.back(), sc::kFinalBurstCount);
  delete e;
}

// A hit that arrives while the entity finishes names the one credited with
// it (the record's second word, its owner, not the shot): the final kill
// credits that one, and nobody once it has gone.
TEST_F(ScriptedTest, AFinishingHitsOwnerIsCreditedWithTheKillWhileItLives) {
  ASSERT_EQ(run(kThreeStages), "");
  for (const bool owner_lives : {true, false}) {
    SCOPED_TRACE(owner_lives);
    services.kills.clear();
    services.queued.clear();
    ScriptedEntity* e = make("T");
    e->spawn_timer = 0.0f;
    for (int i = 0; i < 3; ++i) scripted_stage_end(e, 1);
    ASSERT_EQ(e->finishing, 1);
    const Vec4 at{3.0f, 0.0f, 0.0f, 1.0f};
    auto* shot = new WorldObject(&at, 2, "shot");
    auto* player = new WorldObject(&at, 2, "player");
    const HitRecord hit{shot, player, 1, 0};
    e->hit(&hit);
    delete shot;
    if (!owner_lives) {
      delete player;
      player = nullptr;
    }
    for (int i = 0; i < 600 && services.kills.empty(); ++i) scripted_entity_update(e);
    ASSERT_EQ(services.kills.size(), 1u);
    EXPECT_EQ(services.kills[0].source, player);
    delete player;
    delete e;
  }
}

// Every burst of the stage entry, the final stage end and the dying step is
// in the colour of the wave field at the entity (phase 0, no clamp,
// saturation 1), at the counts and speeds of its step; a finishing entity
// has the entry burst's scale in seconds before its final burst.
TEST_F(ScriptedTest, TheBurstsTakeTheWaveColourAtTheEntity) {
  ASSERT_EQ(run(kThreeStages), "");
  ScriptedEntity* e = make("T", Vec4{7, 8, 9, 1});
  e->spawn_timer = 0.0f;
  services.waves.clear();
  scripted_stage_end(e, 1);
  ASSERT_EQ(flow.burst_speeds.size(), 1u);
  EXPECT_EQ(flow.bursts[0], sc::kSmallBurstCount);
  const float entry_speed = flow.burst_speeds[0];
  scripted_stage_end(e, 1);
  scripted_stage_end(e, 1);
  ASSERT_EQ(e->finishing, 1);
  EXPECT_EQ(e->finish_countdown, entry_speed);
  EXPECT_EQ(flow.burst_speeds.back(), sc::kFinalBurstScale);
  for (int i = 0; i < 600 && services.queued.empty(); ++i) scripted_entity_update(e);
  ASSERT_EQ(services.queued.size(), 1u);
  ASSERT_GE(flow.bursts.size(), 5u);
  EXPECT_EQ(flow.bursts.back(), sc::kFinalBurstCount);
  EXPECT_EQ(flow.burst_speeds.back(), sc::kSecondBurstSpeed);
  EXPECT_EQ(flow.bursts[flow.bursts.size() - 2], sc::kSmallBurstCount);
  EXPECT_EQ(flow.burst_speeds[flow.burst_speeds.size() - 2], sc::kFirstBurstSpeed);
  ASSERT_EQ(services.waves.size(), flow.bursts.size());
  for (size_t i = 0; i < flow.bursts.size(); ++i) {
    EXPECT_EQ(services.waves[i].point.x, 7.0f) << i;
    EXPECT_EQ(services.waves[i].phase, 0.0f) << i;
    EXPECT_EQ(services.waves[i].clamp, 0) << i;
    EXPECT_EQ(services.waves[i].saturation, 1.0f) << i;
    EXPECT_EQ(flow.burst_colours[i].y, 0.5f) << i;  // the fixture's wave colour
  }
  delete e;
}

// The set-up with a start stage: the status bit, the stage and the stages
// left, the shared outline at the depth of the stages left, and a velocity
// of the start stage's speed along the random direction divided by its
// length.
TEST_F(ScriptedTest, TheSetUpStartsAtTheStartStageAndBuildsTheOutlineForTheStagesLeft) {
  RandomMt19937 gen = game_random();
  (void)mt19937_next(&gen);  // the spin rate's draw
  Vec4 d;
  random_vector(&d, &gen, 1.0f);
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
  ScriptedEntity* e =
      make("{stage_count = 5, start_stage = 3, stages = {{speed = 1}, {speed = 2}, {speed = 4}, {}, {}}}");
  EXPECT_EQ(e->status_word & sc::kStatusBit, sc::kStatusBit);
  EXPECT_EQ(e->current_stage, 2);
  EXPECT_EQ(e->stages_left, 3);
  EXPECT_EQ(scripted_ring_outline[0][2], sc::kRingDepthStep * 3.0f);
  EXPECT_EQ(e->velocity.x, (d.x / len) * 4.0f);
  EXPECT_EQ(e->velocity.y, (d.y / len) * 4.0f);
  EXPECT_EQ(e->velocity.z, (d.z / len) * 4.0f);
  delete e;
}

// While the online deadline has passed, a shared state that nobody holds and
// that has no claim open asks for the value (through its primary value,
// not its listener), once for the notice the set-up left pending and once a
// step after that while the value stays unheld.
TEST_F(ScriptedTest, AnUnheldSharedStateAsksForItsValue) {
  class CountedValue : public ArbitratedValue {
   public:
    CountedValue() : ArbitratedValue(nullptr, 0, nullptr, nullptr, 1.0f, nullptr, nullptr, true) {}
    void request(ClaimRequester*) override { requests += 1; }
    uint32_t has_holder() const override { return holder_word; }
    int32_t applied_holder_get() const override { return applied; }
    int requests = 0;
    uint32_t holder_word = 0;
    int32_t applied = -1;
  };
  class CountedListener : public ObjectListener {
   public:
    explicit CountedListener(int* count) : count_(count) {}
    void notify(Destructible*, MessageStream*) override { *count_ += 1; }
    int* count_;
  };
  flow.online = 1;
  ScriptedEntity* e = make("{}");
  ASSERT_NE(e->shared_state, nullptr);
  CountedValue value;
  int notices = 0;
  e->shared_state->primary_value = &value;
  delete e->shared_state->handler;
  e->shared_state->handler = new CountedListener(&notices);
  const struct {
    uint32_t holder_word;
    int32_t applied;
    int requests;
  } steps[] = {{1, -1, 1}, {1, -1, 1}, {0, 2, 1}, {0, -1, 2}, {0, -1, 3}};
  for (const auto& k : steps) {
    value.holder_word = k.holder_word;
    value.applied = k.applied;
    scripted_entity_update(e);
    EXPECT_EQ(value.requests, k.requests) << k.holder_word << " " << k.applied;
  }
  EXPECT_EQ(notices, 0);
  e->shared_state->primary_value = nullptr;
  delete e;
}

// Entering the next stage sets the linked target's attachment back: its
// flag byte cleared and the time since its last point 0.0.
TEST_F(ScriptedTest, TheNextStageClearsTheTargetsAttachment) {
  ASSERT_EQ(run(kThreeStages), "");
  const Vec4 at{10, 0, 0, 1};
  auto* p = new Participant(&at, "");
  p->shared.flags |= 0x0800;
  Strip strip;
  strip.dimmed = 1;
  strip.since_point = 0.5f;
  p->attachment = &strip;
  ScriptedEntity* e = make("T");
  e->spawn_timer = 0.0f;
  scripted_stage_end(e, 1);
  EXPECT_EQ(strip.dimmed, 0);
  EXPECT_EQ(strip.since_point, 0.0f);
  p->attachment = nullptr;
  delete e;
  delete p;
}

TEST_F(ScriptedTest, HitsOnAStageWhoseEndIsOnItsWayStopAtTheLowestStrength) {
  ASSERT_EQ(run(kThreeStages), "");
  ScriptedEntity* e = make("T");
  e->spawn_timer = 0.0f;
  e->stage_strength = std::numeric_limits<int32_t>::min();
  scripted_flow_hit(e, 1);
  EXPECT_EQ(e->stage_strength, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(flow.stage_ends.size(), 1u);
  delete e;
}

TEST_F(ScriptedTest, InSingleRecordPlayTheLastStageMarksTheSideAndKills) {
  ASSERT_EQ(run(kThreeStages), "");
  flow.single = 1;
  flow.map = {{0, nullptr, 0}, {0, nullptr, 0}, {1, nullptr, 0}};
  ScriptedEntity* e = make("T");
  // Two members on side 0: the strength doubles; the other side's row is single.
  EXPECT_EQ(e->stage_strength, 4);
  ASSERT_EQ(flow.published.size(), 2u);
  EXPECT_EQ(flow.published[0].values, (std::vector<int32_t>{4, 6, 2}));
  EXPECT_EQ(flow.published[1].values, (std::vector<int32_t>{2, 3, 1}));
  for (int i = 0; i < 3; ++i) scripted_stage_end(e, 7);
  EXPECT_EQ(e->finishing, 0);
  EXPECT_EQ(flow.side_results, 1);
  EXPECT_EQ(services.queued.size(), 1u);
  delete e;
}

TEST_F(ScriptedTest, ARunMembersUsedUpStageEndsThroughItsRemoteCall) {
  ASSERT_EQ(run("R = {in_run = true, stage_count = 2, stages = {{strength = 0}, {strength = 1}}}"), "");
  ScriptedEntity* e = make("R");
  EXPECT_EQ(run_count, 1);
  e->spawn_timer = 0.0f;
  scripted_flow_hit(e, 3);
  EXPECT_TRUE(flow.stage_ends.empty());  // not through game flow
  EXPECT_EQ(e->current_stage, 1);
  scripted_flow_hit(e, 3);
  EXPECT_EQ(e->current_stage, 1);
  e->spawn_timer = 0.0f;
  scripted_flow_hit(e, 3);
  scripted_flow_hit(e, 3);
  EXPECT_EQ(run_count, 0);
  EXPECT_EQ(e->finishing, 0);
  delete e;
}

// The script bridge: the parameter table pushed and popped, the behaviour
// table's function called with that table, a member that is no function
// neither asked for nor called, and serials found or not.
TEST_F(ScriptedTest, TheScriptBridgePushesTheTableAndCallsTheBehaviour) {
  ASSERT_EQ(run("P = {own = function(t) t.own_calls = (t.own_calls or 0) + 1; t.seen = t end, "
                "behaviour = {f = function(b) b.got = b end, n = 5}}"),
            "");
  ScriptedEntity* e = make("P");
  const int top = lua_gettop(L());
  e->push_param_table(L());
  ASSERT_EQ(lua_gettop(L()), top + 1);
  lua_getglobal(L(), "P");
  EXPECT_TRUE(lua_rawequal(L(), -1, -2));
  lua_pop(L(), 1);
  e->pop_value(L());
  EXPECT_EQ(lua_gettop(L()), top);
  EXPECT_TRUE(e->behaviour_has("f"));
  EXPECT_TRUE(e->behaviour_call("f"));
  EXPECT_EQ(number("P.behaviour.got == P.behaviour and 1 or 0"), 1.0);
  EXPECT_FALSE(e->behaviour_has("n"));
  EXPECT_FALSE(e->behaviour_call("n"));
  EXPECT_EQ(scripted_call_hook(e, "n"), 0);
  // A parameter reference that names no table pushes nothing.
  const EntityScriptRef kept = e->param_table_ref;
  e->param_table_ref = EntityScriptRef{};
  e->push_param_table(L());
  EXPECT_EQ(lua_gettop(L()), top);
  e->param_table_ref = kept;
  // No behaviour table: the parameter table is both, and the call passes it.
  ScriptedEntity* own = make("{own = function(t) t.seen = t end}");
  EXPECT_TRUE(own->behaviour_call("own"));
  EXPECT_EQ(scripted_call_hook(own, "own"), 1);
  EXPECT_EQ(scripted_find_by_serial(own->serial), own);
  EXPECT_EQ(scripted_find_by_serial(0), nullptr);
  EXPECT_EQ(scripted_find_by_serial(own->serial + 100), nullptr);
  delete own;
  delete e;
}

TEST_F(ScriptedTest, DestructionCallsTheHookAndLeavesNoEntryOrReferenceBehind) {
  ASSERT_EQ(run(kThreeStages), "");
  const struct {
    const char* what;
    const char* table;
    int32_t hooks;
  } cases[] = {
      {"separate behaviour table", "T", 1},
      {"no behaviour table", "{stages = {{}}}", 0},
      {"a number for the behaviour", "{behaviour = 3}", 0},
      {"a behaviour without the hook", "{behaviour = {on_step = 4}}", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(run("destroyed = 0"), "");
    const int32_t before = table_references();
    ScriptedEntity* e = make(c.table);
    flow.current = e;
    EXPECT_EQ(scripted_find_by_serial(e->serial), e);
    const int32_t serial = e->serial;
    delete e;
    EXPECT_EQ(number("destroyed"), double(c.hooks));
    EXPECT_EQ(table_references(), before);
    EXPECT_EQ(scripted_find_by_serial(serial), nullptr);
    EXPECT_EQ(scripted_entity_list().next, &scripted_entity_list());
    EXPECT_EQ(flow.current, nullptr);
  }
  // Serials grow by one and are never reused.
  ScriptedEntity* a = make("{}");
  ScriptedEntity* b = make("{}");
  EXPECT_EQ(b->serial, a->serial + 1);
  EXPECT_EQ(scripted_find_by_serial(0), nullptr);
  delete a;
  delete b;
}

TEST_F(ScriptedTest, TheStepHookRunsAndTheSpawnInEnds) {
  ASSERT_EQ(run(kThreeStages), "");
  ScriptedEntity* e = make("T");
  for (int i = 0; i < 5; ++i) scripted_entity_update(e);
  EXPECT_EQ(number("T.steps"), 5.0);
  EXPECT_EQ(e->spawning, 1);
  for (int i = 0; i < 200; ++i) scripted_entity_update(e);
  EXPECT_EQ(e->spawning, 0);
  EXPECT_FLOAT_EQ(e->radius, sc::kLoneRadius);
  delete e;
}

// A lone entity's time bank counts down; on the step it runs out a hit wave
// of mode 5 starts at the entity, once.
TEST_F(ScriptedTest, ARunOutTimeBankStartsOneHitWaveOfMode5) {
  ScriptedEntity* e = make("{stage_count = 1, stages = {{strength = 1, time_bank = 0.05}}}");
  auto waves = [] {
    std::vector<const HitWave*> out;
    for (ObjectListNode* n = hit_wave_list.next; n->owner; n = n->next) out.push_back(static_cast<HitWave*>(n->owner));
    return out;
  };
  ASSERT_TRUE(waves().empty());
  for (int i = 0; i < 200 && waves().empty(); ++i) scripted_entity_update(e);
  ASSERT_EQ(waves().size(), 1u);
  EXPECT_EQ(waves()[0]->collection_mode, 5u);
  EXPECT_EQ(waves()[0]->position.x, e->position.x);
  for (int i = 0; i < 5; ++i) scripted_entity_update(e);
  EXPECT_LE(waves().size(), 1u);  // the bank is spent: no second wave
  delete e;
}

TEST(ScriptedRingTest, TheRingReachesAsFarAsTheStrengthLeft) {
  const struct {
    int32_t strength, full, points;
  } rows[] = {{3, 3, 256}, {1, 3, 84}, {2, 4, 128}, {0, 3, 0}, {-1, 3, 0}, {5, 0, 0}, {0, 0, 0}, {9, 3, 256}};
  for (const auto& r : rows)
    EXPECT_EQ(scripted_ring_length(r.strength, r.full), r.points) << r.strength << "/" << r.full;
}

TEST_F(ScriptedTest, SideStrengthAndSideTargetsFollowTheParticipantMap) {
  ScriptedStage stage;
  const struct {
    float value;
    uint8_t single;
    std::vector<ScriptedSideEntry> map;
    int32_t same, other;
  } rows[] = {
      {2.7f, 0, {}, 2, 2},
      {-2.7f, 0, {}, -2, -2},
      {5.0f, 1, {{0, nullptr, 0}, {0, nullptr, 0}, {1, nullptr, 0}}, 10, 5},
      {5.0f, 1, {{0, nullptr, 0}}, 5, 5},
  };
  for (const auto& r : rows) {
    stage.value_a = r.value;
    flow.single = r.single;
    flow.map = r.map;
    EXPECT_EQ(stage_strength_for(nullptr, &stage, true), r.same);
    EXPECT_EQ(stage_strength_for(nullptr, &stage, false), r.other);
  }
  // No member on the side: no target, the cursor stays at 0.
  ScriptedEntity* e = make("{}");
  flow.map.clear();
  e->team_target_cursor = 0;
  EXPECT_EQ(scripted_next_team_target(e), nullptr);
  EXPECT_EQ(e->team_target_cursor, 0);
  // Members not in the target list: the cursor moves on modulo the count.
  flow.map = {{0, nullptr, 0}, {0, nullptr, 0}};
  EXPECT_EQ(scripted_next_team_target(e), nullptr);
  EXPECT_EQ(e->team_target_cursor, 1);
  EXPECT_EQ(scripted_next_team_target(e), nullptr);
  EXPECT_EQ(e->team_target_cursor, 0);
  delete e;
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

// A definition of two sections over named parts: the first stage's end
// hides its parts and throws off its breakable one; the sections used up,
// a stage end changes no part.
// The stage parts are matched by the set-up only: a definition that was not
// there then gives the stages no parts, even once it is.
TEST_F(ScriptedTest, ADefinitionMissingAtTheSetUpGivesTheStagesNoParts) {
  ObjectDefinition definition;
  definition.sections = {{{"ring"}, {}}};
  DefinitionPart named;
  named.name = "ring_outer";
  ScriptedEntity* e = make("{stage_count = 2, stages = {{strength = 1}, {strength = 1}}}");
  ASSERT_EQ(e->definition, nullptr);
  e->primary_parts.resize(1);
  object_part_init(&e->primary_parts[0]);
  e->primary_parts[0].definition_part = &named;
  e->primary_parts[0].part_visible = 1;
  e->definition = &definition;
  scripted_entity_update(e);
  EXPECT_TRUE(e->stages[0].parts.empty());
  e->definition = nullptr;
  delete e;
}

TEST_F(ScriptedTest, AStageEndHidesAndThrowsOffItsSectionsParts) {
  ObjectDefinition definition;
  definition.sections = {{{"ring"}, {"shard"}}, {{"core"}, {}}};
  DefinitionPart named[3];
  named[0].name = "ring_outer";
  named[1].name = "core";
  named[2].name = "shard_1";
  ScriptedEntity* e = make("{stage_count = 3, stages = {{strength = 1}, {strength = 1}, {strength = 1}}}");
  e->primary_parts.resize(2);
  e->secondary_parts.resize(1);
  for (int i = 0; i < 2; ++i) {
    object_part_init(&e->primary_parts[size_t(i)]);
    e->primary_parts[size_t(i)].definition_part = &named[i];
    e->primary_parts[size_t(i)].part_visible = 1;
  }
  object_part_init(&e->secondary_parts[0]);
  e->secondary_parts[0].definition_part = &named[2];
  e->secondary_parts[0].part_visible = 1;
  e->definition = &definition;
  e->parts_matched = 0;
  scripted_match_parts(e);
  ASSERT_EQ(e->stages[0].parts.size(), 1u);
  EXPECT_EQ(e->stages[0].parts[0], &e->primary_parts[0]);
  ASSERT_EQ(e->stages[1].parts.size(), 1u);
  // A hit makes the coming section's parts glow.
  e->spawn_timer = 0.0f;
  scripted_flow_hit(e, 0);
  EXPECT_FLOAT_EQ(e->primary_parts[0].part_float, 1.0f);
  EXPECT_FLOAT_EQ(e->primary_parts[1].part_float, 0.0f);
  // The next stage sets off its flash in the scene at the entity; the
  // thrown part flies off as a piece of debris.
  if (!shatter_pool) shatter_pool_init();
  shatter_pool_clear();
  scene_view()->envelope_state = kSceneEnvelopeIdle;
  scripted_stage_end(e, 0);
  ASSERT_EQ(shatter_pool->count, 1u);
  EXPECT_EQ(shatter_pool->fragments[0].geometry, &named[2]);
  EXPECT_FLOAT_EQ(shatter_pool->fragments[0].first_colour.x, e->colour_c[0] * sc::kDebrisColourFactor);
  shatter_pool_clear();
  EXPECT_EQ(scene_view()->envelope_state, uint32_t(sc::kStageEntrySceneCommand));
  scene_view()->envelope_state = kSceneEnvelopeIdle;
  EXPECT_EQ(e->step_index, 1);
  EXPECT_EQ(e->primary_parts[0].part_visible, 0);
  EXPECT_EQ(e->primary_parts[1].part_visible, 1);
  EXPECT_EQ(e->secondary_parts[0].part_visible, 1);  // thrown, not hidden
  scripted_stage_end(e, 0);
  EXPECT_EQ(e->primary_parts[1].part_visible, 0);
  EXPECT_EQ(e->step_index, 2);
  scripted_stage_end(e, 0);  // the last: no section left
  EXPECT_EQ(e->step_index, 2);
  e->definition = nullptr;
  delete e;
}

TEST_F(ScriptedTest, PartsDrawBrightenedByTheirGlowAndTheMarkedOnesLastFadedByTheCharge) {
  BatchDevice device;
  instance_sets_clear();
  PieceDrawParams draw{2.0f, 3.0f, 4.0f};
  KindParamRecord params{};
  params.piece_draw_params = arena->add(&draw);
  ObjectDefinition definition;
  DefinitionPart named[3];
  for (uint32_t i = 0; i < 3; ++i) {
    named[i].name_hash = 600 + i;
    instance_set_allocate_batches(instance_set_get_or_create(&named[i].name_hash), 1, 46, 3, 1);
  }
  ScriptedEntity* e = make("{stage_count = 1, stages = {{strength = 0}}}");
  e->kind_params = arena->add(&params);
  e->flags &= ~kSpawning;
  e->draw_disabled = 0;
  e->spawn_fraction = 1.0f;
  e->primary_parts.resize(3);
  for (size_t i = 0; i < 3; ++i) {
    object_part_init(&e->primary_parts[i]);
    e->primary_parts[i].definition_part = &named[i];
    e->primary_parts[i].part_visible = 1;
  }
  for (int i = 0; i < 4; ++i) e->colour_c[i] = 0.5f, e->colour_d[i] = 0.25f;
  e->primary_parts[0].part_float = 1.0f;  // glowing
  e->primary_parts[2].part_float = 0.5f;  // glowing, marked
  e->marked_parts = {&e->primary_parts[2], &e->primary_parts[1]};
  e->charge_level = 0.25f;
  e->definition = &definition;

  const auto set = [](uint32_t key) -> const InstanceSet& { return *instance_set_find(&key); };
  const auto count = [&](uint32_t key) { return set(key).batches_in_use ? set(key).batches[0]->count : 0u; };
  const auto vector = [](uint32_t slot) {
    Vec4 v;
    std::memcpy(&v, kiln::gfx::gpu_pointer(slot), 16);
    return v;
  };
  const auto edge = [&](uint32_t key) { return vector(instance_batch_edge_slot(set(key).batches[0])); };
  const auto face = [&](uint32_t key) { return vector(instance_batch_face_slot(set(key).batches[0])); };

  e->submit_shapes();
  // Each part once; the glow of 1 multiplies both colours by 1 + K, alpha kept.
  for (uint32_t key : {600u, 601u, 602u}) EXPECT_EQ(count(key), 1u) << key;
  EXPECT_FLOAT_EQ(edge(600).x, 0.5f * (1.0f + sc::kGlowFactor));
  EXPECT_FLOAT_EQ(face(600).z, 0.25f * (1.0f + sc::kGlowFactor));
  EXPECT_FLOAT_EQ(edge(600).w, 0.5f);
  // The marked parts: the third colour's alpha times the charge.
  EXPECT_FLOAT_EQ(edge(601).x, 0.5f);
  EXPECT_FLOAT_EQ(edge(601).w, 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(face(601).w, 0.25f);
  EXPECT_FLOAT_EQ(edge(602).y, 0.5f * (1.0f + sc::kGlowFactor * 0.25f));

  // Without its definition only the marked parts are drawn; hidden or
  // unnamed parts never.
  instance_sets_reset_all();
  e->definition = nullptr;
  e->primary_parts[1].part_visible = 0;
  e->submit_shapes();
  EXPECT_EQ(count(600), 0u);
  EXPECT_EQ(count(601), 0u);
  EXPECT_EQ(count(602), 1u);
  instance_sets_reset_all();
  e->definition = &definition;
  e->primary_parts[0].definition_part = nullptr;
  e->submit_shapes();
  EXPECT_EQ(count(600), 0u);
  EXPECT_EQ(count(602), 1u);
  // With the body hidden nothing is drawn.
  instance_sets_reset_all();
  e->draw_disabled = 1;
  e->submit_shapes();
  EXPECT_EQ(count(602), 0u);
  e->marked_parts.clear();
  delete e;
  instance_sets_clear();
}

// The strength ring is drawn only once the style records resolve: without
// them the entity draws nothing at all.
TEST_F(ScriptedTest, WithoutItsStyleRecordsTheEntityDrawsNotEvenItsRing) {
  BatchDevice device;
  PieceDrawParams draw{2.0f, 3.0f, 4.0f};
  KindParamRecord params{};
  params.piece_draw_params = arena->add(&draw);
  ScriptedEntity* e = make("{stage_count = 1, stages = {{strength = 2}}}");
  e->draw_disabled = 0;
  e->kind_params = DataHandle{};
  e->submit_shapes();
  EXPECT_EQ(BatchDevice::vertices(), 0);
  e->kind_params = arena->add(&params);
  e->submit_shapes();
  // The whole ring: 128 segments of four vertices.
  EXPECT_EQ(BatchDevice::vertices(), 4 * 128);
  delete e;
}

// The body shows while the entity turns toward the camera and hides while it
// turns away, whichever side the camera looks from.
TEST_F(ScriptedTest, TheBodyIsDrawnWhileTheEntityFacesTheCamera) {
  ScriptedEntity* e = make("{stage_count = 1, stages = {{strength = 1}}}");
  const Mat44 saved = camera_block.free_camera_matrix;
  struct Case {
    float camera_axis_z;  // the camera's viewing axis along z
    float direction_z;
    uint8_t hidden;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case c : {Case{1.0f, -1.0f, 0}, Case{1.0f, 1.0f, 1}, Case{-1.0f, 1.0f, 0}, Case{-1.0f, -1.0f, 1},
                       Case{1.0f, 0.0f, 0}, Case{1.0f, sc::kFacingThreshold, 1}, Case{1.0f, nan, 1}}) {
    camera_block.free_camera_matrix = Mat44{};
    camera_block.free_camera_matrix.m[2][2] = c.camera_axis_z;
    e->direction = Vec4{0.0f, 0.0f, c.direction_z, 0.0f};
    e->draw_disabled = 2;
    e->transform_changed();
    EXPECT_EQ(e->draw_disabled, c.hidden) << c.camera_axis_z << " " << c.direction_z;
  }
  camera_block.free_camera_matrix = saved;
  delete e;
}

std::vector<float> g_finish_colours;
void record_finish(const Vec4*, const HubItemStyle* style, int32_t, int32_t) {
  const auto* keyed = dynamic_cast<const KeyedItemStyle*>(style);
  g_finish_colours.push_back(keyed ? keyed->base_colour[0] : -1.0f);
}

TEST_F(ScriptedTest, TheFinishItemTakesTheDefinitionsStyleAndFactorsOrTheUnscaledDefault) {
  KeyedItemStyle own, fallback;
  own.base_colour[0] = 0.5f;
  fallback.base_colour[0] = 0.25f;
  MarkerDefaults markers{};
  markers.style = arena->add(&fallback);
  services.links.marker_defaults = arena->add(&markers);
  services.links_set = true;
  KindParamRecord with_style{}, without_style{};
  with_style.marker_style = arena->add(&own);
  with_style.colour_d[0] = 4.0f;
  without_style.colour_d[0] = 2.0f;
  entity_hub_item_sink = &record_finish;
  const struct {
    const char* what;
    const KindParamRecord* definition;  // null: the handle does not resolve
    float colour;
  } cases[] = {{"its own style, scaled", &with_style, 2.0f},
               {"the default style, scaled", &without_style, 0.5f},
               {"the default style, unscaled", nullptr, 0.25f}};
  for (const auto& c : cases) {
    g_finish_colours.clear();
    ScriptedEntity* e = make("{stage_count = 1, stages = {{strength = 1}}}");
    e->definition_handle = c.definition ? arena->add(const_cast<KindParamRecord*>(c.definition)) : DataHandle{};
    scripted_stage_end(e, 0);
    EXPECT_EQ(g_finish_colours, std::vector<float>{c.colour}) << c.what;
    delete e;
  }
  // Neither style: no item.
  g_finish_colours.clear();
  markers.style = DataHandle{};
  ScriptedEntity* e = make("{stage_count = 1, stages = {{strength = 1}}}");
  scripted_stage_end(e, 0);
  EXPECT_TRUE(g_finish_colours.empty());
  delete e;
  entity_hub_item_sink = &hub_add_item;
}

}  // namespace
}  // namespace vantor::test

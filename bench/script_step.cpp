// One script step with every thread of the pool asleep, a Lua loop that
// calls a spawn binding (the game side does nothing), per step and per
// call, one play step of a scripted entity whose step hook calls into
// Lua, per step, and one step of a script that calls one binding of each
// play-rule family (values, records, counts, participants, awards,
// patterns, messages, events, objects), per step.
#include <benchmark/benchmark.h>

#include "core/bases/entity_script_bridge.h"
#include "entities/scripted/scripted_entity.h"
#include "platform/system/service_registry.h"
#include "script/host/entity_bridge.h"
#include "script/host/script_host.h"
#include "script/script_game.h"

namespace {

using namespace vantor;

struct Play {
  Play() {
    script_game_services_set(nullptr);
    script_context_init(&context);
    script_context_create(&context);
  }
  ~Play() {
    script_context_close_host(&context);
    script_context_destroy(&context);
  }
  void run(const char* code) {
    luaL_loadstring(context.host->state, code);
    lua_pcall(context.host->state, 0, 0, 0);
  }
  ScriptContext context;
};

void BM_StepWithEveryThreadAsleep(benchmark::State& state) {
  Play play;
  play.run("function sleeper() wait(1e30) end");
  for (uint32_t i = 0; i < kScriptThreadCount; ++i) script_host_start_global(play.context.host, "sleeper");
  for (auto _ : state) script_context_step(&play.context, 1.0f / 60.0f);
  state.counters["threads"] = double(play.context.host->pool->active.size());
}
BENCHMARK(BM_StepWithEveryThreadAsleep);

void BM_SpawnBindingCalls(benchmark::State& state) {
  Play play;
  play.run("function spawn_many(n) for i = 1, n do game.spawn_at(2, i, 2, 3) end end");
  lua_State* L = play.context.host->state;
  const int calls = 1000;
  for (auto _ : state) {
    lua_getglobal(L, "spawn_many");
    lua_pushnumber(L, calls);
    lua_pcall(L, 1, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_SpawnBindingCalls);

void BM_ScriptedEntityStepWithItsHook(benchmark::State& state) {
  Play play;
  lua_State* L = play.context.host->state;
  if (!service_registry) service_registry_create();
  service_registry->slots[script_service_slot] = play.context.host;
  entity_script_bridge_set(&script_entity_bridge());
  play.run("entity = {stage_count = 1, stages = {{strength = 3, seek = true, target = {50, 0, 0}, speed = 1}},"
           " behaviour = {on_step = function(t) t.steps = (t.steps or 0) + 1 end}}");
  lua_getglobal(L, "entity");
  const Vec4 at{0, 0, 0, 1};
  auto* e = new ScriptedEntity(&at, L);
  for (auto _ : state) {
    scripted_entity_update(e);
    // The hook's threads finish at once; the pool takes them back.
    script_context_step(&play.context, 1.0f / 60.0f);
  }
  delete e;
  entity_script_bridge_set(nullptr);
  service_registry->slots[script_service_slot] = nullptr;
}
BENCHMARK(BM_ScriptedEntityStepWithItsHook);

void BM_PlayRuleBindingsStep(benchmark::State& state) {
  Play play;
  play.run(
      "function step()\n"
      "  local s = game.score() + game.counter_total() + game.opponents() + game.team_mates()\n"
      "  local x, y, z = game.participant_position(0)\n"
      "  game.set_record_values(s, x)\n"
      "  game.count_tally()\n"
      "  game.preset_first(-1)\n"
      "  game.send_participants_value(1)\n"
      "  game.send_opponents_value(1, 2)\n"
      "  game.award_a(-1)\n"
      "  game.pattern_count('vee')\n"
      "  game.pattern_spawn_kind(2, 'vee', 0, 0, 0, 1, 0, 0)\n"
      "  game.show_message('PLAY_BONUS_TIME', 1)\n"
      "  game.update_message_elements()\n"
      "  game.bonus_time(1)\n"
      "  game.capture_zone_ratio(0)\n"
      "  game.teleporter_link(1, 2)\n"
      "end");
  lua_State* L = play.context.host->state;
  lua_getglobal(L, "step");
  if (lua_pcall(L, 0, 0, 0) != 0) {
    state.SkipWithError(lua_tostring(L, -1));
    return;
  }
  for (auto _ : state) {
    lua_getglobal(L, "step");
    lua_pcall(L, 0, 0, 0);
  }
}
BENCHMARK(BM_PlayRuleBindingsStep);

}  // namespace

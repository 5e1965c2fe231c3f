// One script step with every thread of the pool asleep, and a Lua loop that
// calls a spawn binding (the game side does nothing), per step and per call.
#include <benchmark/benchmark.h>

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

}  // namespace

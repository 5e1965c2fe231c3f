// The chasers' target asks over a crowd of chasers on the field, in the
// cases players meet: one to five players, some frozen, only one of four
// controlled here (online play), none to take, none at all, and chasers
// claimed by a player. Items are chasers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/shared/shared_object.h"
#include "entities/entity/entity_helpers.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/wobbling_chaser.h"
#include "entities/participants/participant.h"
#include "entities/world/world_update.h"
#include "platform/maths/random.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

struct Players {
  int count;
  int frozen;  // the first this many are frozen
  int local;   // the last this many are controlled here
  bool claimed;
};

// By the bench's argument: 0 the play's four, 1 one, 2 two, 3 three, 4 five,
// 5 four with two frozen, 6 four with one local, 7 four all frozen, 8 none,
// 9 the play's four with every chaser claimed by the first.
constexpr Players kCases[] = {{4, 0, 4, false}, {1, 0, 1, false}, {2, 0, 2, false}, {3, 0, 3, false},
                              {5, 0, 5, false}, {4, 2, 4, false}, {4, 0, 1, false}, {4, 4, 4, false},
                              {0, 0, 0, false}, {4, 0, 4, true}};

struct Crowd {
  explicit Crowd(const Players& c) {
    const Vec4 places[5] = {{-200, -150, 0, 1}, {200, -150, 0, 1}, {-200, 150, 0, 1}, {200, 150, 0, 1}, {0, 0, 0, 1}};
    for (int i = 0; i < c.count; ++i) {
      auto* p = new Participant(&places[i], "");
      object_set_local(&p->shared, i >= c.count - c.local);
      if (i < c.frozen) p->timers.slots[kFreezeTimerSlot] = 1.0f;
      players.push_back(p);
    }
    RandomMt19937 random;
    mt19937_seed(&random, 7);
    const auto draw = [&random] { return float(mt19937_next(&random)) * 2.3283064e-10f - 0.5f; };
    for (int i = 0; i < 256; ++i) {
      const Vec4 at{draw() * 600.0f, draw() * 450.0f, 0.0f, 1.0f};
      // Other objects' storage between the chasers, as in the play: no one
      // lucky or unlucky placing against the players decides the time.
      between.emplace_back(16 * (1 + mt19937_next(&random) % 64));
      auto* e = new EntityKind2(&at);
      e->velocity = Vec4{draw(), draw(), 0.0f, 0.0f};
      if (c.claimed) e->owner_link = players.front();
      chasers.push_back(e);
    }
    for (int i = 0; i < kMoves * c.count; ++i) moves.push_back(Vec4{draw() * 600.0f, draw() * 450.0f, 0.0f, 1.0f});
  }
  ~Crowd() {
    for (EntityKind2* e : chasers) delete e;
    for (Participant* p : players) delete p;
  }
  // The players somewhere else each round, as they move in the play: the
  // branches of a round's asks are not the last round's, which a processor
  // would otherwise learn in a loop this short.
  void move_players() {
    const Vec4* at = &moves[players.size() * size_t(round++ % kMoves)];
    for (Participant* p : players) p->position = *at++;
  }

  static constexpr int kMoves = 64;
  std::vector<Participant*> players;
  std::vector<EntityKind2*> chasers;
  std::vector<std::vector<char>> between;
  std::vector<Vec4> moves;
  int round = 0;
};

// The heading's turn on the target each chaser makes every step.
void BM_ChaserHeading(benchmark::State& state) {
  Crowd crowd(kCases[state.range(0)]);
  for (auto _ : state) {
    crowd.move_players();
    for (EntityKind2* e : crowd.chasers) e->update_heading();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(crowd.chasers.size()));
}
BENCHMARK(BM_ChaserHeading)->DenseRange(0, 9);

// The chaser's whole step: the wobble, the pull on the target and the grid
// query's request. The pulls start again each round so the speeds stay
// those of the play. in_walk: with the walk's answers set, as the world's
// walk makes the step.
void chaser_steps(benchmark::State& state, bool in_walk) {
  bench::StepServices services;
  world_services_set(&services);
  const WorldWalkSteady walk{&services, services.step_length(), nullptr};
  if (in_walk) world_walk_steady = &walk;
  Crowd crowd(kCases[state.range(0)]);
  for (auto _ : state) {
    crowd.move_players();
    for (EntityKind2* e : crowd.chasers) {
      e->pull = kind_constants::kChaserStartPull;
      e->update();
    }
    benchmark::ClobberMemory();
  }
  world_walk_steady = nullptr;
  state.SetItemsProcessed(state.iterations() * int64_t(crowd.chasers.size()));
}

void BM_ChaserStep(benchmark::State& state) { chaser_steps(state, false); }
BENCHMARK(BM_ChaserStep)->DenseRange(0, 9);

void BM_ChaserStepInWalk(benchmark::State& state) { chaser_steps(state, true); }
BENCHMARK(BM_ChaserStepInWalk)->DenseRange(0, 9);

// The linked-target ask alone, as the other kinds make it.
void BM_LinkedTargetAsk(benchmark::State& state) {
  Crowd crowd(kCases[state.range(0)]);
  for (auto _ : state) {
    crowd.move_players();
    for (const EntityKind2* e : crowd.chasers) benchmark::DoNotOptimize(entity_find_linked_target(e));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(crowd.chasers.size()));
}
BENCHMARK(BM_LinkedTargetAsk)->DenseRange(0, 9);

}  // namespace

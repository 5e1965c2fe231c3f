// The fixed step's walks of the world objects and of the rewards after a
// level's churn: objects made and removed in a random order leave the lists'
// order unlike the memory's, as in a busy level, so each walk waits on the
// memory of every member it reaches; a struck ring's push of every world
// object near it over the same world; and the step on a rounded solid field,
// two in three of the rewards at rest on it, with obstacles kept in a ring
// or not. The time per step and per object.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "core/shared/shared_object.h"
#include "entities/entity/entity.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "game/world/world_walks.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

// Count long-lived rewards on a square, replaced one by one in a random
// order three times over.
std::vector<RewardObject*> churned_rewards(int count) {
  std::mt19937 random(94);
  const auto place = [&] {
    const Vec4 at{float(random() % 800) - 400.0f, float(random() % 800) - 400.0f, 0.0f, 1.0f};
    auto* r = new RewardObject(&at, 1 + int(random() % 3));
    r->lifetime = 1.0e9f;
    return r;
  };
  std::vector<RewardObject*> rewards;
  for (int i = 0; i < count; ++i) rewards.push_back(place());
  for (int i = 0; i < 3 * count; ++i) {
    const size_t at = random() % rewards.size();
    delete rewards[at];
    rewards[at] = place();
  }
  return rewards;
}

void BM_WorldObjectsStepChurned(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  const int count = int(state.range(0));
  churned_rewards(count);
  for (auto _ : state) world_objects_step(nullptr, 1.0f / 60.0f);
  bench::world_bench_end(state, size_t(count));
}
BENCHMARK(BM_WorldObjectsStepChurned)->Arg(1000)->Arg(4000);

// A solid of the play levels' sort as the field, registered as the play
// field too.
class SolidFieldServices : public bench::StepServices {
 public:
  SolidFieldServices() : field(bench::solid_play_field()) {}
  ~SolidFieldServices() override { bench::solid_play_field_free(field); }
  ShapedKind* play_field_shape() override { return field; }
  ShapedKind* field;
};

// Churned rewards, two in three still, stepped over the services' field.
void step_on_field(benchmark::State& state, SolidFieldServices& services) {
  world_services_set(&services);
  const int count = int(state.range(0));
  std::vector<RewardObject*> rewards = churned_rewards(count);
  for (size_t i = 0; i < rewards.size(); ++i)
    if (i % 3 != 0) rewards[i]->velocity = Vec4{};
  // The first steps bring every reward onto the surface and the still ones
  // to rest.
  for (int i = 0; i < 8; ++i) world_objects_step(nullptr, 1.0f / 60.0f);
  for (auto _ : state) world_objects_step(nullptr, 1.0f / 60.0f);
  bench::world_bench_end(state, size_t(count));
}

void BM_WorldObjectsStepOnSolid(benchmark::State& state) {
  SolidFieldServices services;
  step_on_field(state, services);
}
BENCHMARK(BM_WorldObjectsStepOnSolid)->Arg(1000);

// The same step with services that keep their obstacles in a ring, as the
// game's do: with a second argument the ring holds one obstacle, which no
// object meets.
class RingFieldServices : public SolidFieldServices {
 public:
  explicit RingFieldServices(bool one) {
    head_.next = one ? &obstacle_ : &head_;
    obstacle_link_ = &head_.next;
    obstacle_head_ = &head_;
  }
  void obstacle_contacts(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) override {
    benchmark::DoNotOptimize(position);
  }

 private:
  struct Link {
    const void* next;
  };
  Link head_{};
  Link obstacle_{};
};

void BM_WorldObjectsStepObstacleRing(benchmark::State& state) {
  RingFieldServices services(state.range(1) != 0);
  step_on_field(state, services);
}
BENCHMARK(BM_WorldObjectsStepObstacleRing)->Args({1000, 0})->Args({1000, 1});

void BM_RewardsAttractStepChurned(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  std::vector<Participant*> participants;
  for (int i = 0; i < 4; ++i) {
    const ParticipantSpawnRecord spawn{Vec4{float(i) * 300.0f - 450.0f, 600.0f, 0.0f, 1.0f}};
    ParticipantInit init;
    init.spawn = &spawn;
    init.data_name = "";
    init.name_number = i + 1;
    participants.push_back(new Participant(init));
    object_set_local(&participants.back()->shared, true);
  }
  const int count = int(state.range(0));
  churned_rewards(count);
  for (auto _ : state) rewards_attract_step();
  bench::world_bench_end(state, size_t(count));
}
BENCHMARK(BM_RewardsAttractStepChurned)->Arg(1000)->Arg(4000);

void BM_RingPushChurned(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  play_prepare_grids();
  const int count = int(state.range(0));
  churned_rewards(count);
  const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
  auto* ring = new EntityKind5(&at);
  // A ring is struck a few times a step at most, between walks that have
  // filled the caches with other things: with a second argument the caches
  // are filled with other data before every push.
  std::vector<char> other(state.range(1) ? 48u << 20 : 0u);
  for (auto _ : state) {
    if (!other.empty()) {
      state.PauseTiming();
      for (size_t i = 0; i < other.size(); i += 64) other[i] = char(other[i] + 1);
      state.ResumeTiming();
    }
    entity_push_neighbours(ring);
  }
  bench::world_bench_end(state, size_t(count));
}
BENCHMARK(BM_RingPushChurned)->Args({1000, 0})->Args({4000, 0})->Args({2300, 1});

// The same push in a play crowd: entities about the ring, most of them
// within its reach, among as many churned rewards, which it passes over.
void BM_RingPushCrowd(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  play_prepare_grids();
  const int count = int(state.range(0));
  churned_rewards(count);
  std::mt19937 random(17);
  for (int i = 0; i < count; ++i) {
    const Vec4 at{float(random() % 200) - 100.0f, float(random() % 120) - 60.0f, 0.0f, 1.0f};
    new Entity(&at, 2, "");
  }
  const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
  auto* ring = new EntityKind5(&at);
  for (auto _ : state) entity_push_neighbours(ring);
  bench::world_bench_end(state, size_t(2 * count));
}
BENCHMARK(BM_RingPushCrowd)->Arg(1200);

}  // namespace

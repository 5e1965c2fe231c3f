// The shots' walk over a populated entity grid: a few hundred shots, each
// swept along its last movement against the cells it can reach, per frame;
// and the same walk with the barrier tests over linked kind-16 and kind-43
// pairs on a flat field, per shot.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/kinds/linked/linked_node.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/large_world_object.h"
#include "entities/shot_sweep_lanes.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "filed_objects.h"
#include "platform/maths/cpu_lanes.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace {
using namespace vantor;

// Shots at random places within the half width, each launched in a random
// direction and last seen one step back along it.
std::vector<LargeWorldObject*> scatter_shots(std::mt19937& gen, int64_t count, float half, float speed) {
  std::uniform_real_distribution<float> place(-half, half);
  std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
  std::vector<LargeWorldObject*> shots;
  const Vec4 still{0, 0, 0, 0};
  for (int64_t i = 0; i < count; ++i) {
    const Vec4 at{place(gen), place(gen), 0, 1};
    const Vec4 launch{turn(gen), turn(gen), 0, 0};
    LargeWorldObject* s =
        large_world_object_init(world_storage_take(sizeof(LargeWorldObject)), &at, &still, &launch, 0, 0, speed);
    s->last_position = Vec4{s->position.x - s->velocity.x / 60.0f, s->position.y - s->velocity.y / 60.0f, 0, 1};
    shots.push_back(s);
  }
  return shots;
}

void BM_LargeObjectsStep(benchmark::State& state) {
  std::mt19937 gen(7);
  // Objects shots can touch.
  const auto objects = bench::filed_objects_scatter(gen, 2000, kObjectTouchA);
  // About one and a half cells per step.
  const std::vector<LargeWorldObject*> shots = scatter_shots(gen, state.range(0), 512.0f, 2880.0f);
  for (auto _ : state) large_objects_step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
}
BENCHMARK(BM_LargeObjectsStep)->Arg(300)->Arg(600);

// The same sweep in a play-sized crowd: a thousand objects within 70 by 45
// of the centre, a few dozen to the cell.
void BM_LargeObjectsStepCrowded(benchmark::State& state) {
  // The second argument: 1 tests the members eight at a time where the
  // processor can, 0 four.
  const bool widest = shot_sweep_lanes_eight;
  shot_sweep_lanes_eight = state.range(1) != 0 && cpu_has_avx2();
  std::mt19937 gen(7);
  play_prepare_grids();
  std::uniform_real_distribution<float> x(-70.0f, 70.0f), y(-45.0f, 45.0f);
  std::vector<std::unique_ptr<bench::Filed>> objects;
  for (int i = 0; i < 1000; ++i)
    objects.push_back(std::make_unique<bench::Filed>(Vec4{x(gen), y(gen), 0, 1}, kObjectTouchA));
  const std::vector<LargeWorldObject*> shots = scatter_shots(gen, state.range(0), 45.0f, 600.0f);
  for (auto _ : state) large_objects_step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
  shot_sweep_lanes_eight = widest;
}
BENCHMARK(BM_LargeObjectsStepCrowded)->Args({150, 0})->Args({150, 1});

// The crowd heaped as a busy play leaves it: twelve hundred objects on a few
// cells, most of them spawning or outside the shots' class, every fifth gone
// from its cell (its entry closed up by the first step), and a play's sixteen
// shots.
// A heap of 1,200 small objects in a few cells, some touchable, some
// spawning, every fifth gone again.
std::vector<std::unique_ptr<bench::Filed>> heaped_crowd(std::mt19937& gen) {
  std::uniform_real_distribution<float> x(-40.0f, 40.0f), y(-30.0f, 30.0f);
  std::uniform_int_distribution<int> kind(0, 3);
  std::vector<std::unique_ptr<bench::Filed>> objects;
  for (int i = 0; i < 1200; ++i) {
    const int k = kind(gen);
    auto o = std::make_unique<bench::Filed>(Vec4{x(gen), y(gen), 0, 1}, 0);
    o->flags &= ~(kSpawning | kObjectTouchA);
    o->flags |= k == 0 ? kObjectTouchA : k == 1 ? kSpawning : 0u;
    o->radius = 0.5f;
    objects.push_back(std::move(o));
  }
  for (size_t i = 0; i < objects.size(); i += 5) objects[i].reset();
  return objects;
}

void BM_LargeObjectsStepHeaped(benchmark::State& state) {
  // The second argument: 1 tests the members eight at a time where the
  // processor can, 0 four.
  const bool widest = shot_sweep_lanes_eight;
  shot_sweep_lanes_eight = state.range(1) != 0 && cpu_has_avx2();
  std::mt19937 gen(7);
  play_prepare_grids();
  const std::vector<std::unique_ptr<bench::Filed>> objects = heaped_crowd(gen);
  const std::vector<LargeWorldObject*> shots = scatter_shots(gen, state.range(0), 30.0f, 600.0f);
  for (auto _ : state) large_objects_step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
  shot_sweep_lanes_eight = widest;
}
BENCHMARK(BM_LargeObjectsStepHeaped)->Args({16, 0})->Args({16, 1});

// The heaped crowd with range(1) KiB of other data read before each step,
// as the rest of a play frame does between two fixed steps: the members'
// lines are no longer near at hand when the first shots sweep.
void BM_LargeObjectsStepHeapedChurned(benchmark::State& state) {
  const bool widest = shot_sweep_lanes_eight;
  shot_sweep_lanes_eight = cpu_has_avx2();
  std::mt19937 gen(7);
  play_prepare_grids();
  const std::vector<std::unique_ptr<bench::Filed>> objects = heaped_crowd(gen);
  const std::vector<LargeWorldObject*> shots = scatter_shots(gen, state.range(0), 30.0f, 600.0f);
  std::vector<char> other(size_t(state.range(1)) * 1024, 1);
  for (auto _ : state) {
    for (size_t i = 0; i < other.size(); i += 64) benchmark::DoNotOptimize(other[i]);
    large_objects_step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
  shot_sweep_lanes_eight = widest;
}
BENCHMARK(BM_LargeObjectsStepHeapedChurned)->Args({16, 48})->Args({16, 1024})->Args({16, 8192});

class FlatField : public ShapedKindDefault {
 public:
  FlatField() : ShapedKindDefault(600.0f, 600.0f, 4.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    *out = Vec4{0, 0, 1, 0};
    *hint = 0;
    return out;
  }
};

class FieldServices : public AbsentWorldServices {
 public:
  ShapedKind* play_field_shape() override { return &field; }
  float step_length() override { return 1.0f / 60.0f; }
  FlatField field;
};

template <typename Node>
void place_pair(std::mt19937& gen, Vec4 Node::*prior, void (*link)(Entity*, Entity*), std::vector<Entity*>* out) {
  std::uniform_real_distribution<float> place(-500.0f, 500.0f);
  const Vec4 a{place(gen), place(gen), 0, 1};
  const Vec4 b{a.x + 30.0f, a.y + 5.0f, 0, 1};
  auto* first = new Node(&a);
  auto* second = new Node(&b);
  link(first, second);
  for (Node* n : {first, second}) {
    n->flags &= ~kSpawning;
    n->*prior = Vec4{n->position.x, n->position.y - 1.0f, 0, 1};  // moving up one unit a step
    out->push_back(n);
  }
}

void BM_LargeObjectsBarriers(benchmark::State& state) {
  FieldServices services;
  world_services_set(&services);
  std::mt19937 gen(11);
  std::vector<Entity*> nodes;
  for (int64_t i = 0; i < state.range(1); ++i) {
    place_pair<EntityKind16>(gen, &EntityKind16::previous_position, kind16_link_pair, &nodes);
    place_pair<EntityKind43>(gen, &EntityKind43::prior_position, kind43_link_pair, &nodes);
  }
  const std::vector<LargeWorldObject*> shots = scatter_shots(gen, state.range(0), 500.0f, 600.0f);
  for (auto _ : state) large_objects_step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
  for (Entity* n : nodes) world_object_delete(n, 1);
  world_services_set(nullptr);
}
BENCHMARK(BM_LargeObjectsBarriers)->Args({300, 8})->Args({300, 32});

}  // namespace

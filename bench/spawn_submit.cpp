// Per-frame cost of the play's submission pass over the spawning objects: a
// crowd of entities, a share of them spawning (their effect raised, most
// without secondary parts, some hidden), walked for those that submit.
// Arg 0: the entities; 1: the spawning share in percent; 2: 1 to add an
// object of no class's list, so that the world's own walk runs instead of
// the entities'.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/world/world_object.h"
#include "entities/world/world_submit.h"

namespace {
using namespace vantor;

constexpr uint32_t kSubmitMask = kObjectQueued | kObjectParticipant | kSpawning | kObjectHidden;

void BM_SpawnSubmitPass(benchmark::State& st) {
  const int n = int(st.range(0));
  const uint32_t share = uint32_t(st.range(1));
  std::mt19937 random(5);
  std::vector<std::unique_ptr<Entity>> entities;
  for (int i = 0; i < n; ++i) {
    const Vec4 at{float(i % 40) * 4.0f, float(i / 40) * 4.0f, 0.0f, 1.0f};
    auto e = std::make_unique<Entity>(&at, 2, "");
    e->flags &= ~(kSpawning | kObjectParticipant | kObjectQueued | kObjectHidden);
    if (random() % 100 < share) e->flags |= kSpawning;
    if (random() % 6 == 0) e->flags |= kObjectHidden;
    e->spawn_effect_done = 1;
    // A few with parts to fly in: those call spawn_submit every frame.
    e->no_secondary_parts = random() % 20 != 0;
    entities.push_back(std::move(e));
  }
  std::unique_ptr<WorldObject> unlisted;
  if (st.range(2) != 0) {
    const Vec4 at{0, 0, 0, 1};
    unlisted = std::make_unique<WorldObject>(&at, 7, nullptr);
  }
  for (auto _ : st) {
    world_objects_spawn_submit(kSubmitMask);
    spawn_lists_clear();
  }
  st.SetItemsProcessed(int64_t(st.iterations()) * n);
  st.counters["all_listed"] = world_members_all_listed() ? 1 : 0;
}
BENCHMARK(BM_SpawnSubmitPass)
    ->Args({1200, 35, 0})
    ->Args({1200, 100, 0})
    ->Args({1200, 0, 0})
    ->Args({1200, 35, 1})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// One hit pass of a wave over an entity grid holding a few thousand objects
// (the cells its radius covers, the distance tests and the delivery), per
// pass, at two radii.
#include <benchmark/benchmark.h>

#include <random>

#include "entities/entity/entity.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/large_world_object.h"
#include "filed_objects.h"

namespace {
using namespace vantor;

void BM_HitPass(benchmark::State& state) {
  std::mt19937 gen(5);
  const auto objects = bench::filed_objects_scatter(gen, 4000);
  const Vec4 centre{0, 0, 0, 1};
  HitWave* wave = owned_object_init(world_storage_take(sizeof(HitWave)), &centre, nullptr, 6, nullptr, 1000.0f, 0.0f);
  wave->radius = float(state.range(0));
  for (auto _ : state) hit_wave_pass(wave);
  state.SetItemsProcessed(state.iterations());
  world_object_delete(wave, 1);
}
BENCHMARK(BM_HitPass)->Arg(48)->Arg(160);

}  // namespace

namespace {
using namespace vantor;

// One sweep of mode 0 (radius alone, counted, hostile shots cleared) and of
// mode 2 (with each object's radius) over the same crowd, per pass.
void BM_SweepPass(benchmark::State& state) {
  std::mt19937 gen(9);
  const auto objects = bench::filed_objects_scatter(gen, 4000);
  large_object_grid_prepare();
  const Vec4 centre{0, 0, 0, 1};
  HitWave* wave = owned_object_init(world_storage_take(sizeof(HitWave)), &centre, nullptr, uint32_t(state.range(0)),
                                    nullptr, 1000.0f, 0.0f);
  wave->radius = 160.0f;
  for (auto _ : state) hit_wave_pass(wave);
  state.SetItemsProcessed(state.iterations());
  world_object_delete(wave, 1);
}
BENCHMARK(BM_SweepPass)->Arg(0)->Arg(2);

}  // namespace

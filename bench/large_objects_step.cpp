// The shots' walk over a populated entity grid: a few hundred shots, each
// swept along its last movement against the cells it can reach, per frame.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/large_world_object.h"
#include "filed_objects.h"

namespace {
using namespace vantor;

void BM_LargeObjectsStep(benchmark::State& state) {
  std::mt19937 gen(7);
  // Objects shots can touch.
  const auto objects = bench::filed_objects_scatter(gen, 2000, kObjectTouchA);
  std::uniform_real_distribution<float> place(-512.0f, 512.0f);
  std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
  std::vector<LargeWorldObject*> shots;
  const Vec4 still{0, 0, 0, 0};
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Vec4 at{place(gen), place(gen), 0, 1};
    const Vec4 launch{turn(gen), turn(gen), 0, 0};
    LargeWorldObject* s =
        large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &still, &launch, 0, 0, 2880.0f);
    // About one and a half cells per step.
    s->last_position = Vec4{s->position.x - s->velocity.x / 60.0f, s->position.y - s->velocity.y / 60.0f, 0, 1};
    shots.push_back(s);
  }
  for (auto _ : state) large_objects_step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (LargeWorldObject* s : shots) large_world_object_delete(s, 1);
}
BENCHMARK(BM_LargeObjectsStep)->Arg(300)->Arg(600);

}  // namespace

// One hit pass of a wave over an entity grid holding a few thousand objects
// (the cells its radius covers, the distance tests and the delivery), per
// pass, at two radii.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/hit_wave/hit_wave.h"

namespace {
using namespace vantor;

// A world object filed in the grid cell of its position; hits do nothing.
class Filed : public WorldObject {
 public:
  explicit Filed(const Vec4& at) : WorldObject(&at, 20, nullptr) {
    radius = 4.0f;
    object_list_append(&entity_grid[entity_grid_cell_of(&position)].head, &cell_link);
  }
  ~Filed() override { object_list_unlink(&cell_link); }
  ObjectListNode cell_link{this};
};

void BM_HitPass(benchmark::State& state) {
  entity_grid_prepare();
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> place(-512.0f, 512.0f);
  std::vector<std::unique_ptr<Filed>> objects;
  for (int i = 0; i < 4000; ++i) objects.push_back(std::make_unique<Filed>(Vec4{place(gen), place(gen), 0, 1}));
  const Vec4 centre{0, 0, 0, 1};
  HitWave* wave = owned_object_init(::operator new(sizeof(HitWave)), &centre, nullptr, 6, nullptr, 1000.0f, 0.0f);
  wave->radius = float(state.range(0));
  for (auto _ : state) hit_wave_pass(wave);
  state.SetItemsProcessed(state.iterations());
  world_object_delete(wave, 1);
}
BENCHMARK(BM_HitPass)->Arg(48)->Arg(160);

}  // namespace

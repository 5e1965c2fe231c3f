// A frame's fill of the mesh's item grid: the frame's start, then a crowd
// of small spheres over the play area (a few across cell borders) and some
// larger ones; the time per frame.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "render/sim/item_grid.h"

namespace {
using namespace vantor;

// The second argument: whether the items have a reach (param_a above
// zero); the play field's mostly have none.
void BM_ItemGridFill(benchmark::State& state) {
  ItemGrid grid;
  const Vec4 low{-256.0f, -256.0f, -256.0f, 0.0f}, high{256.0f, 256.0f, 256.0f, 0.0f};
  item_grid_init(&grid, &low, &high);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(-70.0f, 70.0f), y(-45.0f, 45.0f), z(-2.0f, 2.0f);
  std::vector<Vec4> at(size_t(state.range(0)));
  for (Vec4& p : at) p = Vec4{x(rng), y(rng), z(rng), 1.0f};
  const Vec4 a{0.5f, 0.5f, 0.5f, 1.0f}, b{0.25f, 0.25f, 0.25f, 1.0f};
  const float reach = state.range(1) != 0 ? 0.5f : 0.0f;
  for (auto _ : state) {
    item_grid_begin_frame(&grid);
    for (size_t i = 0; i < at.size(); ++i) {
      const float r = (i % 16 == 0) ? 5.0f : 3.0f;
      benchmark::DoNotOptimize(item_grid_insert(&grid, uint32_t(i % 60), &at[i], r, 1.0f, &a, &b, reach, 0.25f, 0));
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
  item_block_pool_clear(&item_block_pool);
}
BENCHMARK(BM_ItemGridFill)->Args({1000, 1})->Args({1000, 0});

}  // namespace

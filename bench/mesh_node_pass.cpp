// One frame of the mesh node pass inline (task -1) under a crowd of grid
// items, the case the play frame's field spends its worker time on: a
// small field whose cells each hold hundreds of wide spheres, and a large
// field under many small ones.
#include <benchmark/benchmark.h>

#include "render/api/frame_step.h"
#include "render/passes/mesh_node_pass.h"
#include "render/sim/item_grid.h"
#include "tests/render/mesh_fixture.h"

namespace {
using namespace vantor;

// Arguments: nodes a side, items, item radius.
void BM_NodePassUnderItems(benchmark::State& state) {
  testing::FieldColourBlocks blocks;
  const int32_t side = int32_t(state.range(0));
  testing::GridMesh grid(side);
  testing::SeededItems items(4.0f * float(side), int32_t(state.range(1)), float(state.range(2)));
  items.fill(0);
  mesh_pass_params = MeshPassParams{};
  mesh_step_scale = 1.0f;
  uint64_t hits = 0;
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    ItemGridCell cell;
    (void)item_grid_cell_get(&mesh_item_grid, &mesh_nodes[i].rest_position, &cell);
    hits += cell.count;
  }
  for (auto _ : state) mesh_node_pass(&mesh_pass_params, -1);
  state.SetItemsProcessed(state.iterations() * mesh_node_count);
  state.counters["items_a_node"] = double(hits) / double(mesh_node_count);
  mesh_step_scale = 0.0f;
}
BENCHMARK(BM_NodePassUnderItems)->Args({10, 1000, 24})->Args({50, 1000, 6})->Unit(benchmark::kMicrosecond);

}  // namespace

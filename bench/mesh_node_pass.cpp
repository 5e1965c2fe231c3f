// One frame of the mesh node pass inline (task -1) under a crowd of grid
// items, the case the play frame's field spends its worker time on: a
// small field whose cells each hold hundreds of wide spheres, and a large
// field under many small ones.
#include <benchmark/benchmark.h>

#include "platform/maths/fma_paths.h"
#include "platform/maths/grid_wave.h"
#include "render/api/frame_step.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_node_pass.h"
#include "render/play/play_source.h"
#include "render/sim/item_grid.h"
#include "tests/render/mesh_fixture.h"
#include "tests/render/world_fixture.h"

namespace {
using namespace vantor;

// The node pass over the grid as it is filled, timed, with the items each
// node's cell holds on average.
void run_node_passes(benchmark::State& state) {
  mesh_pass_params = MeshPassParams{};
  mesh_step_scale = 1.0f;
  uint64_t hits = 0;
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    ItemGridCell cell;
    (void)item_grid_cell_get(&mesh_item_grid, &mesh_nodes[i].position, &cell);
    hits += cell.count;
  }
  for (auto _ : state) mesh_node_pass(&mesh_pass_params, -1);
  state.SetItemsProcessed(state.iterations() * mesh_node_count);
  state.counters["items_a_node"] = double(hits) / double(mesh_node_count);
  mesh_step_scale = 0.0f;
}

// Arguments: nodes a side, items, item radius.
void BM_NodePassUnderItems(benchmark::State& state) {
  vantor::testing::FieldColourBlocks blocks;
  const int32_t side = int32_t(state.range(0));
  vantor::testing::GridMesh grid(side);
  vantor::testing::SeededItems items(4.0f * float(side), int32_t(state.range(1)), float(state.range(2)));
  items.fill(0);
  run_node_passes(state);
}

// A seeded crowd of `count` ripples over the field's span, in a fresh frame
// of the item grid.
void insert_ripples(float span, int64_t count) {
  RandomMt19937 g;
  mt19937_seed(&g, 11);
  item_grid_begin_frame(&mesh_item_grid);
  const Vec4 colour{0.5f, 0.25f, 1.0f, 1.0f};
  for (int64_t i = 0; i < count; ++i) {
    Vec4 p;
    random_vector_positive(&p, &g, 1.0f);
    p = Vec4{p.x * span, p.y * span, (p.z - 0.5f) * 4.0f, 1.0f};
    item_grid_insert(&mesh_item_grid, 9u, &p, 3.0f, 0.5f + random_float_upto(&g, 1.0f), &colour, &colour, 0.0f, 0.0f,
                     0);
  }
}

// That crowd over a grid mesh of `side` nodes a side, with the play source
// installed (its tint the given one) for the holder's life.
struct RippledGrid {
  RippledGrid(int32_t side, int64_t ripples, const float* tint = nullptr)
      : grid(side), span(4.0f * float(side)), items(span, 0, 3.0f) {
    play.tint = tint;
    render_play_source_set(&play);
    insert_ripples(span, ripples);
  }
  ~RippledGrid() { render_play_source_set(nullptr); }
  RippledGrid(const RippledGrid&) = delete;
  RippledGrid& operator=(const RippledGrid&) = delete;

  vantor::testing::FieldColourBlocks blocks;
  vantor::testing::FakePlaySource play;
  vantor::testing::GridMesh grid;
  float span;
  vantor::testing::SeededItems items;
};

// The play frame's own crowd: every item a ripple with strength, none with
// a reach, some three hundred in each cell a node lies in, and the game's
// tint colour set. Arguments: nodes a side, items, and 0 to keep the
// sines off their fused form.
void BM_NodePassUnderRipples(benchmark::State& state) {
  fma_paths_allowed.store(state.range(2) != 0 ? 1 : 0, std::memory_order_relaxed);
  const float tint[3] = {0.5f, 0.25f, 1.0f};
  RippledGrid crowd(int32_t(state.range(0)), state.range(1), tint);
  run_node_passes(state);
  fma_paths_allowed.store(1, std::memory_order_relaxed);
}
BENCHMARK(BM_NodePassUnderRipples)->Args({10, 1500, 1})->Args({10, 1500, 0})->Unit(benchmark::kMicrosecond);

// The same crowd with a ripple on every third node's rest place and each
// pass starting from rest, so that those nodes lie on an item: their lane
// groups hold an item without a direction. Argument: nodes a side.
void BM_NodePassUnderRipplesOnNodes(benchmark::State& state) {
  RippledGrid crowd(int32_t(state.range(0)), 1500);
  const Vec4 colour{0.5f, 0.25f, 1.0f, 1.0f};
  for (int32_t i = 0; i < mesh_node_count; i += 3)
    item_grid_insert(&mesh_item_grid, 9u, &mesh_nodes[i].position, 3.0f, 1.0f, &colour, &colour, 0.0f, 0.0f, 0);
  mesh_pass_params = MeshPassParams{};
  mesh_step_scale = 1.0f;
  for (auto _ : state) {
    for (int32_t i = 0; i < mesh_node_count; ++i) mesh_nodes[i].normal_offset = mesh_nodes[i].aux_vector = Vec4{};
    mesh_node_pass(&mesh_pass_params, -1);
  }
  state.SetItemsProcessed(state.iterations() * mesh_node_count);
  mesh_step_scale = 0.0f;
}
BENCHMARK(BM_NodePassUnderRipplesOnNodes)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same crowd while a wave of the given mode (0 or 1, as the play
// frame's) spreads over the field, with a ring running before it in the
// list. Arguments: nodes a side, items, the wave's mode.
void BM_NodePassUnderRipplesInAWave(benchmark::State& state) {
  RippledGrid crowd(int32_t(state.range(0)), state.range(1));
  const float span = crowd.span;
  GridWave waves[2];
  GridWave* list[2] = {&waves[0], &waves[1]};
  for (int k = 0; k < 2; ++k) {
    GridWaveDef def;
    def.push_amplitude = 1.5f;
    def.jitter_scale = 1.0f;
    def.lifetime = 4.0f;
    def.push_width = def.falloff_width = 8.0f;
    def.push_power = def.falloff_power = 1.0f;
    def.time_power = 2.0f;
    def.floor = 0.25f;
    def.mode = k == 0 ? 2 : int32_t(state.range(2));
    def.tint_enabled = 1;
    for (float& t : def.tint) t = 0.5f;
    grid_wave_construct(&waves[k]);
    grid_wave_setup(&waves[k], &def, mesh_nodes, mesh_node_count, false);
    waves[k].centre = Vec4{0.5f * span, 0.5f * span, 0.0f, 1.0f};
    grid_wave_start(&waves[k], 0.0f, nullptr);
    grid_wave_step(&waves[k], 0.5f);
    waves[k].radius = 0.3f * span;
  }
  const Pow2Array<GridWave*> kept = active_falloffs;
  active_falloffs = Pow2Array<GridWave*>{list, 2, 0};
  run_node_passes(state);
  active_falloffs = kept;
}
BENCHMARK(BM_NodePassUnderRipplesInAWave)->Args({10, 1500, 1})->Args({40, 300, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_NodePassUnderItems)->Args({10, 1000, 24})->Args({50, 1000, 6})->Unit(benchmark::kMicrosecond);

}  // namespace

// The main side's field pass over a crowd of a thousand entities handed
// over in runs, as the play's walk hands them: nearly all of it the item
// grid's fill; the time per frame. Argument 1 lets the fill take its wide
// form where the processor has it, 0 keeps it plain; the second is the
// crowd's size, a crowd of six thousand filling the grid part way through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "render/passes/constants.h"
#include "render/passes/main_field_pass.h"
#include "render/passes/mesh_node_pass.h"
#include "render/sim/item_grid.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "tests/render/world_fixture.h"

namespace {
using namespace vantor;
namespace fc = field_pass_constants;

class Crowd : public vantor::testing::FakePlaySource {
 public:
  void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) override {
    if (list != FieldObjectList::Entities) return;
    auto& runs = dynamic_cast<FieldObjectRunVisitor&>(visitor);
    for (size_t at = 0; at < views.size(); at += kFieldObjectRunLength)
      if (!runs.visit_run(&views[at], std::min(kFieldObjectRunLength, views.size() - at))) return;
  }
  std::vector<FieldEntityView> views;
};

void BM_EntityFill(benchmark::State& state) {
  Crowd crowd;
  // The play's mix: mostly ordinary entities, some strong, a few without
  // an item or of the kinds the fill passes over, a few sources.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-70.0f, 70.0f), y(-45.0f, 45.0f), z(-2.0f, 2.0f), unit(0.0f, 1.0f);
  for (int64_t i = 0; i < state.range(1); ++i) {
    FieldEntityView v{};
    v.position_copy = Vec4{x(rng), y(rng), z(rng), 1.0f};
    for (float& c : v.colour) c = unit(rng);
    const uint32_t pick = rng() % 64;
    v.type_number = pick == 0 ? fc::kSourceType : 9;
    v.entity_type = pick < 6 ? fc::kStrongEntityType : pick < 8 ? fc::kSkippedEntityType : 0;
    if (pick >= 56) v.object_flags = fc::kFlagNoGridItem;
    if (v.type_number == fc::kSourceType) {
      v.radius = 12.0f;
      for (float& c : v.colour2) c = unit(rng);
    }
    crowd.views.push_back(v);
  }
  render_play_source_set(&crowd);
  ShapedKindDefault shape{10.0f, 10.0f, 1.0f};
  play_field_shape = &shape;
  const Vec4 low{-256.0f, -256.0f, -256.0f, 0.0f}, high{256.0f, 256.0f, 256.0f, 0.0f};
  item_grid_init(&mesh_item_grid, &low, &high);
  MeshPassParams params;
  mesh_pass_params_init(&params);
  main_field_pass_wide_fill(state.range(0) != 0);
  for (auto _ : state) {
    main_field_pass(&params);
    benchmark::DoNotOptimize(mesh_item_grid.item_count);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(crowd.views.size()));
  state.counters["items"] = double(mesh_item_grid.items.count);
  main_field_pass_wide_fill(true);
  render_play_source_set(nullptr);
  play_field_shape = nullptr;
  item_grid_release(&mesh_item_grid);
  item_grid_construct(&mesh_item_grid);
  item_block_pool_clear(&item_block_pool);
}
BENCHMARK(BM_EntityFill)->Args({1, 1000})->Args({0, 1000})->Args({1, 6000})->Args({0, 6000});

}  // namespace

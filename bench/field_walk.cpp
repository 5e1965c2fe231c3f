// The play's walk of its entities a run at a time, as the main field pass
// takes them: a crowd of several kinds, and an empty world; the time per
// walk. The visitor only reads the views, so the walk is most of it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity_worker.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/reward_taker.h"
#include "entities/kinds/spinner.h"
#include "entities/kinds/wobbling_chaser.h"
#include "entities/world_services.h"
#include "game/services/render_play.h"
#include "platform/maths/random.h"
#include "render/play/field_object_runs.h"
#include "bench/world_bench.h"

namespace {
using namespace vantor;

class Runs final : public FieldObjectRunVisitor {
 public:
  bool visit(const FieldObjectView& o) override {
    const FieldEntityView v = field_entity_view(o);
    return visit_run(&v, 1);
  }
  bool visit_run(const FieldEntityView* views, std::size_t count) override {
    for (std::size_t i = 0; i < count; ++i) sum += views[i].object_flags + uint32_t(views[i].type_number);
    return true;
  }
  uint32_t sum = 0;
};

void BM_FieldEntityWalk(benchmark::State& state) {
  bench::StepServices services;
  world_services_set(&services);
  play_prepare_grids();
  mt19937_seed(&game_random(), 5);
  const int64_t groups = state.range(0);
  for (int64_t i = 0; i < groups; ++i) {
    const float x = float(i % 16) * 40.0f - 300.0f, y = float(i / 16) * 40.0f - 300.0f;
    const Vec4 a{x, y, 0, 1}, b{x + 8, y + 8, 0, 1}, c{x + 16, y + 16, 0, 1}, d{x + 24, y + 24, 0, 1};
    new EntityKind5(&a);
    new EntityKind2(&b);
    new EntityKind26(&c);
    new Spinner(&d);
  }
  Runs runs;
  for (auto _ : state) {
    game_render_play_source().field_objects_walk(FieldObjectList::Entities, runs);
    benchmark::DoNotOptimize(runs.sum);
  }
  bench::world_bench_end(state, size_t(4 * groups));
}
BENCHMARK(BM_FieldEntityWalk)->Arg(0)->Arg(300);

}  // namespace

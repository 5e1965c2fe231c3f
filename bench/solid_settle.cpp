// The rounded solids' settle as the play field's walk uses it: a crowd of
// points on the surface, each moved a little along its velocity and settled
// back with its own hint word (most stay in the part they were in). The
// time per settle.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/bases/shaped_kind.h"
#include "platform/maths/random.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"

namespace {
using namespace vantor;

ShapedKind* solid(int32_t kind) {
  KindDefinition d;
  d.kind = kind;
  d.scale = 1.0f;
  const float values[4] = {300.0f, 300.0f, 150.0f, 20.0f};
  for (int i = 0; i < 4; ++i) d.kind_values[i] = values[i];
  return create_kind(&d, 10.0f);
}

struct Body {
  Vec4 p, d, v;
  int32_t hint = -1;
};

void BM_SolidSettle(benchmark::State& state) {
  ShapedKind* shape = solid(int32_t(state.range(0)));
  mt19937_seed(&game_random(), 31);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  std::vector<Body> bodies(4096);
  for (Body& b : bodies) {
    b.p = settled_on_surface(shape, Vec4{draw() * 320.0f, draw() * 320.0f, draw() * 170.0f, 1.0f});
    b.d = Vec4{draw(), draw(), draw(), 0.0f};
    b.v = Vec4{draw() * 6.0f, draw() * 6.0f, draw() * 6.0f, 0.0f};
  }
  for (auto _ : state) {
    for (Body& b : bodies) {
      b.p = Vec4{b.p.x + b.v.x, b.p.y + b.v.y, b.p.z + b.v.z, b.p.w};
      shape->settle_on_surface(&b.p, &b.d, &b.v, 0.0f, &b.hint);
    }
    benchmark::DoNotOptimize(bodies.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(bodies.size()));
  kind_base_delete(shape, 1);
}
BENCHMARK(BM_SolidSettle)->Arg(8)->Arg(18)->Iterations(3000);

}  // namespace

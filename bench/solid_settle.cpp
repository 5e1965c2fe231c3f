// The rounded solids' settle as the play field's walk uses it: a crowd of
// points on the surface, each moved a little along its velocity and settled
// back with its own hint word (most stay in the part they were in). The
// time per settle, on a large solid (the points mostly on faces) and on a
// small one of the same rounding (mostly on edges and corners).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/bases/shaped_kind.h"
#include "platform/maths/random.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"

namespace {
using namespace vantor;

ShapedKind* solid(int32_t kind, float half) {
  KindDefinition d;
  d.kind = kind;
  d.scale = 1.0f;
  const float values[4] = {half, half, half * 0.5f, 20.0f};
  for (int i = 0; i < 4; ++i) d.kind_values[i] = values[i];
  return create_kind(&d, 10.0f);
}

struct Body {
  Vec4 p, d, v;
  int32_t hint = -1;
};

void BM_SolidSettle(benchmark::State& state) {
  const float half = float(state.range(1));
  ShapedKind* shape = solid(int32_t(state.range(0)), half);
  mt19937_seed(&game_random(), 31);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  std::vector<Body> bodies(4096);
  for (Body& b : bodies) {
    const float reach = half + 20.0f;
    b.p = settled_on_surface(shape, Vec4{draw() * reach, draw() * reach, draw() * (half * 0.5f + 20.0f), 1.0f});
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
BENCHMARK(BM_SolidSettle)->Args({8, 300})->Args({18, 300})->Args({8, 30})->Args({18, 30})->Iterations(3000);

}  // namespace

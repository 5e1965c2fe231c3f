// The rounded solids' settle as the play field's walk uses it: a crowd of
// points on the surface, each moved a little along its velocity and settled
// back with its own hint word (most stay in the part they were in). The
// time per settle, on a large solid (the points mostly on faces) and on a
// small one of the same rounding (mostly on edges and corners). The update
// asks for the normal at the settled point too: BM_SolidSettleNormal times
// the two questions asked one after the other (form 0) and together (1).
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

std::vector<Body> crowd(ShapedKind* shape, float half) {
  mt19937_seed(&game_random(), 31);
  const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 2.0f - 1.0f; };
  std::vector<Body> bodies(4096);
  for (Body& b : bodies) {
    const float reach = half + 20.0f;
    b.p = settled_on_surface(shape, Vec4{draw() * reach, draw() * reach, draw() * (half * 0.5f + 20.0f), 1.0f});
    b.d = Vec4{draw(), draw(), draw(), 0.0f};
    b.v = Vec4{draw() * 6.0f, draw() * 6.0f, draw() * 6.0f, 0.0f};
  }
  return bodies;
}

void BM_SolidSettle(benchmark::State& state) {
  const float half = float(state.range(1));
  ShapedKind* shape = solid(int32_t(state.range(0)), half);
  std::vector<Body> bodies = crowd(shape, half);
  for (auto _ : state) {
    for (Body& b : bodies) {
      b.p = Vec4{b.p.x + b.v.x, b.p.y + b.v.y, b.p.z + b.v.z, b.p.w};
      shape->place_on_surface(&b.p, &b.d, &b.v, nullptr, &b.hint, 0.0f);
    }
    benchmark::DoNotOptimize(bodies.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(bodies.size()));
  kind_base_delete(shape, 1);
}
BENCHMARK(BM_SolidSettle)->Args({8, 300})->Args({18, 300})->Args({8, 30})->Args({18, 30})->Iterations(3000);

void BM_SolidSettleNormal(benchmark::State& state) {
  const float half = float(state.range(1));
  ShapedKind* shape = solid(int32_t(state.range(0)), half);
  const bool together = state.range(2) != 0;
  std::vector<Body> bodies = crowd(shape, half);
  std::vector<Vec4> normals(bodies.size());
  for (auto _ : state) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      Body& b = bodies[i];
      b.p = Vec4{b.p.x + b.v.x, b.p.y + b.v.y, b.p.z + b.v.z, b.p.w};
      if (together) {
        shape->settle_with_normal(&b.p, &b.d, &b.v, 0.0f, &b.hint, &normals[i]);
      } else {
        shape->place_on_surface(&b.p, &b.d, &b.v, nullptr, &b.hint, 0.0f);
        const Vec4 at = b.p;
        shape->surface_normal_at(&normals[i], &at, &b.hint);
      }
    }
    benchmark::DoNotOptimize(bodies.data());
    benchmark::DoNotOptimize(normals.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(bodies.size()));
  kind_base_delete(shape, 1);
}
BENCHMARK(BM_SolidSettleNormal)
    ->ArgsProduct({{8, 18}, {300, 30}, {0, 1}})
    ->Iterations(2000);

}  // namespace

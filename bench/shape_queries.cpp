// The per-step queries every moving body makes of the play field, per call,
// on the default rectangle: the normal, settling onto the surface and
// keeping a body inside; and keeping a body inside kind 13's rectangle and
// out of its cut-outs.
#include <benchmark/benchmark.h>

#include <vector>

#include "shapes/shaped_kind13.h"
#include "shapes/shaped_kind_default.h"

namespace {
using namespace vantor;

// Bodies spread over and past the field, so some calls touch a side.
std::vector<Vec4> positions() {
  std::vector<Vec4> p;
  for (int i = 0; i < 64; ++i)
    p.push_back(Vec4{float(i % 8) * 14.0f - 56.0f, float(i / 8) * 10.0f - 40.0f, 1.0f, 1.0f});
  return p;
}

void BM_NormalAt(benchmark::State& state) {
  ShapedKindDefault field(48.0f, 32.0f, 4.0f);
  ShapedKind& shape = field;
  const std::vector<Vec4> p = positions();
  int32_t hint = -1;
  Vec4 n;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shape.normal_at(&n, &p[i++ & 63], &hint));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalAt);

void BM_SettleOnSurface(benchmark::State& state) {
  ShapedKindDefault field(48.0f, 32.0f, 4.0f);
  ShapedKind& shape = field;
  const std::vector<Vec4> p = positions();
  int32_t hint = -1;
  size_t i = 0;
  for (auto _ : state) {
    Vec4 pos = p[i & 63], dir{1.0f, 0.5f, 0.25f, 0.0f}, vel{3.0f, -2.0f, 1.0f, 0.0f};
    ++i;
    shape.settle_on_surface(&pos, &dir, &vel, 0.5f, &hint);
    benchmark::DoNotOptimize(vel);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettleOnSurface);

void BM_ContainCircle(benchmark::State& state) {
  ShapedKindDefault field(48.0f, 32.0f, 4.0f);
  ShapedKind& shape = field;
  const std::vector<Vec4> p = positions();
  size_t i = 0;
  for (auto _ : state) {
    Vec4 pos = p[i++ & 63], wall{};
    benchmark::DoNotOptimize(shape.contain_circle(&pos, &wall, 2.0f));
    benchmark::DoNotOptimize(pos);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContainCircle);

void BM_Kind13ContainCircle(benchmark::State& state) {
  KindDefinition d;
  d.kind = 13;
  const float values[5] = {48.0f, 32.0f, 6.0f, 10.0f, 24.0f};
  for (int i = 0; i < 5; ++i) d.kind_values[i] = values[i];
  ShapedKind13 field(&d, 4.0f);
  ShapedKind& shape = field;
  const std::vector<Vec4> p = positions();
  size_t i = 0;
  for (auto _ : state) {
    Vec4 pos = p[i++ & 63], wall{};
    benchmark::DoNotOptimize(shape.contain_circle(&pos, &wall, 2.0f));
    benchmark::DoNotOptimize(pos);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Kind13ContainCircle);

}  // namespace

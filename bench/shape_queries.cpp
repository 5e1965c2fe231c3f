// The per-step queries every moving body makes of the play field, per call,
// on the default rectangle: the normal, settling onto the surface and
// keeping a body inside; and keeping a body inside kind 13's rectangle and
// out of its cut-outs. Then the normal and the settle of kinds 13, 8, 18, 5
// and 9, each body keeping its hint word from one call to the next (as an
// entity does).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "shapes/shaped_kind13.h"
#include "shapes/shaped_kind18.h"
#include "shapes/shaped_kind5.h"
#include "shapes/shaped_kind8.h"
#include "shapes/shaped_kind9.h"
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

// The sample's fields of each kind: extents 10, 6 (and 4), rounding 1.
std::unique_ptr<ShapedKind> kind_field(int32_t kind) {
  KindDefinition d;
  d.kind = uint32_t(kind);
  const float values[5] = {10.0f, kind == 9 ? 2.0f : 6.0f, kind == 13 ? 1.0f : 4.0f, kind == 13 ? 2.0f : 1.0f, 5.0f};
  for (int i = 0; i < 5; ++i) d.kind_values[i] = values[i];
  switch (kind) {
    case 5: return std::make_unique<ShapedKind5>(&d, 4.0f);
    case 8: return std::make_unique<ShapedKind8>(&d, 4.0f);
    case 9: return std::make_unique<ShapedKind9>(&d, 4.0f);
    case 18: return std::make_unique<ShapedKind18>(&d, 4.0f);
    default: return std::make_unique<ShapedKind13>(&d, 4.0f);
  }
}

// Bodies that stand on the field, each moving a little from call to call.
std::vector<Vec4> standing(ShapedKind& shape) {
  std::vector<Vec4> p;
  for (int i = 0; i < 64; ++i) {
    Vec4 q{float(i % 8) * 3.0f - 10.5f, float(i / 8) * 2.0f - 7.0f, 6.0f, 1.0f}, d{1, 0, 0, 0}, v{};
    int32_t hint = -1;
    shape.settle_on_surface(&q, &d, &v, 0.0f, &hint);
    p.push_back(q);
  }
  return p;
}

void BM_KindNormalAtKeptHint(benchmark::State& state) {
  std::unique_ptr<ShapedKind> shape = kind_field(int32_t(state.range(0)));
  const std::vector<Vec4> p = standing(*shape);
  int32_t hints[64];
  for (int32_t& h : hints) h = -1;
  Vec4 n;
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 63;
    benchmark::DoNotOptimize(shape->normal_at(&n, &p[k], &hints[k]));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KindNormalAtKeptHint)->Arg(13)->Arg(8)->Arg(18)->Arg(5)->Arg(9);

void BM_KindSettleKeptHint(benchmark::State& state) {
  std::unique_ptr<ShapedKind> shape = kind_field(int32_t(state.range(0)));
  std::vector<Vec4> p = standing(*shape);
  int32_t hints[64];
  for (int32_t& h : hints) h = -1;
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 63;
    Vec4 dir{1.0f, 0.5f, 0.25f, 0.0f}, vel{0.03f, -0.02f, 0.01f, 0.0f};
    p[k].x += vel.x;
    p[k].y += vel.y;
    shape->settle_on_surface(&p[k], &dir, &vel, 0.5f, &hints[k]);
    benchmark::DoNotOptimize(vel);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KindSettleKeptHint)->Arg(13)->Arg(8)->Arg(18)->Arg(5)->Arg(9);

}  // namespace

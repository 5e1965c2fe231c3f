// The per-step queries every moving body makes of the play field, per call,
// on the default rectangle: the normal, settling onto the surface and
// keeping a body inside; and keeping a body inside kind 13's rectangle and
// out of its cut-outs. Then the normal and the settle of the sample field of
// every kind 1 to 18, each body keeping its hint word from one call to the
// next (as an entity does).
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <vector>

#include "shapes/kind_factory.h"
#include "shapes/kinds/shaped_kind13.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "tools/sample_fields.h"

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
    benchmark::DoNotOptimize(shape.surface_normal_at(&n, &p[i++ & 63], &hint));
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
    shape.place_on_surface(&pos, &dir, &vel, nullptr, &hint, 0.5f);
    benchmark::DoNotOptimize(vel);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettleOnSurface);

// keep_disc_inside over the positions in turn.
void run_contain_circle(benchmark::State& state, ShapedKind& shape) {
  const std::vector<Vec4> p = positions();
  size_t i = 0;
  for (auto _ : state) {
    Vec4 pos = p[i++ & 63], wall{};
    benchmark::DoNotOptimize(shape.keep_disc_inside(&pos, &wall, nullptr, 2.0f));
    benchmark::DoNotOptimize(pos);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ContainCircle(benchmark::State& state) {
  ShapedKindDefault field(48.0f, 32.0f, 4.0f);
  run_contain_circle(state, field);
}
BENCHMARK(BM_ContainCircle);

void BM_Kind13ContainCircle(benchmark::State& state) {
  KindDefinition d;
  d.kind = 13;
  const float values[5] = {48.0f, 32.0f, 6.0f, 10.0f, 24.0f};
  for (int i = 0; i < 5; ++i) d.kind_values[i] = values[i];
  ShapedKind13 field(&d, 4.0f);
  run_contain_circle(state, field);
}
BENCHMARK(BM_Kind13ContainCircle);

// The sample's field of each kind (rect13 for kind 13), made as the play
// makes it.
std::unique_ptr<ShapedKind> kind_field(int32_t kind) {
  static std::deque<KindDefinition> definitions;  // a shape keeps its definition's address
  for (const tools::SampleFieldDefinition& sample : tools::sample_field_definitions()) {
    if (int32_t(sample.kind) != kind) continue;
    KindDefinition d;
    d.kind = sample.kind;
    d.scale = sample.scale;
    for (size_t i = 0; i < sample.values.size(); ++i) d.kind_values[i] = sample.values[i];
    definitions.push_back(d);
    return std::unique_ptr<ShapedKind>(create_kind(&definitions.back(), 4.0f));
  }
  return nullptr;
}

// Bodies that stand on the field, each moving a little from call to call.
std::vector<Vec4> standing(ShapedKind& shape) {
  std::vector<Vec4> p;
  for (int i = 0; i < 64; ++i) {
    Vec4 q{float(i % 8) * 3.0f - 10.5f, float(i / 8) * 2.0f - 7.0f, 6.0f, 1.0f}, d{1, 0, 0, 0}, v{};
    int32_t hint = -1;
    shape.place_on_surface(&q, &d, &v, nullptr, &hint, 0.0f);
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
    benchmark::DoNotOptimize(shape->surface_normal_at(&n, &p[k], &hints[k]));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KindNormalAtKeptHint)->DenseRange(1, 18);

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
    shape->place_on_surface(&p[k], &dir, &vel, nullptr, &hints[k], 0.5f);
    benchmark::DoNotOptimize(vel);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KindSettleKeptHint)->DenseRange(1, 18);

}  // namespace

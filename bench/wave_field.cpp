// The wave colour field the gravity rings glow in and the effects sample:
// a frame's rings' worth of points and phases, unclamped and clamped. Arg
// 0: the field one light at a time, as it was summed before, for
// comparison in one binary; 1: wave_vectors_compute.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/flow/constants.h"
#include "game/world/effect_emitters.h"

namespace {
using namespace vantor;

namespace fc = flow_constants;

[[gnu::noinline]] void wave_one_by_one(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) {
  const float s = fc::kFullTurn * fc::kLightSpacing;
  float weight[6];
  float total = 0.0f;
  for (int i = 0; i < 6; ++i) {
    const float t = global_time;
    float base;
    if (i == 0) base = t + s * 0.0f;
    else if (i == 1) base = t + s;
    else base = t + s * fc::kLightMultipliers[i - 2];
    const float angle = base + phase;
    const double sine = std::sin(double(angle));
    const double cosine = std::cos(double(angle));
    const float x = float(double(fc::kFieldRadius) * cosine);
    const float y = float(double(fc::kFieldRadius) * (sine + 1.0));
    const float dx = point->x - x, dy = point->y - y, dw = point->w - 1.0f;
    const float d2 = dx * dx + dy * dy + point->z * point->z + dw * dw;
    weight[i] = 1.0f / d2;
    total += weight[i];
  }
  const float inverse = 1.0f / total;
  Vec4 c;
  for (int i = 0; i < 6; ++i) {
    const float n = weight[i] * inverse;
    c.x += n * effect_palette.red[i];
    c.y += n * effect_palette.green[i];
    c.z += n * effect_palette.blue[i];
    c.w += n;
  }
  if (clamp && (c.x > 1.0f || c.y > 1.0f || c.z > 1.0f)) {
    Vec4 v{c.x, c.y, c.z, 0.0f};
    vec4_normalize(&v);
    c.x = v.x, c.y = v.y, c.z = v.z;
  }
  if (!(saturation == 1.0f)) colour_saturation_apply(&c, saturation);
  *out = c;
}

void BM_WaveField(benchmark::State& state) {
  const bool fast = state.range(0) != 0;
  const uint8_t clamp = uint8_t(state.range(1));
  std::vector<Vec4> points(64);
  std::vector<float> phases(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    points[i] = Vec4{float(i % 8) * 90.0f - 360.0f, float(i / 8) * 90.0f, 0.0f, 1.0f};
    phases[i] = 0.37f * float(i);
  }
  std::vector<Vec4> out(points.size());
  global_time = 12.5f;
  for (auto _ : state) {
    for (size_t i = 0; i < points.size(); ++i) {
      if (fast) wave_vectors_compute(&out[i], &points[i], phases[i], clamp, 1.0f);
      else wave_one_by_one(&out[i], &points[i], phases[i], clamp, 1.0f);
    }
    benchmark::DoNotOptimize(out.data());
    global_time += 0.0167f;
  }
  global_time = fc::kEffectTimeStart;
  state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}
BENCHMARK(BM_WaveField)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

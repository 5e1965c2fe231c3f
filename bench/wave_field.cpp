// The wave colour field the gravity rings glow in and the effects sample:
// a frame's rings' worth of points and phases, unclamped and clamped. Arg
// 0: the field one light at a time (wave_vectors_compute_plain), for
// comparison in one binary; 1: wave_vectors_compute.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/flow/constants.h"
#include "game/world/effect_emitters.h"

namespace {
using namespace vantor;

namespace fc = flow_constants;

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
      else wave_vectors_compute_plain(&out[i], &points[i], phases[i], clamp, 1.0f);
    }
    benchmark::DoNotOptimize(out.data());
    global_time += 0.0167f;
  }
  global_time = fc::kEffectTimeStart;
  state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}
BENCHMARK(BM_WaveField)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

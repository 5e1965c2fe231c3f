// The float sine over the ripple pass's range of arguments: one at a time,
// the eight-lane batch and, where the processor has it, the AVX2 batch.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/maths/float_sine.h"

namespace {
using namespace vantor;

// The arguments climb evenly from 0.8 to about 51.17 (0.8 + 0.0123 * 4095), some eight full turns
// of the sine.
std::vector<float> arguments() {
  std::vector<float> x(4096);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 0.8f + 0.0123f * float(i);
  return x;
}

void BM_FloatSineOne(benchmark::State& state) {
  const std::vector<float> x = arguments();
  std::vector<float> out(x.size());
  for (auto _ : state) {
    for (size_t i = 0; i < x.size(); ++i) out[i] = float_sine(x[i]);
    // Makes the results count as used; otherwise the compiler could drop the loop that computes
    // them.
    benchmark::DoNotOptimize(out.data());
  }
  // Counts sines, not calls, so the rate compares directly with the batch versions.
  state.SetItemsProcessed(state.iterations() * int64_t(x.size()));
}
BENCHMARK(BM_FloatSineOne);

void BM_FloatSineBatch(benchmark::State& state) {
  const std::vector<float> x = arguments();
  std::vector<float> out(x.size());
  for (auto _ : state) {
    // There is no tail loop: 4096 divides evenly into 512 batches of eight, and another length
    // could run the last batch past both vectors.
    for (size_t i = 0; i < x.size(); i += kFloatSineBatch) float_sine_batch(&x[i], &out[i]);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(x.size()));
}
BENCHMARK(BM_FloatSineBatch);

#if defined(__x86_64__)
void BM_FloatSineBatchAvx2(benchmark::State& state) {
  // Asked at run time, since an x86-64 build may run on a processor where AVX2 instructions fault.
  if (!__builtin_cpu_supports("avx2")) {
    state.SkipWithError("no AVX2");
    return;
  }
  const std::vector<float> x = arguments();
  std::vector<float> out(x.size());
  for (auto _ : state) {
    for (size_t i = 0; i < x.size(); i += kFloatSineBatch) float_sine_batch_avx2(&x[i], &out[i]);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(x.size()));
}
BENCHMARK(BM_FloatSineBatchAvx2);
#endif

}  // namespace

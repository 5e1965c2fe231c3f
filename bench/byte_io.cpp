/*
 * Times reading 4096 bytes as big-endian 32-bit words, 1024 per pass through a fresh reader; the
 * sum is kept so the reads are not optimised away.
 */
#include <benchmark/benchmark.h>

#include "platform/bytes/byte_io.h"

namespace {

void BM_ReadBigEndianWords(benchmark::State& state) {
  std::vector<uint8_t> data(4096, 0x5A);
  for (auto _ : state) {
    vantor::ByteReader r(data);
    uint32_t sum = 0;
    while (r.remaining() >= 4) sum += r.u32be();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_ReadBigEndianWords);

}  // namespace

// Our CRC-32, MD5 and MT19937 side by side with zlib's crc32, LibTomCrypt's
// MD5 and the standard library's mt19937 on the same buffers.
#include <benchmark/benchmark.h>
#include <tomcrypt.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "core/objects/hashes.h"
#include "platform/maths/md5.h"
#include "platform/maths/random.h"

namespace {

// The CRC and MD5 cases share these 64 KiB, filled on the first call and kept. Each binds them
// before its timed loop, so the fill is not timed. The bytes run 7, 138, 13 and on, modulo 256; as
// 131 is odd, each run of 256 holds every value once.
const std::vector<uint8_t>& buffer() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> d(64 * 1024);
    for (size_t i = 0; i < d.size(); ++i) d[i] = uint8_t(i * 131 + 7);
    return d;
  }();
  return data;
}

void BM_Crc32Ours(benchmark::State& state) {
  const auto& d = buffer();
  for (auto _ : state) benchmark::DoNotOptimize(vantor::crc32_compute(d.data(), uint32_t(d.size())));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer().size()));
}
BENCHMARK(BM_Crc32Ours);

void BM_Crc32Zlib(benchmark::State& state) {
  const auto& d = buffer();
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, d.data(), uInt(d.size())));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer().size()));
}
BENCHMARK(BM_Crc32Zlib);

void BM_Md5Ours(benchmark::State& state) {
  const auto& d = buffer();
  // One context serves all the passes, where the LibTomCrypt loop sets its state up anew.
  vantor::Md5Context ctx;
  for (auto _ : state) benchmark::DoNotOptimize(vantor::md5_compute_hex(&ctx, d.data(), uint32_t(d.size())));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer().size()));
}
BENCHMARK(BM_Md5Ours);

void BM_Md5TomCrypt(benchmark::State& state) {
  const auto& d = buffer();
  unsigned char out[16];
  for (auto _ : state) {
    // md5_done finishes the state, so each pass needs its own md5_init before it can take data.
    hash_state md;
    md5_init(&md);
    md5_process(&md, d.data(), static_cast<unsigned long>(d.size()));
    md5_done(&md, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer().size()));
}
BENCHMARK(BM_Md5TomCrypt);

void BM_Mt19937Ours(benchmark::State& state) {
  vantor::RandomMt19937 g{};
  // 5489 is also std::mt19937's default seed. Seeding stays outside the timed loop, and the
  // sequence runs on from pass to pass.
  vantor::mt19937_seed(&g, 5489);
  for (auto _ : state) {
    uint32_t sum = 0;
    for (int i = 0; i < 4096; ++i) sum += vantor::mt19937_next(&g);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_Mt19937Ours);

void BM_Mt19937Std(benchmark::State& state) {
  std::mt19937 g(5489);
  for (auto _ : state) {
    uint32_t sum = 0;
    // The standard result type may be wider than 32 bits; the cast keeps both sums the same width.
    for (int i = 0; i < 4096; ++i) sum += uint32_t(g());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_Mt19937Std);

}  // namespace

// Loading a table file of about 10 MB of synthetic records into the arena;
// reports bytes processed per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/formats/data_arena.h"
#include "tools/sample_files.h"

namespace {

using namespace vantor;

// 600 objects, each an Item and 2,000 u32 values: about 10 MB.
std::vector<uint8_t> synthetic_file() {
  tools::FlskWriter w = testing::full_file(1);
  w.objects.clear();
  w.instances.clear();
  const uint16_t item = 7, u32 = 0;
  constexpr uint16_t kValues = 4000;
  for (uint32_t key = 1; key <= 600; ++key) {
    auto& in = w.object_with_instance(key, item, {{item, 1, 0}, {u32, kValues, 0}});
    ByteWriter b;
    b.u32be(key); b.f32be(1.5f); b.u32be(1); b.u32be(0); b.u32be(1); b.u32be(3); b.u32be(0);
    b.u32be(key % 600); b.u16be(1); b.u16be(0); b.u32be(kValues);
    for (uint32_t i = 0; i < kValues; ++i) b.u32be(i * key);
    in.fixed = b.take();
    in.extra = {'n', 'a', 'm', 'e', 0};
  }
  return w.write();
}

void BM_FlskLoad(benchmark::State& state) {
  static testing::TestSchema schema;
  static const std::vector<uint8_t> file = synthetic_file();
  int context = 0;
  DataArena* arena = data_arena_create(schema.schema, 700, &context);
  for (auto _ : state) {
    FlskLoadResult* r = flsk_load(arena, file.data(), uint32_t(file.size()), nullptr);
    benchmark::DoNotOptimize(r);
    flsk_unload(arena, r);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
  data_arena_destroy(arena);
}
BENCHMARK(BM_FlskLoad)->Unit(benchmark::kMillisecond);

}  // namespace

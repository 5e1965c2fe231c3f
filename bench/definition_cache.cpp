// The definition cache's answer for a name it holds, as every object made
// asks for its definition: a few hundred records made beforehand (as a busy
// level's kinds, shots, rewards and effects have), asked for in a random
// order; the time per request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/objects/hashes.h"
#include "entities/definitions/definition_cache.h"

namespace {
using namespace vantor;

void BM_DefinitionCacheGet(benchmark::State& state) {
  DefinitionCache cache;
  definition_cache_create(&cache);
  std::vector<std::string> names;
  static ObjectDefinition definition;
  for (int64_t i = 0; i < state.range(0); ++i) {
    names.push_back("objects/kind_" + std::to_string(i * 7919));
    auto* record = new DefinitionCacheRecord;
    record->object = &definition;
    cache.records[string_hash31(names.back().c_str())] = record;
  }
  // A level asks for a few names most often.
  std::mt19937 gen(5);
  std::vector<const char*> asked;
  for (int i = 0; i < 4096; ++i) asked.push_back(names[gen() % std::min<size_t>(names.size(), 40)].c_str());
  size_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(definition_cache_get(&cache, asked[at], 0));
    at = (at + 1) & 4095;
  }
  definition_cache_destroy(&cache);
}
BENCHMARK(BM_DefinitionCacheGet)->Arg(300);

}  // namespace

// The world slabs as a play uses them: objects and their part arrays taken
// as things are made and given back some frames later, oldest first.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <deque>

#include "entities/world/object_storage.h"

namespace vantor {
namespace {

void BM_WorldStorageMakeAndEnd(benchmark::State& state) {
  // An object, its first part array and the larger one a second bind takes.
  const std::size_t sizes[] = {576, 3 * 200, 5 * 200};
  const std::size_t live = std::size_t(state.range(0));
  std::deque<void*> held;
  for (std::size_t i = 0; i < live; ++i)
    for (std::size_t bytes : sizes) held.push_back(world_storage_take(bytes));
  for (auto _ : state) {
    for (std::size_t bytes : sizes) held.push_back(world_storage_take(bytes));
    for (int k = 0; k < 3; ++k) {
      world_storage_give(held.front());
      held.pop_front();
    }
  }
  for (void* p : held) world_storage_give(p);
  state.SetItemsProcessed(int64_t(state.iterations()) * 6);
}
BENCHMARK(BM_WorldStorageMakeAndEnd)->Arg(1000);

}  // namespace
}  // namespace vantor

// The world slabs shared by threads: objects made and ended on a worker
// while the title thread makes its own never share a slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "entities/world/object_storage.h"

namespace vantor {
namespace {

TEST(WorldStorageThreads, ThreadsTakingAndGivingAtOnceNeverShareASlot) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  const std::size_t sizes[] = {48, 560, 16 * 77};
  std::vector<int> faults(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<std::pair<unsigned char*, std::size_t>> held;
      for (int r = 0; r < kRounds; ++r) {
        const std::size_t bytes = sizes[(r + t) % 3];
        auto* p = static_cast<unsigned char*>(world_storage_take(bytes));
        std::memset(p, t + 1, bytes);
        held.emplace_back(p, bytes);
        if (held.size() > 8) {
          auto [q, n] = held.front();
          held.erase(held.begin());
          for (std::size_t i = 0; i < n; ++i) faults[t] += q[i] != t + 1;
          world_storage_give(q);
        }
      }
      for (auto [q, n] : held) {
        for (std::size_t i = 0; i < n; ++i) faults[t] += q[i] != t + 1;
        world_storage_give(q);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace vantor

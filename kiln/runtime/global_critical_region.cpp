/*
 * Pairs one process-wide recursive mutex with two counters: a shared total of entries and a
 * per-thread depth that tells Leave whether this thread holds the lock.
 */
#include "kiln/runtime/global_critical_region.h"

#include <atomic>

namespace kiln::thread {
namespace {
std::atomic<uint32_t> g_region_count{0};
thread_local uint32_t t_depth = 0;
}  // namespace

std::recursive_mutex& global_critical_region::mutex() {
  static std::recursive_mutex m;
  return m;
}

void global_critical_region::Enter() {
  mutex().lock();
  ++t_depth;
  g_region_count.fetch_add(1, std::memory_order_acq_rel);
}

void global_critical_region::Leave() {
  if (t_depth == 0) return;  // unbalanced restore: nothing is held
  --t_depth;
  // Counted down before the unlock, so region_count never includes a region already released.
  g_region_count.fetch_sub(1, std::memory_order_acq_rel);
  mutex().unlock();
}

uint32_t global_critical_region::region_count() {
  return g_region_count.load(std::memory_order_acquire);
}

uint32_t global_critical_region::thread_depth() { return t_depth; }

}  // namespace kiln::thread

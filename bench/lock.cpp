// The platform Lock beside std::mutex: enter and leave on one thread, and
// four threads taking turns on one lock around a short critical section.
#include <benchmark/benchmark.h>

#include <mutex>

#include "platform/threads/sync.h"

namespace {

vantor::Lock& shared_lock() {
  static vantor::Lock lock;
  return lock;
}
std::mutex& shared_mutex() {
  static std::mutex mutex;
  return mutex;
}
uint64_t g_lock_counter = 0;
uint64_t g_mutex_counter = 0;

void BM_LockEnterLeave(benchmark::State& state) {
  vantor::Lock& lock = shared_lock();
  for (auto _ : state) {
    vantor::lock_enter(lock);
    benchmark::DoNotOptimize(++g_lock_counter);
    vantor::lock_leave(lock);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_LockEnterLeave)->Threads(1)->Threads(4)->UseRealTime();

void BM_StdMutexLockUnlock(benchmark::State& state) {
  std::mutex& mutex = shared_mutex();
  for (auto _ : state) {
    mutex.lock();
    benchmark::DoNotOptimize(++g_mutex_counter);
    mutex.unlock();
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_StdMutexLockUnlock)->Threads(1)->Threads(4)->UseRealTime();

// The guard, as the work and job queues take the lock.
void BM_LockGuard(benchmark::State& state) {
  vantor::Lock& lock = shared_lock();
  for (auto _ : state) {
    vantor::LockGuard guard(&lock);
    benchmark::DoNotOptimize(++g_lock_counter);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_LockGuard)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

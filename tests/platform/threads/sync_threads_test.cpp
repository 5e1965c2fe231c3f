/*
 * Puts the sync wrappers under real contention: condition variables, semaphores, and the
 * critical-section and thread-local functions reached through a table. Shared plain variables are
 * guarded by the fixture's mutex while threads run and are read freely only after the joins.
 * Kernel waits with a zero timeout serve as probes that report ownership or a remaining count
 * without blocking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kiln/kernel/kernel_objects.h"
#include "platform/threads/sync.h"
#include "support/wait_until.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

struct Fixture {
  // The body runs after both members are built, so the condition variable can take the mutex's
  // address.
  Fixture() { condvar_init(cv, &mutex); }
  Mutex mutex;
  CondVar cv;
};

int waiters(CondVar& cv) {
  // The count changes as threads enter and leave the wait, so it is read under the lock that
  // guards it.
  kk::RtlEnterCriticalSection(&cv.block->waiters_lock);
  int n = cv.block->waiters;
  kk::RtlLeaveCriticalSection(&cv.block->waiters_lock);
  return n;
}

TEST(CondVarThreads, BroadcastWakesEveryWaiterBeforeReturning) {
  for (int round = 0; round < 50; ++round) {
    Fixture f;
    constexpr int kWaiters = 3;
    bool go = false;  // under f.mutex
    std::atomic<int> woke{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kWaiters; ++i) {
      threads.emplace_back([&] {
        mutex_lock(f.mutex);
        while (!go) condvar_wait(f.cv);
        mutex_unlock(f.mutex);
        ++woke;
      });
    }
    // All three must be counted before go is set; a thread arriving later would skip the wait and
    // the broadcast would have fewer to wake.
    ASSERT_TRUE(wait_until([&] { return waiters(f.cv) == kWaiters; }));
    mutex_lock(f.mutex);
    go = true;
    condvar_broadcast(f.cv);
    // Every waiter has passed its wake-up; none can be left inside the wait.
    EXPECT_EQ(waiters(f.cv), 0);
    EXPECT_EQ(f.cv.block->state, 1);
    mutex_unlock(f.mutex);
    for (auto& t : threads) t.join();
    EXPECT_EQ(woke.load(), kWaiters);
  }
}

// A bounded producer/consumer hand-off through signal: every item produced
// is consumed once, with no lost wake-up stalling either side.
TEST(CondVarThreads, SignalHandsOverEveryItem) {
  Fixture f;
  // Shares the mutex with f.cv but carries the opposite news: f.cv says an item is queued, space
  // says a slot is free.
  CondVar space;
  condvar_init(space, &f.mutex);
  constexpr int kItems = 20000, kCapacity = 4, kConsumers = 3;
  int queued = 0, produced = 0, consumed = 0;  // under f.mutex
  std::vector<std::thread> consumers;
  for (int c = 0; c < kConsumers; ++c) {
    consumers.emplace_back([&] {
      for (;;) {
        mutex_lock(f.mutex);
        while (queued == 0 && produced < kItems) condvar_wait(f.cv);
        // Still empty after the loop means that all items were produced, so this consumer is
        // finished. It must unlock first or the others could not leave.
        if (queued == 0) {
          mutex_unlock(f.mutex);
          return;
        }
        --queued;
        ++consumed;
        condvar_signal(space);
        mutex_unlock(f.mutex);
      }
    });
  }
  for (int i = 0; i < kItems; ++i) {
    mutex_lock(f.mutex);
    while (queued == kCapacity) condvar_wait(space);
    ++queued;
    ++produced;
    condvar_signal(f.cv);
    mutex_unlock(f.mutex);
  }
  mutex_lock(f.mutex);
  // Signals for single items may leave several consumers asleep on an empty queue; the broadcast
  // makes them all look again and see that production has ended.
  condvar_broadcast(f.cv);
  mutex_unlock(f.mutex);
  for (auto& t : consumers) t.join();
  EXPECT_EQ(consumed, kItems);
}

TEST(CondVarThreads, TimedWaitOfZeroReturnsFalseWithTheMutexOwned) {
  Fixture f;
  mutex_lock(f.mutex);
  EXPECT_FALSE(condvar_wait_timed(f.cv, 0));
  kk::X_STATUS other = 0;
  // A mutant can be taken again by its owner, so only another thread's attempt can show that the
  // mutex is held.
  std::thread([&] {
    const int64_t poll = 0;
    other = kk::NtWaitForSingleObjectEx(f.mutex.block->handle, 1, false, &poll);
  }).join();
  EXPECT_EQ(other, kk::X_STATUS_TIMEOUT);
  mutex_unlock(f.mutex);
}

TEST(SemaphoreThreads, ReleasesFromManyThreadsAllArrive) {
  Semaphore s(0);
  constexpr int kThreads = 4, kEach = 2500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) semaphore_release(s);
    });
  }
  // Takes exactly 4 * 2500 = 10000 counts, so a lost release would block here and an extra one
  // would let the poll below succeed.
  for (int i = 0; i < kThreads * kEach; ++i) semaphore_wait(s);
  for (auto& t : threads) t.join();
  const int64_t poll = 0;
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(s.block->handle, 1, false, &poll), kk::X_STATUS_TIMEOUT);
}

TEST(LibraryThreadInterface, TryEnterAndTlsThroughTheTable) {
  const LibraryThreadInterface& api = library_thread_interface;
  kk::X_RTL_CRITICAL_SECTION cs;
  api.cs_init(&cs);
  api.cs_enter(&cs);
  // The owner's try succeeds and adds a second level, which is why two leaves follow.
  EXPECT_EQ(api.cs_try_enter(&cs), 1u);  // already ours
  uint32_t other = 9;
  std::thread([&] { other = api.cs_try_enter(&cs); }).join();
  EXPECT_EQ(other, 0u);
  api.cs_leave(&cs);
  api.cs_leave(&cs);
  api.cs_delete(&cs);

  uint32_t slot = 0;
  api.tls_alloc(&slot);
  api.tls_set(&slot, 5);
  // Starts at a value the slot never holds, so the 0 seen afterwards must come from the other
  // thread's own, unset copy.
  uintptr_t seen = 9;
  std::thread([&] { seen = api.tls_get(&slot); }).join();
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(api.tls_get(&slot), 5u);
  api.tls_free(&slot);
  uint32_t word = 0;
  api.word_store(&word, 0xABCD);
  EXPECT_EQ(word, 0xABCDu);
}

}  // namespace
}  // namespace vantor

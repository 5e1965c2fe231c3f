/*
 * Runs the kernel's waits, semaphores, events, critical sections and thread-local slots under real
 * contention between threads. Signals and waits are matched in number, so a lost signal shows as a
 * hang or a timed-out wait, and a poll that times out at the end shows that no signal was left
 * over. Worker threads are joined, or waited for by handle, before their results are read and the
 * handles they use are closed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kiln/kernel/kernel_critical_section.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/kernel_tls.h"

namespace kk = kiln::kernel;

namespace {

TEST(KernelThreads, CreatedThreadRunsAndItsHandleSignalsTheEnd) {
  // The thread routine captures nothing, so it reports through a static and gets its input through
  // the pointer argument.
  static std::atomic<uint32_t> seen_id{0};
  static uint32_t seven = 7;
  uint32_t id = 0;
  kk::X_HANDLE h = 0;
  ASSERT_EQ(kk::ExCreateThread(&h, 0x8000, &id,
                               [](void* p) -> uint32_t {
                                 seen_id = kk::GetCurrentThreadId();
                                 return *static_cast<uint32_t*>(p);
                               },
                               &seven, 0),
            kk::X_STATUS_SUCCESS);
  // The handle is signalled when the thread ends, so the exit code and seen_id are final once this
  // wait returns.
  ASSERT_EQ(kk::NtWaitForSingleObjectEx(h, 1, false, nullptr), kk::X_STATUS_SUCCESS);
  uint32_t code = 0;
  EXPECT_EQ(kk::NtQueryExitCodeThread(h, &code), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(seen_id.load(), id);
  EXPECT_NE(id, kk::GetCurrentThreadId());
  kk::NtClose(h);
}

// Two threads hand a token back and forth with signal-and-wait: a count lost
// between the signal and the start of the wait would hang the exchange.
TEST(KernelThreads, SignalAndWaitPingPongLosesNoCount) {
  kk::X_HANDLE ping = 0, pong = 0;
  kk::NtCreateSemaphore(&ping, nullptr, 0, 1);
  kk::NtCreateSemaphore(&pong, nullptr, 0, 1);
  // Each side signals and takes 5000 times. The other thread takes its first ping with a plain
  // wait, does 4999 combined calls, and ends with a plain release, since no further ping will
  // come. With a maximum of 1, a second release before the first is taken would be refused.
  constexpr int kRounds = 5000;
  std::thread other([&] {
    kk::NtWaitForSingleObjectEx(ping, 1, false, nullptr);
    for (int i = 0; i < kRounds - 1; ++i) {
      ASSERT_EQ(kk::NtSignalAndWaitForSingleObjectEx(pong, ping, 1, false, nullptr), 0u);
    }
    kk::NtReleaseSemaphore(pong, 1, nullptr);
  });
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_EQ(kk::NtSignalAndWaitForSingleObjectEx(ping, pong, 1, false, nullptr), 0u);
  }
  other.join();
  kk::NtClose(ping);
  kk::NtClose(pong);
}

TEST(KernelThreads, SemaphoreCountsAreNeverLost) {
  kk::X_HANDLE s = 0;
  kk::NtCreateSemaphore(&s, nullptr, 0, 0x7FFFFFFF);
  // Four threads release 5000 counts each and four take as many, 20,000 on both sides. The waits
  // have no time-out, so a lost count would keep a join from returning; the poll at the end finds
  // any count too many.
  constexpr int kThreads = 4, kEach = 5000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) kk::NtReleaseSemaphore(s, 1, nullptr);
    });
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) kk::NtWaitForSingleObjectEx(s, 1, false, nullptr);
    });
  }
  for (auto& t : threads) t.join();
  const int64_t poll = 0;
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(s, 1, false, &poll), kk::X_STATUS_TIMEOUT);
  kk::NtClose(s);
}

// Waits with a deadline far off: each must end by a signal, none by the
// deadline, whether the signal comes before or during the sleep.
TEST(KernelThreads, TimedWaitsTakeEverySignal) {
  const int64_t far = -int64_t(600) * 10'000'000;  // a minute, in 100 ns units
  const int64_t poll = 0;
  kk::X_HANDLE s = 0;
  kk::NtCreateSemaphore(&s, nullptr, 0, 0x7FFFFFFF);
  constexpr int kThreads = 3, kEach = 3000;
  // Counts the waits that did not end by a signal. It is atomic because several threads add to it,
  // and it is carried through both the semaphore and the event parts.
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) kk::NtReleaseSemaphore(s, 1, nullptr);
    });
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i)
        if (kk::NtWaitForSingleObjectEx(s, 1, false, &far) != kk::X_STATUS_SUCCESS) ++refused;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(s, 1, false, &poll), kk::X_STATUS_TIMEOUT);
  kk::NtClose(s);

  // Auto-reset events handed back and forth.
  kk::X_HANDLE ping = 0, pong = 0;
  kk::NtCreateEvent(&ping, nullptr, kk::kSynchronizationEvent, false);
  kk::NtCreateEvent(&pong, nullptr, kk::kSynchronizationEvent, false);
  // An auto-reset event holds one signal at most, so two sets in a row would merge into one. The
  // strict exchange avoids that, as each side sets again only after its own wait has been
  // answered.
  constexpr int kRounds = 3000;
  std::thread other([&] {
    if (kk::NtWaitForSingleObjectEx(ping, 1, false, &far) != kk::X_STATUS_SUCCESS) ++refused;
    for (int i = 0; i < kRounds - 1; ++i)
      if (kk::NtSignalAndWaitForSingleObjectEx(pong, ping, 1, false, &far) != kk::X_STATUS_SUCCESS) ++refused;
    // The last answer is a plain set: the main thread makes no further ping to wait for.
    kk::NtSetEvent(pong, nullptr);
  });
  for (int i = 0; i < kRounds; ++i)
    if (kk::NtSignalAndWaitForSingleObjectEx(ping, pong, 1, false, &far) != kk::X_STATUS_SUCCESS) ++refused;
  other.join();
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(ping, 1, false, &poll), kk::X_STATUS_TIMEOUT);
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(pong, 1, false, &poll), kk::X_STATUS_TIMEOUT);
  kk::NtClose(ping);
  kk::NtClose(pong);

  // A thread's end, with the waiter asleep before it.
  kk::X_HANDLE gate = 0, h = 0;
  kk::NtCreateEvent(&gate, nullptr, kk::kNotificationEvent, false);
  ASSERT_EQ(kk::ExCreateThread(&h, 0x8000, nullptr,
                               [](void* p) -> uint32_t {
                                 // Declared again because a routine without captures cannot rely
                                 // on the outer variable when its address is taken. The wait's
                                 // status is returned as the exit code, so success there means
                                 // that the gate opened in time.
                                 const int64_t far = -int64_t(600) * 10'000'000;
                                 return kk::NtWaitForSingleObjectEx(*static_cast<kk::X_HANDLE*>(p), 1, false, &far);
                               },
                               &gate, 0),
            kk::X_STATUS_SUCCESS);
  std::thread setter([&] { kk::NtSetEvent(gate, nullptr); });
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(h, 1, false, &far), kk::X_STATUS_SUCCESS);
  setter.join();
  // Starts as 1, so the success value expected below must have been written by the query.
  uint32_t code = 1;
  EXPECT_EQ(kk::NtQueryExitCodeThread(h, &code), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(code, uint32_t(kk::X_STATUS_SUCCESS));
  kk::NtClose(h);
  kk::NtClose(gate);
}

TEST(KernelThreads, CriticalSectionExcludesOtherThreads) {
  kk::X_RTL_CRITICAL_SECTION cs;
  kk::RtlInitializeCriticalSection(&cs);
  // A plain int, so only the section keeps increments from being lost. Entering twice also checks
  // that the inner leave does not let another thread in; the total must be 4 * 10,000 = 40,000.
  int counter = 0;
  constexpr int kThreads = 4, kEach = 10000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        kk::RtlEnterCriticalSection(&cs);
        kk::RtlEnterCriticalSection(&cs);
        ++counter;
        kk::RtlLeaveCriticalSection(&cs);
        kk::RtlLeaveCriticalSection(&cs);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, kThreads * kEach);

  kk::RtlEnterCriticalSection(&cs);
  // Neither 0 nor 1, so both results checked below must come from the try itself.
  uint32_t other_try = 9;
  std::thread([&] { other_try = kk::RtlTryEnterCriticalSection(&cs); }).join();
  EXPECT_EQ(other_try, 0u);
  kk::RtlLeaveCriticalSection(&cs);
  // The try and the leave run on the same thread, because the section belongs to the thread that
  // entered it.
  std::thread([&] {
    other_try = kk::RtlTryEnterCriticalSection(&cs);
    kk::RtlLeaveCriticalSection(&cs);
  }).join();
  EXPECT_EQ(other_try, 1u);
}

TEST(KernelThreads, TlsValuesArePerThread) {
  uint32_t slot = kk::KeTlsAlloc();
  ASSERT_NE(slot, kk::X_TLS_OUT_OF_INDEXES);
  ASSERT_TRUE(kk::KeTlsSetValue(slot, 1));
  std::vector<std::thread> threads;
  std::atomic<int> matches{0};
  for (uintptr_t t = 0; t < 4; ++t) {
    // t is copied, as the loop changes it while the threads run. Each thread must first read 0,
    // not the 1 set by the main thread, and then find its own value, such as 102 for t = 2, after
    // giving the others a chance to run. A thread that fails either check leaves the total below
    // 4.
    threads.emplace_back([&, t] {
      if (kk::KeTlsGetValue(slot) != 0) return;
      kk::KeTlsSetValue(slot, 100 + t);
      std::this_thread::yield();
      if (kk::KeTlsGetValue(slot) == 100 + t) ++matches;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(matches.load(), 4);
  EXPECT_EQ(kk::KeTlsGetValue(slot), 1u);
  // A slot handed out again reads 0 even where an earlier owner set it.
  EXPECT_TRUE(kk::KeTlsFree(slot));
  EXPECT_FALSE(kk::KeTlsFree(slot));
  uint32_t again = kk::KeTlsAlloc();
  // The check for 0 that follows means something only if the same slot comes back, since this
  // thread had stored 1 in it.
  EXPECT_EQ(again, slot);
  EXPECT_EQ(kk::KeTlsGetValue(again), 0u);
  kk::KeTlsFree(again);
}

}  // namespace

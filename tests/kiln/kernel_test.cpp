/*
 * Checks the statuses, last-error values and outputs of the kernel calls for waitable objects,
 * physical memory, debug notices, the clock and critical sections, nearly all from the test's own
 * thread. Object tests make a handle, probe it with waits that do not block, and close it. The
 * trap handler and the tick source are global, so a test that installs one passes null afterwards.
 * A fault armed with a count of 1 fails the next matching call, and the creation after it works
 * again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kiln/kernel/kernel_clock.h"
#include "kiln/kernel/kernel_critical_section.h"
#include "kiln/kernel/kernel_debug.h"
#include "kiln/kernel/kernel_faults.h"
#include "kiln/kernel/kernel_memory.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/kernel_tls.h"

namespace kk = kiln::kernel;

namespace {

const int64_t kPoll = 0;

// A time-out of zero returns at once with success or time-out. It is a real wait, not a mere look:
// success takes a semaphore count, owns the mutant or resets an auto-reset event.
kk::X_STATUS poll(kk::X_HANDLE h) { return kk::NtWaitForSingleObjectEx(h, 1, false, &kPoll); }

TEST(KernelObjects, SemaphoreCountsAndLimit) {
  kk::X_HANDLE s = 0;
  // Starts at 1 with a maximum of 2. The release makes it 2 and reports the 1 from before; another
  // would make 3 and is refused. Two polls then succeed and the third times out, which proves that
  // the refused release added nothing.
  ASSERT_EQ(kk::NtCreateSemaphore(&s, nullptr, 1, 2), kk::X_STATUS_SUCCESS);
  ASSERT_NE(s, 0u);
  int32_t previous = -1;
  EXPECT_EQ(kk::NtReleaseSemaphore(s, 1, &previous), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(previous, 1);
  // Past the maximum: refused and the count is left as it was.
  EXPECT_EQ(kk::NtReleaseSemaphore(s, 1, nullptr), kk::X_STATUS_SEMAPHORE_LIMIT_EXCEEDED);
  EXPECT_EQ(kk::GetLastError(), kk::X_ERROR_TOO_MANY_POSTS);
  EXPECT_EQ(poll(s), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(poll(s), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(poll(s), kk::X_STATUS_TIMEOUT);
  EXPECT_EQ(kk::NtClose(s), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(kk::NtClose(s), kk::X_STATUS_INVALID_HANDLE);
  EXPECT_EQ(kk::GetLastError(), kk::X_ERROR_INVALID_HANDLE);
}

TEST(KernelObjects, MutantIsRecursiveForItsOwner) {
  kk::X_HANDLE m = 0;
  ASSERT_EQ(kk::NtCreateMutant(&m, nullptr, false), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(kk::NtReleaseMutant(m, nullptr), kk::X_STATUS_MUTANT_NOT_OWNED);
  // Each successful wait by the owner goes one level deeper, so two waits need two releases, and
  // the third release finds the mutant unowned.
  EXPECT_EQ(poll(m), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(poll(m), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(kk::NtReleaseMutant(m, nullptr), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(kk::NtReleaseMutant(m, nullptr), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(kk::NtReleaseMutant(m, nullptr), kk::X_STATUS_MUTANT_NOT_OWNED);
  kk::NtClose(m);
}

TEST(KernelObjects, AutoResetEventWakesOneWaitThenResets) {
  kk::X_HANDLE e = 0;
  ASSERT_EQ(kk::NtCreateEvent(&e, nullptr, kk::kSynchronizationEvent, false), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(poll(e), kk::X_STATUS_TIMEOUT);
  kk::NtSetEvent(e, nullptr);
  EXPECT_EQ(poll(e), kk::X_STATUS_SUCCESS);
  EXPECT_EQ(poll(e), kk::X_STATUS_TIMEOUT);
  // A short relative time-out runs out.
  int64_t two_ms = -20000;
  EXPECT_EQ(kk::NtWaitForSingleObjectEx(e, 1, false, &two_ms), kk::X_STATUS_TIMEOUT);
  kk::NtClose(e);
}

TEST(KernelObjects, SignalAndWaitReportsABadSignalObject) {
  kk::X_HANDLE m = 0, e = 0;
  kk::NtCreateMutant(&m, nullptr, false);
  // Created signalled, so the poll after the failed call can tell whether that call used up the
  // signal.
  kk::NtCreateEvent(&e, nullptr, kk::kSynchronizationEvent, true);
  // Releasing a mutant we do not own fails and nothing is waited for.
  EXPECT_EQ(kk::NtSignalAndWaitForSingleObjectEx(m, e, 1, false, nullptr),
            kk::X_STATUS_MUTANT_NOT_OWNED);
  EXPECT_EQ(poll(e), kk::X_STATUS_SUCCESS);
  // The mutant is still not owned here, yet the result is the invalid handle, so a bad wait handle
  // takes precedence over the failed release.
  EXPECT_EQ(kk::NtSignalAndWaitForSingleObjectEx(m, 0x7777, 1, false, nullptr),
            kk::X_STATUS_INVALID_HANDLE);
  kk::NtClose(m);
  kk::NtClose(e);
}

TEST(KernelFaults, EveryCreationFailureCanBeProvoked) {
  struct Case {
    kk::KernelFault fault;
    // The lambdas capture nothing and so convert to plain function pointers, which lets calls with
    // different parameters share one table.
    kk::X_STATUS (*create)(kk::X_HANDLE*);
  };
  const Case cases[] = {
      {kk::KernelFault::kCreateMutant,
       [](kk::X_HANDLE* h) { return kk::NtCreateMutant(h, nullptr, false); }},
      {kk::KernelFault::kCreateSemaphore,
       [](kk::X_HANDLE* h) { return kk::NtCreateSemaphore(h, nullptr, 0, 1); }},
      {kk::KernelFault::kCreateEvent,
       [](kk::X_HANDLE* h) { return kk::NtCreateEvent(h, nullptr, 1, false); }},
      {kk::KernelFault::kCreateThread,
       [](kk::X_HANDLE* h) {
         return kk::ExCreateThread(h, 0, nullptr, [](void*) -> uint32_t { return 0; }, nullptr, 0);
       }},
  };
  for (const Case& c : cases) {
    kk::InjectKernelFault(c.fault, 1);
    // Not zero, so the check below shows that a failed creation clears the handle.
    kk::X_HANDLE h = 123;
    EXPECT_TRUE(kk::XFailed(c.create(&h)));
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(kk::GetLastError(), kk::X_ERROR_NO_SYSTEM_RESOURCES);
    ASSERT_EQ(c.create(&h), kk::X_STATUS_SUCCESS);
    if (c.fault == kk::KernelFault::kCreateThread) {
      EXPECT_EQ(kk::NtWaitForSingleObjectEx(h, 1, false, nullptr), kk::X_STATUS_SUCCESS);
    }
    kk::NtClose(h);
  }
  // Stands outside the table because it returns an index, with a reserved value for failure, and
  // not a status and a handle.
  kk::InjectKernelFault(kk::KernelFault::kTlsAlloc, 1);
  EXPECT_EQ(kk::KeTlsAlloc(), kk::X_TLS_OUT_OF_INDEXES);
}

TEST(KernelMemory, PhysicalAllocationsAreAlignedOrRefused) {
  struct Case {
    uint32_t size, alignment;
    bool ok;
    uint32_t expect_alignment;
  };
  // Alignments of 0 and 16 are raised to a 4096-byte page, while 0x10000 is kept. A size of 0 is
  // refused, and so is an alignment of 3, which is no power of two.
  const Case cases[] = {
      {100, 0, true, 4096}, {100, 16, true, 4096}, {0x3000, 0x10000, true, 0x10000},
      {0, 0, false, 0},     {100, 3, false, 0},
  };
  for (const Case& c : cases) {
    void* p = kk::MmAllocatePhysicalMemoryEx(0, c.size, 4, 0, 0xFFFFFFFF, c.alignment);
    EXPECT_EQ(p != nullptr, c.ok) << c.size << " " << c.alignment;
    if (!p) continue;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.expect_alignment, 0u);
    // Reading the last byte shows both that the whole size is usable and that it comes zeroed.
    EXPECT_EQ(static_cast<unsigned char*>(p)[c.size - 1], 0);
    kk::MmFreePhysicalMemory(0, p);
  }
  kk::InjectKernelFault(kk::KernelFault::kAllocatePhysicalMemory, 1);
  EXPECT_EQ(kk::MmAllocatePhysicalMemoryEx(0, 64, 4, 0, 0xFFFFFFFF, 0), nullptr);
  EXPECT_EQ(kk::GetLastError(), kk::X_ERROR_NOT_ENOUGH_MEMORY);
}

// The handler lambda captures nothing, so it passes what it got to the test through these globals.
// The text is copied, so it need not outlive the handler call.
std::string g_trap_text;
uint32_t g_trap_type = 0;

TEST(KernelDebug, DebugPrintReachesTheTrapHandlerAsServiceTrap20) {
  kk::SetTrapHandler([](uint32_t type, const char* text) {
    g_trap_type = type;
    g_trap_text = text;
  });
  kk::DbgPrint("loaded %d of %s", 3, "banks");
  kk::SetTrapHandler(nullptr);
  EXPECT_EQ(g_trap_type, 20u);
  EXPECT_EQ(g_trap_text, "loaded 3 of banks");
}

TEST(KernelDebug, ThreadNameNoticeNamesTheThreadAndReturns) {
  kk::X_EXCEPTION_RECORD r;
  r.exception_code = kk::kExceptionSetThreadName;
  r.number_parameters = 4;
  r.exception_information[0] = kk::kThreadNameInfoType;
  r.exception_information[1] = reinterpret_cast<uintptr_t>("Loader");
  // As a thread id, 0xFFFFFFFF stands for the calling thread, which is why the name is looked up
  // under the current id.
  r.exception_information[2] = 0xFFFFFFFF;
  kk::RtlRaiseException(&r);
  EXPECT_EQ(kk::QueryThreadName(kk::GetCurrentThreadId()), "Loader");
  r.exception_code = 0xC0000005;  // any other code also just returns
  kk::RtlRaiseException(&r);
}

uint64_t g_fake_ticks = 0;

TEST(KernelClock, TickSourceIsMonotonicAndReplaceable) {
  EXPECT_EQ(kk::KeQueryPerformanceFrequency(), 50'000'000u);
  uint64_t a = kk::QueryGuestTickCount();
  uint64_t b = kk::QueryGuestTickCount();
  // Equal is allowed, as two reads may fall within the same tick.
  EXPECT_LE(a, b);
  EXPECT_GT(a, 0u);
  g_fake_ticks = 42;
  kk::SetGuestTickSource([] { return g_fake_ticks; });
  EXPECT_EQ(kk::QueryGuestTickCount(), 42u);
  kk::SetGuestTickSource(nullptr);
  // With the replacement gone the real count goes on from where it was and does not start again.
  EXPECT_GE(kk::QueryGuestTickCount(), b);
}

TEST(KernelCriticalSection, RecursiveEntryNeedsMatchingLeaves) {
  kk::X_RTL_CRITICAL_SECTION cs;
  kk::RtlInitializeCriticalSection(&cs);
  kk::RtlEnterCriticalSection(&cs);
  EXPECT_EQ(kk::RtlTryEnterCriticalSection(&cs), 1u);
  EXPECT_EQ(cs.recursion_count, 2);
  kk::RtlLeaveCriticalSection(&cs);
  // The first leave only undoes the inner entry, so the thread still owns the section; the second
  // clears the owner and the lock state.
  EXPECT_EQ(cs.owning_thread.load(), kk::GetCurrentThreadId());
  kk::RtlLeaveCriticalSection(&cs);
  EXPECT_EQ(cs.owning_thread.load(), 0u);
  EXPECT_EQ(cs.lock_state.load(), 0u);
  kk::RtlLeaveCriticalSection(&cs);  // not held: ignored
  EXPECT_EQ(cs.recursion_count, 0);
}

}  // namespace

/*
 * Runs GameThread subclasses on real threads and checks what they saw from inside run(). A
 * subclass stores its findings in its own members; the test starts it, joins it and only then
 * reads them, so the join is what makes the plain fields readable without a lock. Further tests
 * cover a start that the kernel layer refuses and the atomic counter helpers under two competing
 * threads.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <string>

#include "kiln/kernel/kernel_faults.h"
#include "kiln/kernel/kernel_objects.h"
#include "platform/thread.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

struct Applied {
  int32_t priority = 0;
  uint32_t affinity = 0;
  cpu_set_t host{};
};

class CodeWordThread : public GameThread {
 public:
  explicit CodeWordThread(uint32_t code) : GameThread("code word", 0x8000), code_(code) {}
  int32_t run() override {
    // The code is applied by the running thread to itself, so the queries below use the
    // current-thread handle and have to run before run() returns.
    thread_set_priority_affinity(code_);
    applied.priority = kk::KeQueryBasePriorityThread(kk::X_CURRENT_THREAD_HANDLE);
    applied.affinity = kk::QueryThreadAffinity(kk::X_CURRENT_THREAD_HANDLE);
    pthread_getaffinity_np(pthread_self(), sizeof(applied.host), &applied.host);
    return 0;
  }
  Applied applied;

 private:
  uint32_t code_;
};

TEST(GameThread, CodeWordsSetPriorityAndHardwareThread) {
  struct Case {
    uint32_t code;
    int32_t priority;  // 0: unchanged
    int processor;     // -1: binding unchanged
  };
  // The upper half of a code selects the priority and the lower half the processor: 0x00050002
  // gives priority 2 on processor 2, so the expected mask is 1 << 2 = 4. A lower half of 6 leaves
  // the mask at 0.
  const Case cases[] = {
      {0x00050002, 2, 2},  {0x00000005, 0, 5},  {0x00040001, 1, 1}, {0x00070000, 0, 0},
      {0x00010006, -15, -1}, {0x00020003, -2, 3}, {0x00030004, -1, 4}, {0x00060000, 2, 0},
  };
  cpu_set_t process_cpus;
  sched_getaffinity(0, sizeof(process_cpus), &process_cpus);
  for (const Case& c : cases) {
    CodeWordThread t(c.code);
    ASSERT_TRUE(thread_start(t));
    thread_join(t);
    EXPECT_EQ(t.applied.priority, c.priority) << std::hex << c.code;
    EXPECT_EQ(t.applied.affinity, c.processor < 0 ? 0u : 1u << c.processor) << std::hex << c.code;
    // Bound on the host too where the machine has that core.
    if (c.processor >= 0 && CPU_ISSET(c.processor, &process_cpus)) {
      EXPECT_EQ(CPU_COUNT(&t.applied.host), 1) << std::hex << c.code;
      EXPECT_TRUE(CPU_ISSET(c.processor, &t.applied.host)) << std::hex << c.code;
    }
  }
}

class SevenThread : public GameThread {
 public:
  SevenThread() : GameThread("seven", 0x8000) {}
  int32_t run() override {
    saw_running = thread_is_running(*this);
    main_seen = main_thread_id();
    thread_set_name(current_thread_id(), "seven worker");
    name_seen = kk::QueryThreadName(current_thread_id());
    return 7;
  }
  uint8_t saw_running = 0;
  uint32_t main_seen = 0;
  std::string name_seen;
};

TEST(GameThread, RunResultBecomesTheExitCode) {
  uint32_t main_id = main_thread_id();
  SevenThread t;
  EXPECT_EQ(t.state->handle, 0u);
  ASSERT_TRUE(thread_start(t));
  thread_join(t);
  EXPECT_EQ(t.saw_running, 1);
  EXPECT_EQ(thread_is_running(t), 0);
  EXPECT_EQ(thread_exit_code(t), 7);
  EXPECT_EQ(t.main_seen, main_id);
  EXPECT_EQ(t.name_seen, "seven worker");
}

TEST(GameThread, FailedStartLeavesNoHandle) {
  // Set before thread_start, so that the creation it triggers is the one refused.
  kk::InjectKernelFault(kk::KernelFault::kCreateThread, 1);
  SevenThread t;
  EXPECT_FALSE(thread_start(t));
  EXPECT_EQ(t.state->handle, 0u);
  thread_join(t);  // nothing to wait for
}

TEST(ThreadHelpers, AtomicCountersReturnTheNewValue) {
  int32_t word = 0;
  std::atomic<int> done{0};
  constexpr int kEach = 10000;
  auto bump = [&] {
    // Both threads hit the same plain word; one lost update would leave the total below 2 * 10000
    // = 20000.
    for (int i = 0; i < kEach; ++i) atomic_increment(&word);
    ++done;
  };
  std::thread a(bump), b(bump);
  a.join();
  b.join();
  EXPECT_EQ(word, 2 * kEach);
  EXPECT_EQ(atomic_decrement(&word), 2 * kEach - 1);
  EXPECT_EQ(atomic_increment(&word), 2 * kEach);
}

}  // namespace
}  // namespace vantor

/*
 * Runs GameThread subclasses on real threads and checks set-up, priority and processor binding,
 * names, exit codes and failed starts. A thread records what it sees in its own members, which the
 * test reads after a join. One global thread object is built from constants alone and goes twice
 * through the full cycle: construct, init the gate, start, run a phase, join, release, destruct.
 * That order matters, because the worker uses the gate until it has been joined.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <string>

#include "kiln/kernel/kernel_faults.h"
#include "kiln/kernel/kernel_objects.h"
#include "platform/threads/phase_gate.h"
#include "platform/threads/thread.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

// Written only by the thread under test and read after its join, so no lock is needed.
struct Applied {
  int32_t priority = 0;
  uint32_t affinity = 0;
  cpu_set_t host{};
};

class CodeWordThread : public GameThread {
 public:
  explicit CodeWordThread(uint32_t code) : GameThread("code word", 0x8000), code_(code) {}
  int32_t run() override {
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

// A start-up global's form: the thread object and its gate hold only
// constant values until set up (once), run a phase, and after their release
// are set up and run again.
class GatedThread : public GameThread {
 public:
  constexpr GatedThread() : GameThread(GameThread::Deferred{}), gate(PhaseGate::Deferred{}) {}
  int32_t run() override {
    phase_gate_arrive_wait_open(gate);
    ++phases;
    phase_gate_arrive_wait_closed(gate);
    return 7;
  }
  PhaseGate gate;
  int32_t phases = 0;  // read by the controller after the close
};
// constinit makes the build fail if this needed run-time initialization, so the object is usable
// whatever the order in which other globals are set up.
constinit GatedThread g_gated;

TEST(GameThread, DeferredObjectAndGateAreSetUpOnceAndAgainAfterRelease) {
  EXPECT_EQ(thread_is_running(g_gated), 0);
  EXPECT_FALSE(phase_gate_ready(g_gated.gate));
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(thread_object_construct(g_gated, "gated", 0x8000));
    // A refused second construct must not change anything: the stack size stays 0x8000, not
    // 0x4000. The gate's second init likewise leaves participants at 1.
    EXPECT_FALSE(thread_object_construct(g_gated, "again", 0x4000));
    EXPECT_EQ(g_gated.state->stack_size, 0x8000u);
    ASSERT_TRUE(phase_gate_init(g_gated.gate, 1));
    EXPECT_FALSE(phase_gate_init(g_gated.gate, 2));
    EXPECT_EQ(g_gated.gate.participants, 1);
    ASSERT_TRUE(thread_start(g_gated));
    phase_gate_wait_arrivals(g_gated.gate);
    phase_gate_open(g_gated.gate);
    phase_gate_wait_arrivals_b(g_gated.gate);
    phase_gate_close(g_gated.gate);
    // The worker may still be inside phase_gate_arrive_wait_closed after the close, so the gate
    // can be released only once the thread has ended.
    thread_join(g_gated);
    // Setting the object up again does not reset this counter, so it reads 1 after the first round
    // and 2 after the second.
    EXPECT_EQ(g_gated.phases, round);
    EXPECT_EQ(thread_exit_code(g_gated), 7);
    phase_gate_release(g_gated.gate);
    thread_object_destruct(g_gated);
    EXPECT_FALSE(phase_gate_ready(g_gated.gate));
    EXPECT_EQ(g_gated.state, nullptr);
    EXPECT_EQ(thread_is_running(g_gated), 0);
  }
}

TEST(GameThread, CodeWordsSetPriorityAndHardwareThread) {
  struct Case {
    uint32_t code;
    int32_t priority;  // 0: unchanged
    int processor;     // -1: binding unchanged
  };
  // The halves of a code act separately: 0x00000005 keeps priority 0 and binds to processor 5,
  // mask 1 << 5 = 32, while 0x00010006 sets priority -15 and binds to none.
  const Case cases[] = {
      {0x00050002, 2, 2},  {0x00000005, 0, 5},  {0x00040001, 1, 1}, {0x00070000, 0, 0},
      {0x00010006, -15, -1}, {0x00020003, -2, 3}, {0x00030004, -1, 4}, {0x00060000, 2, 0},
  };
  cpu_set_t process_cpus;
  sched_getaffinity(0, sizeof(process_cpus), &process_cpus);
  for (const Case& c : cases) {
    CodeWordThread t(c.code);
    // A fresh thread per code, so one case's priority or binding cannot carry over into the next.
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
    // Linux limits a thread name to 16 bytes including the terminator, so this buffer holds any of
    // them.
    char host[16] = {};
    pthread_getname_np(pthread_self(), host, sizeof(host));
    host_name_seen = host;
    // Read before thread_set_name, to tell the record's initial name from the one set here.
    first_name_seen = kk::QueryThreadName(current_thread_id());
    thread_set_name(current_thread_id(), "seven worker");
    name_seen = kk::QueryThreadName(current_thread_id());
    return 7;
  }
  uint8_t saw_running = 0;
  uint32_t main_seen = 0;
  std::string host_name_seen;
  std::string first_name_seen;
  std::string name_seen;
};

TEST(GameThread, RunResultBecomesTheExitCode) {
  // Taken on the test's thread and compared with what the worker got, so the id must not depend on
  // who asks.
  uint32_t main_id = main_thread_id();
  SevenThread t;
  EXPECT_EQ(t.state->handle, 0u);
  ASSERT_TRUE(thread_start(t));
  thread_join(t);
  EXPECT_EQ(t.saw_running, 1);
  EXPECT_EQ(thread_is_running(t), 0);
  EXPECT_EQ(thread_exit_code(t), 7);
  EXPECT_EQ(t.main_seen, main_id);
  // The host thread carries the object's name from the start; the record's
  // name is only the one the body sets.
  EXPECT_EQ(t.host_name_seen, "seven");
  EXPECT_EQ(t.first_name_seen, "");
  EXPECT_EQ(t.name_seen, "seven worker");
}

TEST(GameThread, FailedStartLeavesNoHandle) {
  // Refuses the creation inside thread_start; the handle then stays 0, and joining has to return
  // instead of blocking.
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
    for (int i = 0; i < kEach; ++i) atomic_increment(&word);
    ++done;
  };
  std::thread a(bump), b(bump);
  a.join();
  b.join();
  EXPECT_EQ(word, 2 * kEach);
  // Both helpers return the value after the change: from 20000 down to 19999, then back up to
  // 20000.
  EXPECT_EQ(atomic_decrement(&word), 2 * kEach - 1);
  EXPECT_EQ(atomic_increment(&word), 2 * kEach);
}

}  // namespace
}  // namespace vantor

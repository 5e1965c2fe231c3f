/*
 * Drives the job queue's worker thread with scripted tasks and reads the outcome from a log of
 * their steps and destructions. The worker and the test thread both write to that log, so access
 * goes through one static mutex and the tests compare copies. A task put in a state the worker
 * does not step keeps the worker busy, which lets a test fix what is still waiting behind it. The
 * tests end with job_queue_shutdown, which clears the global worker and must come before the local
 * log dies, as tasks keep a pointer to it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiln/kernel/kernel_faults.h"
#include "platform/threads/job_queue.h"
#include "platform/threads/thread_constants.h"
#include "support/thread_sleeps.h"
#include "support/wait_until.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

// Records every step it is given; the steps move the state on as scripted.
class ScriptedTask : public Task {
 public:
  // first_calls has to be at least 1: the count is lowered before it is compared with zero, so a
  // start at 0 would step past it and never reach the second step.
  ScriptedTask(std::vector<std::string>* log, int first_calls, uint32_t after_second)
      : log_(log), first_calls_(first_calls), after_second_(after_second) {}
  ~ScriptedTask() override { push("destroyed"); }
  void first_step() override {
    push("first");
    if (--first_calls_ == 0) state = kTaskSecondStep;
  }
  void second_step() override {
    push("second");
    state = after_second_;
  }

  // Static, because tasks may be destroyed on the worker or on the thread that cancels or shuts
  // down, and they share one log.
  static std::mutex log_lock;

 private:
  void push(const char* what) {
    std::lock_guard<std::mutex> g(log_lock);
    log_->push_back(what);
  }
  std::vector<std::string>* log_;
  int first_calls_;
  uint32_t after_second_;
};
std::mutex ScriptedTask::log_lock;

std::vector<std::string> snapshot(const std::vector<std::string>& log) {
  std::lock_guard<std::mutex> g(ScriptedTask::log_lock);
  return log;
}

// Hands the worker a task that it holds without stepping (state 7) and
// waits until the worker has taken it; null when it never did.
ScriptedTask* park_on_worker(TaskWorker* tw, std::vector<std::string>* log) {
  auto* parked = new ScriptedTask(log, 1, kTaskDone);
  // Set before the add, since the worker may take the task as soon as it is in the list.
  parked->state = 7;
  task_worker_add(*tw, parked);
  const bool taken = wait_until([&] {
    // The worker's own lock guards its list. Once the list is empty, the task has moved from
    // waiting to current.
    LockGuard g(&tw->worker.lock);
    return tw->worker_list.empty();
  });
  return taken ? parked : nullptr;
}

TEST(JobQueue, WorkerStepsTasksThroughTheirStatesInOrder) {
  TaskWorker* tw = job_queue_instance();
  ASSERT_NE(tw, nullptr);
  EXPECT_EQ(job_queue_instance(), tw);
  std::vector<std::string> log;
  task_worker_add(*tw, new ScriptedTask(&log, 1, kTaskDone));
  task_worker_add(*tw, new ScriptedTask(&log, 10, kTaskDoneOther));
  // The first task logs 1 first, 1 second and 1 destroyed, 3 entries; the other logs 10 + 1 + 1 =
  // 12. Waiting for the destructions as well makes the order below final.
  ASSERT_TRUE(wait_until([&] { return snapshot(log).size() == 3u + 12u; }));
  std::vector<std::string> want = {"first", "second", "destroyed"};
  for (int i = 0; i < 10; ++i) want.push_back("first");
  want.push_back("second");
  want.push_back("destroyed");
  // The second task's entries start only after the first is destroyed, so tasks do not interleave.
  EXPECT_EQ(snapshot(log), want);
  job_queue_shutdown();
  EXPECT_EQ(task_worker, nullptr);
}

TEST(JobQueue, ClearDropsWaitingTasksWhileTheCurrentOneGoesOn) {
  TaskWorker* tw = job_queue_instance();
  std::vector<std::string> log;
  ScriptedTask* parked = park_on_worker(tw, &log);
  ASSERT_NE(parked, nullptr);
  // Held without stepping, the worker naps between its looks at the state
  // instead of spinning on it.
  const long sleeps_before = test::thread_sleeps(kTaskWorkerThreadName);
  ASSERT_GE(sleeps_before, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_GE(test::thread_sleeps(kTaskWorkerThreadName) - sleeps_before, 3);
  // A local object, so clearing must unlink it without deleting it. A delete would also add a
  // "destroyed" entry and spoil the three expected below. It is declared after log, which
  // therefore still exists when its destructor writes.
  ScriptedTask dropped(&log, 1, kTaskDone);
  task_worker_add(*tw, &dropped);
  task_worker_clear(*tw);
  {
    LockGuard g(&tw->worker.lock);
    EXPECT_TRUE(tw->worker_list.empty());
  }
  // Gives the held task a state the worker does step, so it runs to its end.
  parked->state = kTaskFirstStep;
  ASSERT_TRUE(wait_until([&] { return snapshot(log).size() == 3u; }));
  EXPECT_EQ(snapshot(log), (std::vector<std::string>{"first", "second", "destroyed"}));
  job_queue_shutdown();
}

TEST(JobQueue, CancelAllDestroysTheWaitingTasksUnsteppedWhileTheCurrentOneGoesOn) {
  TaskWorker* tw = job_queue_instance();
  std::vector<std::string> log;
  ScriptedTask* parked = park_on_worker(tw, &log);
  ASSERT_NE(parked, nullptr);
  task_worker_add(*tw, new ScriptedTask(&log, 1, kTaskDone));
  task_worker_add(*tw, new ScriptedTask(&log, 1, kTaskDone));
  job_queue_cancel_all(tw);
  // Both entries are present as soon as the call returns, so no wait is needed here. The parked
  // task adds its 3 later, which makes 5.
  EXPECT_EQ(snapshot(log), std::vector<std::string>(2, "destroyed")) << "dropped, never stepped";
  parked->state = kTaskFirstStep;
  ASSERT_TRUE(wait_until([&] { return snapshot(log).size() == 5u; }));
  EXPECT_EQ(snapshot(log), (std::vector<std::string>{"destroyed", "destroyed", "first", "second", "destroyed"}));
  job_queue_cancel_all(nullptr);
  job_queue_shutdown();
}

TEST(JobQueue, ShutdownDestroysWhatTheMainThreadListsStillHold) {
  TaskWorker* tw = job_queue_instance();
  std::vector<std::string> log;
  // Filled directly rather than through task_worker_add, so these tasks never pass through the
  // worker's list: 2 + 1 + 1 = 4 destructions and no steps.
  tw->list_a.push_back(new ScriptedTask(&log, 1, kTaskDone));
  tw->list_a.push_back(new ScriptedTask(&log, 1, kTaskDone));
  tw->list_b.push_back(new ScriptedTask(&log, 1, kTaskDone));
  tw->list_c.push_back(new ScriptedTask(&log, 1, kTaskDone));
  job_queue_shutdown();
  EXPECT_EQ(snapshot(log), std::vector<std::string>(4, "destroyed"));
}

TEST(JobQueue, ShutdownDestroysWhatTheWorkerHasNotFinished) {
  TaskWorker* tw = job_queue_instance();
  std::vector<std::string> log;
  ScriptedTask* parked = park_on_worker(tw, &log);
  ASSERT_NE(parked, nullptr);
  // The parked task holds the worker, so this one is still waiting.
  task_worker_add(*tw, new ScriptedTask(&log, 1, kTaskDone));
  // The parked task is still in state 7, so shutdown has to end the worker without waiting for
  // that task to finish.
  job_queue_shutdown();
  EXPECT_EQ(snapshot(log), std::vector<std::string>(2, "destroyed"));
}

TEST(JobQueue, FailedWorkerStartStillGivesAQueue) {
  kk::InjectKernelFault(kk::KernelFault::kCreateThread, 1);
  TaskWorker* tw = job_queue_instance();
  ASSERT_NE(tw, nullptr);
  // The queue exists but its thread has no handle; the shutdown that follows has to cope with a
  // worker that never started.
  EXPECT_EQ(tw->worker.state->handle, 0u);
  job_queue_shutdown();
}

}  // namespace
}  // namespace vantor

// The threaded task runs on the library's worker job: the first start makes
// one job (32 KB stack, priority 0, the task as its runnable), every later
// start only wakes it, the stop joins and frees it, and a start after the
// stop makes a new one.
#include <gtest/gtest.h>

#include <atomic>

#include "net/http/http_client.h"
#include "support/wait_until.h"

namespace vantor {
namespace {

class WakeCounter : public NetThreadedTask {
 public:
  uint32_t run(void*) override {
    for (;;) {
      (void)net_semaphore_wait(wake);
      net_lock(&lock);
      const bool stopping = stop_requested != 0;
      net_unlock(&lock);
      if (stopping) return 0;
      wakes.fetch_add(1);
    }
  }
  std::atomic<int> wakes{0};
};

TEST(ThreadedTask, TheFirstStartMakesTheWorkerJobThatLaterStartsWakeAndTheStopFrees) {
  NetRef<WakeCounter> task = net_make<WakeCounter>();
  ASSERT_TRUE(task);
  ASSERT_NE(task->wake, nullptr);
  threaded_task_stop(task.get());
  EXPECT_EQ(task->thread, nullptr);

  ASSERT_TRUE(threaded_task_start(task.get(), 7));
  NetWorkerJob* job = task->thread;
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->runnable, static_cast<NetRunnable*>(task.get()));
  EXPECT_EQ(job->stack_size, 0x8000u);
  EXPECT_EQ(job->priority, 0);
  EXPECT_EQ(task->status.load(), 1u);
  EXPECT_EQ(task->operation.load(), 7u);
  ASSERT_TRUE(wait_until([&] { return task->wakes.load() == 1; }));

  ASSERT_TRUE(threaded_task_start(task.get(), 8));
  EXPECT_EQ(task->thread, job);
  ASSERT_TRUE(wait_until([&] { return task->wakes.load() == 2; }));

  threaded_task_stop(task.get());
  EXPECT_EQ(task->thread, nullptr);
  EXPECT_EQ(task->stop_requested, 0);
  ASSERT_TRUE(threaded_task_start(task.get(), 9));
  EXPECT_NE(task->thread, nullptr);
  ASSERT_TRUE(wait_until([&] { return task->wakes.load() == 3; }));
  threaded_task_stop(task.get());
  EXPECT_EQ(task->thread, nullptr);
}

}  // namespace
}  // namespace vantor

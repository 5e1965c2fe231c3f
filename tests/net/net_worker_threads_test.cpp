// The library's worker: a job runs its runnable on a thread of its own with
// a private copy of the start data, is busy exactly while the run lasts,
// and a runnable fed through the semaphore serves each request and leaves
// when asked to stop and woken by the close.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "core/network/net_memory.h"
#include "kiln/kernel/kernel_faults.h"
#include "net/net_worker.h"

namespace vantor {
namespace {

struct CopyReader : NetRunnable {
  uint32_t run(void* data) override {
    if (data) std::memcpy(seen, data, sizeof seen);
    (void)net_semaphore_wait(&hold);
    return 7;
  }
  char seen[6] = {};
  NetSemaphore hold;
};

// Serves one request per signal until a stop is asked.
struct Server : NetRunnable {
  uint32_t run(void*) override {
    while (net_semaphore_wait(&wake) && !stop_requested) served.fetch_add(1);
    return 0;
  }
  NetSemaphore wake;
  std::atomic<int> served{0};
};

TEST(NetWorker, AJobRunsOnACopyOfItsDataAndIsBusyWhileItRuns) {
  CopyReader r;
  net_semaphore_create(&r.hold, 0, 1);
  ASSERT_NE(r.hold.handle.load(), 0u);
  NetWorkerJob job;
  net_job_init(&job, &r, 0, 32768);
  char data[6] = "hello";
  ASSERT_TRUE(net_job_start(&job, data, sizeof data));
  std::strcpy(data, "bye!!");
  EXPECT_EQ(job.busy.load(), 1);
  // A busy job does not start twice.
  EXPECT_FALSE(net_job_start(&job, nullptr, 0));
  net_semaphore_release(&r.hold);
  net_job_join(&job);
  EXPECT_EQ(job.busy.load(), 0);
  EXPECT_STREQ(r.seen, "hello");
  EXPECT_EQ(job.params.data, nullptr);
  net_job_release(&job);
  EXPECT_EQ(job.runnable, nullptr);
  EXPECT_EQ(job.thread, 0u);
  // Released, it has nothing to start.
  EXPECT_FALSE(net_job_start(&job, nullptr, 0));
  net_semaphore_close(&r.hold);
}

TEST(NetWorker, TheSemaphoreFeedsRequestsAndTheCloseWakesTheStoppingWorker) {
  Server server;
  net_semaphore_create(&server.wake, 0, 1);
  NetWorkerJob* job = static_cast<NetWorkerJob*>(net_alloc(sizeof(NetWorkerJob)));
  ASSERT_NE(job, nullptr);
  new (job) NetWorkerJob;
  net_job_init(job, &server, 0, 32768);
  ASSERT_TRUE(net_job_start(job, nullptr, 0));
  for (int i = 1; i <= 3; ++i) {
    net_semaphore_release(&server.wake);
    while (server.served.load() < i) {
    }
  }
  net_runnable_request_stop(&server);
  net_semaphore_close(&server.wake);
  net_job_join(job);
  EXPECT_EQ(server.served.load(), 3);
  EXPECT_EQ(job->busy.load(), 0);
  net_job_destroy(job);
}

TEST(NetWorker, AThreadThatCannotBeMadeLeavesTheJobBusyWithItsCopy) {
  CopyReader r;
  NetWorkerJob job;
  net_job_init(&job, &r, 0, 32768);
  const char data[6] = "hello";
  kiln::kernel::InjectKernelFault(kiln::kernel::KernelFault::kCreateThread, 1);
  EXPECT_FALSE(net_job_start(&job, data, sizeof data));
  EXPECT_EQ(job.thread, 0u);
  EXPECT_EQ(job.busy.load(), 1);
  ASSERT_NE(job.params.data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(job.params.data), "hello");
  // It refuses every later start; the release frees the copy.
  EXPECT_FALSE(net_job_start(&job, nullptr, 0));
  net_job_release(&job);
  EXPECT_EQ(job.params.data, nullptr);
}

}  // namespace
}  // namespace vantor

/*
 * Posts requests to a work queue and checks on which thread, in which order and how often their
 * two callbacks run. The work callback runs on the queue's worker; the completion runs later, on
 * the thread that calls work_queue_complete_pending or work_queue_wait_idle, here the test's own
 * thread. Requests record what happened to them, with atomics for what both threads touch at the
 * same time. The fixture starts a queue for each test and stops it afterwards, while the node pool
 * is shared state that must be full again once a queue has drained.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kiln/kernel/kernel_objects.h"
#include "platform/threads/thread_constants.h"
#include "platform/threads/work_queue.h"
#include "support/wait_until.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

struct Request {
  std::atomic<uint32_t> work_thread{0};
  std::atomic<int> work_runs{0};
  int completion_runs = 0;  // main thread only
  uint32_t completion_thread = 0;
  int order = -1;
  // With both order pointers set, work takes the next number from work_order and the completion
  // expects the same number from completion_order, so a completion out of turn fails.
  std::atomic<int>* work_order = nullptr;
  int* completion_order = nullptr;
  std::atomic<bool>* hold = nullptr;  // work waits while set
};

void do_work(void* p) {
  auto* r = static_cast<Request*>(p);
  // Stored before the wait on hold, so that a test can see the worker is inside this item while it
  // is still held there.
  r->work_thread = current_thread_id();
  if (r->hold) wait_until([&] { return !r->hold->load(); });
  if (r->work_order) r->order = r->work_order->fetch_add(1);
  // Counted last: a thread that sees the new count also sees the plain field order written above.
  ++r->work_runs;
}

void do_complete(void* p) {
  auto* r = static_cast<Request*>(p);
  ++r->completion_runs;
  r->completion_thread = current_thread_id();
  if (r->completion_order) {
    EXPECT_EQ(r->order, (*r->completion_order)++);
  }
}

// The item carries a pointer to r, so the request must stay in place until its callbacks have run.
WorkItem item_for(Request& r) {
  WorkItem item;
  work_item_set(item, do_work, do_complete, &r, 0);
  return item;
}

class WorkQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { work_queue_start(&holder); }
  // The last test stops the queue itself, so this call also meets a holder whose queue is already
  // null.
  void TearDown() override { work_queue_stop(&holder); }
  WorkQueueHolder holder;
};

TEST_F(WorkQueueTest, WorkOnTheWorkerCompletionAtTheNextCompletePending) {
  std::atomic<int> work_order{0};
  int completion_order = 0;
  Request r[3];
  for (auto& req : r) {
    req.work_order = &work_order;
    req.completion_order = &completion_order;
    WorkItem item = item_for(req);
    ASSERT_NE(work_queue_post(&holder, &item), nullptr);
  }
  // Items run one at a time in posting order, so the third one's count stands for all three.
  ASSERT_TRUE(wait_until([&] { return r[2].work_runs.load() == 1; }));
  // Finished, but no completion has run before the next step starts.
  for (auto& req : r) EXPECT_EQ(req.completion_runs, 0);
  EXPECT_FALSE(work_queue_holder_is_idle(&holder));
  EXPECT_EQ(work_queue_outstanding(&holder), 3u) << "run, awaiting their completions";
  work_queue_complete_pending(&holder);
  EXPECT_EQ(work_queue_outstanding(&holder), 0u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i].order, i);
    EXPECT_EQ(r[i].completion_runs, 1);
    EXPECT_EQ(r[i].completion_thread, current_thread_id());
    EXPECT_NE(r[i].work_thread.load(), current_thread_id());
    EXPECT_EQ(r[i].work_thread.load(), r[0].work_thread.load());
  }
  EXPECT_EQ(completion_order, 3);
  EXPECT_TRUE(work_queue_holder_is_idle(&holder));
  work_queue_complete_pending(&holder);  // nothing finished: returns
  EXPECT_EQ(r[0].completion_runs, 1);
}

TEST_F(WorkQueueTest, WorkerAppliesItsCodeWord) {
  Request r;
  WorkItem item;
  // Static because the callback captures nothing and could not reach locals. The starting values
  // differ from the expected 2 and 4, so a callback that did not run would show.
  static std::atomic<int32_t> priority{-99};
  static std::atomic<uint32_t> affinity{0};
  work_item_set(item,
                [](void*) {
                  priority = kk::KeQueryBasePriorityThread(kk::X_CURRENT_THREAD_HANDLE);
                  affinity = kk::QueryThreadAffinity(kk::X_CURRENT_THREAD_HANDLE);
                },
                nullptr, nullptr, 0);
  work_queue_post(&holder, &item);
  work_queue_wait_idle(&holder);
  EXPECT_EQ(priority.load(), 2);
  EXPECT_EQ(affinity.load(), 1u << 2);
}

TEST_F(WorkQueueTest, IdleOnlyWhenNothingRunsWaitsOrAwaitsCompletion) {
  std::atomic<bool> hold{true};
  Request r;
  r.hold = &hold;
  WorkItem item = item_for(r);
  work_queue_post(&holder, &item);
  // A nonzero thread id means that the worker has entered the item and waits on hold.
  ASSERT_TRUE(wait_until([&] { return r.work_thread.load() != 0; }));
  EXPECT_FALSE(work_queue_holder_is_idle(&holder));  // running
  hold = false;
  ASSERT_TRUE(wait_until([&] { return r.work_runs.load() == 1; }));
  // work_runs rises inside the callback, before the worker has let go of the item. Waiting for
  // current to become null, under the queue's lock, leaves the outstanding completion as the sole
  // reason for the queue not to be idle.
  ASSERT_TRUE(wait_until([&] {
    LockGuard g(&holder.queue->lock);
    return holder.queue->current == nullptr;
  }));
  EXPECT_FALSE(work_queue_holder_is_idle(&holder));  // completion waiting
  work_queue_wait_idle(&holder);
  EXPECT_EQ(r.completion_runs, 1);
  EXPECT_TRUE(work_queue_holder_is_idle(&holder));
}

// 10,000 items from four threads: each runs and completes exactly once, and
// the queue never holds more than its bound.
TEST_F(WorkQueueTest, ManyPostersEveryItemCompletesOnce) {
  constexpr int kThreads = 4, kEach = 2500, kTotal = kThreads * kEach;
  std::vector<Request> requests(kTotal);
  std::atomic<int> posted{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Poster t owns the slots from t * 2500 on, for example slot 5007 for t = 2 and i = 7, so
        // no request is posted twice.
        WorkItem item = item_for(requests[t * kEach + i]);
        work_queue_post(&holder, &item);
        ++posted;
      }
    });
  }
  auto completed = [&] {
    int n = 0;
    // Plain ints can be summed here because completions run on this same thread, inside
    // work_queue_complete_pending.
    for (auto& r : requests) n += r.completion_runs;
    return n;
  };
  int max_pending = 0, min_free = kWorkNodePoolSize;
  ASSERT_TRUE(wait_until([&] {
    {
      LockGuard g(&holder.queue->lock);
      max_pending = std::max(max_pending, holder.queue->pending.count);
      min_free = std::min(min_free, work_node_pool.free_count);
    }
    // Must be called while the posters are still at work: completions give nodes back, and a post
    // waits when the pool has none to lend.
    work_queue_complete_pending(&holder);
    return posted.load() == kTotal && completed() == kTotal;
  }, 60000));
  for (auto& t : posters) t.join();
  work_queue_wait_idle(&holder);
  for (auto& r : requests) {
    ASSERT_EQ(r.work_runs.load(), 1);
    ASSERT_EQ(r.completion_runs, 1);
  }
  EXPECT_LE(max_pending, kWorkQueueSlots);
  // The pool keeps one node back, so even under this load the free count does not reach zero.
  EXPECT_GE(min_free, 1);
  EXPECT_EQ(work_node_pool.free_count, kWorkNodePoolSize);
}

// With the worker held on its first item the pool runs out of nodes: the
// next post waits for a completion instead of writing through a null node.
TEST_F(WorkQueueTest, PostWaitsForAFreeNodeWhenThePoolIsExhausted) {
  std::atomic<bool> hold{true};
  constexpr int kItems = kWorkNodePoolSize;  // one more than the pool lends
  std::vector<Request> requests(kItems);
  requests[0].hold = &hold;
  std::atomic<int> posted{0};
  std::thread poster([&] {
    for (auto& r : requests) {
      WorkItem item = item_for(r);
      EXPECT_NE(work_queue_post(&holder, &item), nullptr);
      ++posted;
    }
  });
  ASSERT_TRUE(wait_until([&] { return requests[0].work_thread.load() != 0; }));
  ASSERT_TRUE(wait_until([&] { return posted.load() == kItems - 1; }));
  {
    LockGuard g(&holder.queue->lock);
    EXPECT_EQ(work_node_pool.free_count, 1);
    // Of the kItems - 1 posted items the worker holds one as current, which leaves kItems - 2
    // pending.
    EXPECT_EQ(holder.queue->pending.count, kItems - 2);
  }
  EXPECT_EQ(posted.load(), kItems - 1);
  hold = false;
  // Completions have to run on this thread while the poster is blocked; joining first would wait
  // for a post that cannot finish.
  ASSERT_TRUE(wait_until([&] {
    work_queue_complete_pending(&holder);
    return posted.load() == kItems;
  }));
  poster.join();
  work_queue_wait_idle(&holder);
  for (auto& r : requests) EXPECT_EQ(r.completion_runs, 1);
}

TEST_F(WorkQueueTest, CompletionMayPostAndItemsBeforeStopStillRun) {
  static WorkQueueHolder* h = nullptr;
  h = &holder;
  // Static like h, since the captureless completion below has to reach both.
  static Request second;
  Request first;
  WorkItem item;
  work_item_set(item, do_work,
                [](void* p) {
                  do_complete(p);
                  WorkItem next = item_for(second);
                  work_queue_post(h, &next);
                },
                &first, 0);
  work_queue_post(&holder, &item);
  // One call has to cover the follow-up too: the first completion posts second while the queue is
  // being drained, and second's completion has run by the time this returns.
  work_queue_wait_idle(&holder);
  EXPECT_EQ(first.completion_runs, 1);
  EXPECT_EQ(second.completion_runs, 1);

  Request last;
  WorkItem tail = item_for(last);
  work_queue_post(&holder, &tail);
  work_queue_stop(&holder);
  EXPECT_EQ(holder.queue, nullptr);
  EXPECT_EQ(last.work_runs.load(), 1);
  EXPECT_EQ(last.completion_runs, 0);  // a stopped queue runs no completions
  // The node of an item whose completion was dropped by the stop goes back to the pool as well.
  EXPECT_EQ(work_node_pool.free_count, kWorkNodePoolSize);
}

}  // namespace
}  // namespace vantor

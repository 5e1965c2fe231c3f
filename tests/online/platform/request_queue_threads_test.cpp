// The request queues' threads: a stage handed to the queue's worker runs on
// that thread and hands back through the worker state, the mailbox takes
// one request at a time, handles close on the handle-close thread (newest
// first) and the stop joins all three threads. The session kinds' worker
// stages run through their whole session against the stand-in.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads/thread.h"
#include "../platform_fixture.h"
#include "support/wait_until.h"

namespace vantor {
namespace {

namespace kk = kiln::kernel;

// Stage 0 on the main thread hands stage 1 to the worker, which may wait
// for a release; stage 2 ends on the main thread.
class Handover : public PlatformRequest {
 public:
  bool advance() override {
    switch (stage++) {
      case 0: return request_run_on_worker(this);
      case 1:
        worker_thread = current_thread_id();
        taken = true;
        while (!release.load()) std::this_thread::yield();
        return true;
      default:
        ended_on = current_thread_id();
        return false;
    }
  }
  std::atomic<bool> taken{false};
  std::atomic<bool> release{true};
  uint32_t worker_thread = 0;
  uint32_t ended_on = 0;
};

class PlatformThreads : public test::PlatformTest {
 protected:
  PlatformThreads() { platform_workers_start(); }
  ~PlatformThreads() override { platform_workers_stop(); }
};

TEST_F(PlatformThreads, AWorkerStageRunsOnTheWorkerAndHandsBack) {
  auto* r = new Handover;
  r->release = false;
  session_request_enqueue(r);
  platform_requests_pump();
  ASSERT_EQ(session_request_queue.current, r);
  ASSERT_TRUE(wait_until([&] { return r->taken.load(); }));
  platform_requests_pump();
  EXPECT_EQ(session_request_queue.current, r);  // still out: the poll says so
  r->release = true;
  ASSERT_TRUE(wait_until([&] { return r->worker_state.load() == 2; }));
  EXPECT_NE(r->worker_thread, current_thread_id());
  // The hand-back: the next poll runs the last stage here and ends it.
  platform_requests_pump();
  EXPECT_TRUE(request_queue_idle(&session_request_queue));
}

TEST_F(PlatformThreads, TheMailboxHoldsOneRequest) {
  Handover a, b;
  a.queue = b.queue = &storage_request_queue;
  a.release = false;
  a.stage = 1;
  ASSERT_TRUE(request_run_on_worker(&a));
  ASSERT_TRUE(wait_until([&] { return a.taken.load(); }));  // taken: the mailbox is free again
  b.stage = 1;
  b.release = false;
  ASSERT_TRUE(request_run_on_worker(&b));  // waits in the mailbox behind a's stage
  Handover c;
  c.queue = &storage_request_queue;
  EXPECT_FALSE(request_run_on_worker(&c));
  EXPECT_EQ(c.worker_state.load(), 0u);
  a.release = true;
  b.release = true;
  EXPECT_TRUE(wait_until([&] { return a.worker_state.load() == 2 && b.worker_state.load() == 2; }));
}

TEST_F(PlatformThreads, HandlesCloseOnTheirOwnThreadNewestFirst) {
  std::mutex lock;
  std::vector<int> order;
  std::vector<uint32_t> threads;
  // A first handle holds the close thread until the three are posted.
  std::atomic<bool> holding{false}, go{false};
  handle_close_deferred(kk::ObCreateExternalHandle([&] {
    holding = true;
    while (!go.load()) std::this_thread::yield();
  }));
  ASSERT_TRUE(wait_until([&] { return holding.load(); }));
  for (int i = 0; i < 3; ++i)
    handle_close_deferred(kk::ObCreateExternalHandle([&, i] {
      std::lock_guard<std::mutex> guard(lock);
      order.push_back(11 + i);
      threads.push_back(current_thread_id());
    }));
  handle_close_deferred(0xFFFFFFFFu);  // nothing
  go = true;
  ASSERT_TRUE(wait_until([&] {
    std::lock_guard<std::mutex> guard(lock);
    return order.size() == 3;
  }));
  std::lock_guard<std::mutex> guard(lock);
  EXPECT_EQ(order, (std::vector<int>{13, 12, 11}));
  for (uint32_t t : threads) EXPECT_NE(t, current_thread_id());
}

TEST_F(PlatformThreads, TheSessionsStartAndEndThroughTheirWorkerStages) {
  xam::UserSet(2, 0x2222, "Two", 1);
  xam::UserSet(1, 0x1111, "One", 0);
  signin_slots_refresh();
  game.flow_id = 6;
  const int32_t users[4] = {-1, 7, 1, 2};
  session_request_enqueue(new SessionStartRequest(&session_member_set, users, 1));
  ASSERT_TRUE(wait_until([] {
    pump();
    return request_queue_idle(&session_request_queue);
  }));
  EXPECT_EQ(session_member_set.member_count, 1u);
  EXPECT_EQ(session_member_set.members[0].user_index, 2);
  EXPECT_EQ(session_member_set.members[0].identity, 0x2222u);
  EXPECT_EQ(session_member_set.started, 1);
  EXPECT_NE(session_member_set.session, -1);
  EXPECT_EQ(xam::UserContextGet(2, online_constants::kSessionModeContext), 4u);
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionJoinLocal), 1u);

  const uint32_t handle = uint32_t(session_member_set.session);
  // An error of the end is borne: the delete still runs.
  xam::SetXamFault("XMsg 000B0015", {0, 0x80004005});
  session_end_request_start();
  ASSERT_TRUE(wait_until([] {
    pump();
    return request_queue_idle(&session_request_queue);
  }));
  EXPECT_EQ(xam::SessionMessageCount(xam::kMsgSessionDelete), 1u);
  EXPECT_EQ(session_member_set.session, -1);
  EXPECT_TRUE(wait_until([&] { return !kk::ObHandleIsOpen(handle); }));
}

TEST(PlatformThreadsStop, TheStopJoinsAllThreeAndNothingIsLeftRunning) {
  platform_workers_start();
  EXPECT_TRUE(platform_workers_running());
  std::atomic<bool> closed{false};
  handle_close_deferred(kk::ObCreateExternalHandle([&] { closed = true; }));
  platform_workers_stop();
  // What was posted is closed before the thread ends.
  EXPECT_TRUE(closed.load());
  EXPECT_FALSE(platform_workers_running());
  EXPECT_EQ(session_request_queue.worker, nullptr);
  EXPECT_EQ(storage_request_queue.worker, nullptr);
  // With no thread left, a handle is closed at once.
  std::atomic<bool> now{false};
  handle_close_deferred(kk::ObCreateExternalHandle([&] { now = true; }));
  EXPECT_TRUE(now.load());
}

}  // namespace
}  // namespace vantor

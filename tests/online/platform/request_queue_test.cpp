// The request queues on the main thread: the pump's order and its
// costs in steps, the idle tests, the pending list's links, the teardown's
// order, and the base poll's handling of worker states, pending calls,
// tolerated and failed completions.
#include <string>
#include <vector>

#include "../platform_fixture.h"

namespace vantor {
namespace {

// Drives the session and storage queues on one thread with fake requests that append their calls
// to g_log, so a test can compare the exact order of steps. The log and both queues are globals
// that outlive a test, which is why the fixture empties the log before each one. An enqueued
// request belongs to its queue, which deletes it after finish or when cleared. A popped request
// belongs to the test again. The last tests skip the pump and call the base poll and the worker
// hand-over directly.
std::vector<std::string> g_log;

// Advances answer from a script; polls true a number of times, then the base.
class Scripted : public PlatformRequest {
 public:
  Scripted(std::string name, std::vector<bool> advances, int true_polls = 0)
      : name_(std::move(name)), advances_(std::move(advances)), true_polls_(true_polls) {}
  ~Scripted() override { g_log.push_back("delete " + name_); }
  bool advance() override {
    g_log.push_back("advance " + name_);
    // Past the end of the script the answer is false, so an empty script ends the request at its
    // first advance, and {true} ends it at the second.
    const bool more = next_ < advances_.size() && advances_[next_];
    ++next_;
    return more;
  }
  bool poll() override {
    g_log.push_back("poll " + name_);
    if (true_polls_ > 0) {
      --true_polls_;
      return true;
    }
    // With the true polls used up, the base decides, and it may call advance() or fail() from in
    // here. Their log lines therefore follow this poll's.
    return PlatformRequest::poll();
  }
  void finish() override { g_log.push_back("finish " + name_); }
  bool fail(uint32_t error) override {
    g_log.push_back("fail " + name_ + " " + std::to_string(error));
    // False ends the request: the base poll passes this answer on as its own.
    return false;
  }

 private:
  std::string name_;
  std::vector<bool> advances_;
  size_t next_ = 0;
  int true_polls_;
};

class RequestQueues : public test::PlatformTest {
 protected:
  RequestQueues() { g_log.clear(); }
};

TEST_F(RequestQueues, ImmediateRequestsAllRunInOnePumpInQueueOrder) {
  EXPECT_TRUE(request_queue_idle(&storage_request_queue));
  request_queue_pump(&storage_request_queue);  // empty: nothing
  for (const char* n : {"a", "b", "c"}) storage_request_enqueue(new Scripted(n, {false}));
  EXPECT_FALSE(request_queue_idle(&storage_request_queue));
  request_queue_pump(&storage_request_queue);
  // No poll appears: a request whose first advance is false is finished and deleted straight away.
  EXPECT_EQ(g_log, (std::vector<std::string>{"advance a", "finish a", "delete a", "advance b", "finish b",
                                              "delete b", "advance c", "finish c", "delete c"}));
  EXPECT_TRUE(request_queue_idle(&storage_request_queue));
}

TEST_F(RequestQueues, ARequestPolledTrueStaysCurrentAndTheNextStartsInTheSamePumpItEnds) {
  // The two true polls cover the first and second pump. The third pump reaches the base poll,
  // whose advance is past the one-entry script and so answers false.
  storage_request_enqueue(new Scripted("long", {true}, 2));
  storage_request_enqueue(new Scripted("next", {false}));
  request_queue_pump(&storage_request_queue);
  EXPECT_EQ(g_log, (std::vector<std::string>{"advance long", "poll long"}));  // polled in its first pump
  EXPECT_FALSE(request_queue_idle(&storage_request_queue));
  request_queue_pump(&storage_request_queue);
  g_log.clear();
  request_queue_pump(&storage_request_queue);
  // The base poll: nothing pending, no error, so advance runs and ends it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"poll long", "advance long", "finish long", "delete long",
                                              "advance next", "finish next", "delete next"}));
}

// A report that starts another transfer pumps again from inside the current
// request's step, as a save after a load does.
class Reentrant : public PlatformRequest {
 public:
  ~Reentrant() override { g_log.push_back("delete reentrant"); }
  bool advance() override {
    g_log.push_back("advance reentrant");
    // The first call sees 0 and goes on to enqueue and pump. The second sees 1 and ends the
    // request, so the nested pump happens once.
    if (steps_++ > 0) return false;
    storage_request_enqueue(new Scripted("started", {false}));
    // This request is still current here, so the nested pump must return without starting
    // "started". Otherwise "advance started" would be logged before "reentrant goes on".
    request_queue_pump(&storage_request_queue);
    g_log.push_back("reentrant goes on");
    return true;
  }
  void finish() override { g_log.push_back("finish reentrant"); }

 private:
  int steps_ = 0;
};

TEST_F(RequestQueues, APumpFromInsideTheCurrentRequestsStepLeavesTheQueueToTheOuterPump) {
  storage_request_enqueue(new Reentrant);
  request_queue_pump(&storage_request_queue);
  // The second "advance reentrant" comes from the base poll, which this class neither overrides
  // nor logs, within the same outer pump.
  EXPECT_EQ(g_log, (std::vector<std::string>{"advance reentrant", "reentrant goes on", "advance reentrant",
                                              "finish reentrant", "delete reentrant", "advance started",
                                              "finish started", "delete started"}));
  EXPECT_TRUE(request_queue_idle(&storage_request_queue));
}

TEST_F(RequestQueues, IdleWhileEitherCurrentOrWaitingIsFalseAndTheQueuesRunApart) {
  session_request_enqueue(new Scripted("s", {true}, 100));
  storage_request_enqueue(new Scripted("t", {false}));
  EXPECT_FALSE(platform_requests_idle());
  platform_requests_pump();
  // The session request holds its queue; the storage queue went on.
  EXPECT_EQ(session_request_queue.pending.next, &session_request_queue.pending);
  EXPECT_NE(session_request_queue.current, nullptr);
  EXPECT_FALSE(request_queue_idle(&session_request_queue));
  EXPECT_TRUE(request_queue_idle(&storage_request_queue));
  EXPECT_FALSE(platform_requests_idle());
}

TEST_F(RequestQueues, LinksPopsMovesAndTheTeardownsOrder) {
  // A null request is ignored and leaves both queues idle.
  storage_request_enqueue(nullptr);
  session_request_enqueue(nullptr);
  EXPECT_TRUE(platform_requests_idle());

  auto* r1 = new Scripted("r1", {});
  auto* r2 = new Scripted("r2", {});
  auto* r3 = new Scripted("r3", {});
  storage_request_enqueue(r1);
  storage_request_enqueue(r2);
  session_request_enqueue(r3);
  // Enqueued again elsewhere: it moves.
  session_request_enqueue(r1);
  EXPECT_EQ(r1->queue, &session_request_queue);
  // r1 was ahead of r2 in this list. Getting r2 first shows that the second enqueue unlinked r1
  // here before linking it behind r3 in the session queue.
  EXPECT_EQ(request_queue_pop(&storage_request_queue.pending), r2);
  // A popped node points at itself, no longer at its old neighbours.
  EXPECT_EQ(r2->node.next, &r2->node);
  EXPECT_EQ(r2->node.prev, &r2->node);
  EXPECT_EQ(storage_request_queue.pending.next, &storage_request_queue.pending);
  EXPECT_EQ(request_queue_pop(&storage_request_queue.pending), nullptr);
  EXPECT_EQ(request_queue_pop_last(&storage_request_queue.pending), nullptr);
  delete r2;

  // Clearing deletes the newest first and finishes nothing.
  g_log.clear();
  request_queue_clear(&session_request_queue.pending);
  EXPECT_EQ(g_log, (std::vector<std::string>{"delete r1", "delete r3"}));
  EXPECT_EQ(session_request_queue.pending.next, &session_request_queue.pending);

  // A request destroyed while waiting leaves the list.
  auto* r4 = new Scripted("r4", {});
  storage_request_enqueue(r4);
  delete r4;
  EXPECT_TRUE(request_queue_idle(&storage_request_queue));
}

TEST_F(RequestQueues, TheBasePollFollowsWorkerStatesCallsAndErrors) {
  struct Case {
    uint32_t worker_state;
    uint32_t status;
    uint32_t extended;
    uint8_t tolerate;
    bool want;
    std::vector<std::string> log;
    uint32_t worker_after;
  } cases[] = {
      {1, 0, 0, 0, true, {}, 1},
      {3, 0, 0, 0, false, {}, 0},
      {2, 0, 0, 0, false, {"advance x"}, 0},
      {0, 997, 0, 0, true, {}, 0},
      {2, 997, 0, 0, true, {}, 0},
      {0, 0, 0, 0, false, {"advance x"}, 0},
      {0, 5, 5, 0, false, {"fail x 5"}, 0},
      {0, 5, 5, 1, false, {"advance x"}, 0},
  };
  for (const Case& c : cases) {
    // The trace number joins both inputs: 2997 is worker state 2 with status 997.
    SCOPED_TRACE(c.worker_state * 1000 + c.status);
    Scripted r("x", {false});
    r.worker_state = c.worker_state;
    r.overlapped.status = c.status;
    r.overlapped.extended_error = c.extended;
    r.tolerate_error = c.tolerate;
    // Clearing here also drops the "delete x" that the previous round's request logged as it went
    // out of scope.
    g_log.clear();
    // Called directly rather than through r.poll(), so no "poll x" line is expected in the log.
    EXPECT_EQ(request_poll_overlapped(&r), c.want);
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(r.worker_state.load(), c.worker_after);
    if (c.tolerate) {
      // Tolerance covers a single completion: the poll that uses it resets it, and a later error
      // would reach fail().
      EXPECT_EQ(r.tolerate_error, 0);
    }
  }
}

TEST_F(RequestQueues, WithoutAWorkerAStageCannotBeHandedOver) {
  Scripted r("x", {});
  storage_request_enqueue(&r);
  EXPECT_FALSE(request_run_on_worker(&r));
  // The state must stay 0 after a refusal. Left at 1, the base poll would answer true for a worker
  // that never took the stage.
  EXPECT_EQ(r.worker_state.load(), 0u);
  // r lives on the stack, so it has to leave the list before the queue could delete it.
  request_queue_pop(&storage_request_queue.pending);
}

}  // namespace
}  // namespace vantor

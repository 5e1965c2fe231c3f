/*
 * Runs operations against the callers' overlapped blocks by counting pumps. A start checks for a
 * fault, marks the block pending and queues the work; a pump moves what is due out of the lists
 * under the lock, then runs it unlocked and writes the results. Waiting, cancelling and abandoning
 * also take the operation out of the list first, so whoever removes it is the only one to finish
 * it. The list holds bare pointers: a block must outlive its operation or be abandoned.
 */
#include "kiln/xam/xam_async.h"

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "kiln/kernel/kernel_objects.h"

namespace kiln::xam {

namespace {

struct Operation {
  XOVERLAPPED* overlapped = nullptr;
  uint32_t pumps_left = 0;
  std::function<AsyncResult()> work;  // empty: the result is already known
  AsyncResult result;
};

struct Scheduled {
  uint32_t pumps_left = 0;
  std::function<void()> action;
};

struct AsyncState {
  std::mutex lock;
  std::list<Operation> operations;
  std::list<Scheduled> scheduled;
  std::map<std::string, XamFault, std::less<>> faults;
  uint32_t pumps_to_complete = 1;
};

AsyncState& state() {
  static AsyncState* s = new AsyncState;  // worker threads may still start calls at exit
  return *s;
}

// The event is set last, once length, error and status are in the block, so whoever it wakes finds
// the result.
void finish(XOVERLAPPED* ov, const AsyncResult& result) {
  ov->length = result.length;
  ov->extended_error = result.error;
  ov->status = result.error;
  if (ov->event != 0) kernel::NtSetEvent(ov->event, nullptr);
}

// Takes the pending operation of the block out of the list.
std::optional<Operation> take(XOVERLAPPED* ov) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto& ops = state().operations;
  auto it = std::find_if(ops.begin(), ops.end(), [ov](const Operation& o) { return o.overlapped == ov; });
  if (it == ops.end()) return std::nullopt;
  Operation op = std::move(*it);
  ops.erase(it);
  return op;
}

void run(Operation& op) {
  AsyncResult result = op.work ? op.work() : op.result;
  finish(op.overlapped, result);
}

}  // namespace

void XOverlappedClear(XOVERLAPPED* overlapped) {
  if (overlapped) *overlapped = XOVERLAPPED{};
}

uint32_t AsyncBegin(std::string_view call, XOVERLAPPED* overlapped, std::function<AsyncResult()> work) {
  return AsyncBeginAfter(call, overlapped, 0, std::move(work));
}

uint32_t AsyncBeginAfter(std::string_view call, XOVERLAPPED* overlapped, uint32_t pumps,
                         std::function<AsyncResult()> work) {
  Operation op;
  // A fault with a result answers before the block is touched. One with only a completion error
  // leaves work empty, which makes run() use the stored result instead.
  if (auto fault = TakeXamFault(call)) {
    if (fault->result != 0) return fault->result;
    op.result.error = fault->completion_error;
  } else {
    op.work = std::move(work);
  }
  // Without a block there is nothing to complete later, so the pump count is ignored and the work
  // runs on this thread.
  if (!overlapped) return op.work ? op.work().error : op.result.error;
  overlapped->status = kErrorIoPending;
  overlapped->length = 0;
  overlapped->extended_error = 0;
  op.overlapped = overlapped;
  std::lock_guard<std::mutex> guard(state().lock);
  op.pumps_left = pumps != 0 ? pumps : state().pumps_to_complete;
  // A block reused while its earlier operation still runs keeps only the new one.
  auto& ops = state().operations;
  ops.remove_if([overlapped](const Operation& o) { return o.overlapped == overlapped; });
  ops.push_back(std::move(op));
  return kErrorIoPending;
}

void AsyncSchedule(uint32_t pumps, std::function<void()> action) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().scheduled.push_back(Scheduled{pumps, std::move(action)});
}

void PumpAsync() {
  std::vector<Operation> due;
  std::vector<std::function<void()>> actions;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    auto& ops = state().operations;
    for (auto it = ops.begin(); it != ops.end();) {
      // The count is tested before it drops: an operation started with 1 completes at the next
      // pump, one with 3 at the third.
      if (it->pumps_left <= 1) {
        due.push_back(std::move(*it));
        it = ops.erase(it);
      } else {
        --it->pumps_left;
        ++it;
      }
    }
    auto& sched = state().scheduled;
    for (auto it = sched.begin(); it != sched.end();) {
      // Actions count down to 0, not 1: an action scheduled with 2 runs at the third pump, where
      // an operation with 2 completes at the second.
      if (it->pumps_left == 0) {
        actions.push_back(std::move(it->action));
        it = sched.erase(it);
      } else {
        --it->pumps_left;
        ++it;
      }
    }
  }
  // Outside the lock: work and actions call the services again.
  for (Operation& op : due) run(op);
  // Actions run after the due operations have written their blocks. Whatever the work or an action
  // queues meanwhile joins the lists and waits for a later pump.
  for (auto& action : actions) action();
}

uint32_t XGetOverlappedResult(XOVERLAPPED* overlapped, uint32_t* length, bool wait) {
  if (!overlapped) return kErrorInvalidParameter;
  if (overlapped->status == kErrorIoPending && wait) {
    // Waiting does not sleep: the operation's work runs on this thread, whatever pumps it has
    // left.
    if (auto op = take(overlapped)) run(*op);
  }
  if (length) *length = overlapped->length;
  return overlapped->status;
}

uint32_t XGetOverlappedExtendedError(const XOVERLAPPED* overlapped) {
  if (!overlapped) return kErrorInvalidParameter;
  if (overlapped->status == kErrorIoPending || overlapped->status == 0) return overlapped->status;
  return overlapped->extended_error != 0 ? overlapped->extended_error : overlapped->status;
}

uint32_t XMsgCancelIORequest(XOVERLAPPED* overlapped, bool wait) {
  if (!overlapped) return kErrorInvalidParameter;
  // A block with no pending operation keeps its contents, and the answer is still 0.
  if (take(overlapped)) finish(overlapped, AsyncResult{kErrorCancelled, 0});
  return 0;
}

void AsyncAbandon(XOVERLAPPED* overlapped) { (void)take(overlapped); }

void AsyncSetPumpsToComplete(uint32_t pumps) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().pumps_to_complete = std::max<uint32_t>(pumps, 1);
}

uint32_t AsyncPendingCount() {
  std::lock_guard<std::mutex> guard(state().lock);
  return uint32_t(state().operations.size());
}

void SetXamFault(std::string_view call, XamFault fault) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().faults[std::string(call)] = fault;
}

std::optional<XamFault> TakeXamFault(std::string_view call) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto& faults = state().faults;
  auto it = faults.find(call);
  if (it == faults.end()) return std::nullopt;
  // Copied before the count drops, because the erase ends the entry's life. A count of 2 serves
  // two calls, and the second removes the fault.
  XamFault fault = it->second;
  if (--it->second.count == 0) faults.erase(it);
  return fault;
}

void AsyncResetForTest() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().operations.clear();
  state().scheduled.clear();
  state().faults.clear();
  state().pumps_to_complete = 1;
}

}  // namespace kiln::xam

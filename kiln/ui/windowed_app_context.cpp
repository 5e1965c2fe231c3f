/*
 * Posted functions travel through two mutex-guarded queues to the UI thread, which swaps them out
 * and runs them unlocked. Posting or quitting updates the shared state first, then calls a
 * platform hook; the headless loop answers these hooks with flags and a condition variable.
 * Quitting stops that loop but leaves the queues open, and only a final drain closes them.
 */
#include "kiln/ui/windowed_app_context.h"

#include <utility>

namespace kiln::ui {

WindowedAppContext::WindowedAppContext()
    : ui_thread_id_(std::this_thread::get_id()) {}

WindowedAppContext::~WindowedAppContext() = default;

bool WindowedAppContext::CallInUIThread(Function fn) {
  if (!fn) return false;
  {
    std::lock_guard<std::mutex> lock(pending_mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(fn));
  }
  // Called after the queue lock is released: the headless loop takes pending_mutex_ while holding
  // wake_mutex_, so notifying under the queue lock would take the two in the opposite order and
  // could deadlock.
  NotifyUILoopOfPendingFunctions();
  return true;
}

bool WindowedAppContext::CallInUIThreadDeferred(Function fn) {
  if (!fn) return false;
  {
    std::lock_guard<std::mutex> lock(pending_mutex_);
    if (closed_) return false;
    deferred_.push_back(std::move(fn));
  }
  NotifyUILoopOfPendingFunctions();
  return true;
}

void WindowedAppContext::QuitFromUIThread() {
  {
    std::lock_guard<std::mutex> lock(pending_mutex_);
    has_quit_ = true;
  }
  PlatformQuitFromUIThread();
}

bool WindowedAppContext::HasQuitFromUIThread() const {
  std::lock_guard<std::mutex> lock(pending_mutex_);
  return has_quit_;
}

bool WindowedAppContext::IsInUIThread() const {
  return std::this_thread::get_id() == ui_thread_id_;
}

std::size_t WindowedAppContext::pending_count() const {
  std::lock_guard<std::mutex> lock(pending_mutex_);
  return pending_.size() + deferred_.size();
}

void WindowedAppContext::ExecutePendingFunctionsFromUIThread(bool is_final) {
  // A final drain keeps going while the functions queue more work, but a
  // function that re-queues itself forever must not hang shutdown.
  constexpr int kMaxFinalRounds = 64;
  for (int round = 0;; ++round) {
    std::deque<Function> batch;
    std::deque<Function> later;
    {
      std::lock_guard<std::mutex> lock(pending_mutex_);
      // Swapping lets the functions run without the lock, so they can post again without
      // deadlocking; what they post waits for the next round or call.
      batch.swap(pending_);
      later.swap(deferred_);
    }
    const bool had_work = !batch.empty() || !later.empty();
    for (auto& fn : batch) fn();
    // Deferred work queued before this call runs after the immediate work.
    for (auto& fn : later) fn();
    if (!is_final) return;
    // A function that re-queues itself once per run is run in rounds 0 to 63; its next copy is
    // then discarded.
    if (!had_work || round + 1 >= kMaxFinalRounds) {
      std::lock_guard<std::mutex> lock(pending_mutex_);
      closed_ = true;
      pending_.clear();
      deferred_.clear();
      return;
    }
  }
}

bool HeadlessWindowedAppContext::Initialize() {
  if (fail_initialize_) return false;
  initialized_ = true;
  return true;
}

int HeadlessWindowedAppContext::RunMainMessageLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(wake_mutex_);
      wake_cv_.wait(lock, [this] { return wake_ || quit_; });
      // Cleared before the drain, so a post arriving meanwhile sets it again and is not missed.
      wake_ = false;
      // Quit wins over pending work, which stays queued.
      if (quit_) break;
    }
    ExecutePendingFunctionsFromUIThread(false);
    std::lock_guard<std::mutex> lock(wake_mutex_);
    if (quit_) break;
    // Deferred work queued by this iteration runs on the next one.
    if (pending_count() != 0) wake_ = true;
  }
  return loop_result_;
}

void HeadlessWindowedAppContext::NotifyUILoopOfPendingFunctions() {
  {
    std::lock_guard<std::mutex> lock(wake_mutex_);
    wake_ = true;
  }
  wake_cv_.notify_one();
}

void HeadlessWindowedAppContext::PlatformQuitFromUIThread() {
  {
    std::lock_guard<std::mutex> lock(wake_mutex_);
    quit_ = true;
  }
  wake_cv_.notify_one();
}

}  // namespace kiln::ui

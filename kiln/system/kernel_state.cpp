/*
 * Holds title-wide state and counts running guest threads under a mutex, so teardown can block
 * until the count reaches zero.
 */
#include "kiln/system/kernel_state.h"

#include "kiln/runtime/runtime.h"

namespace kiln::system {

KernelState::KernelState(Runtime* runtime) : runtime_(runtime) {}

// Blocks until every counted thread has reported its end; it does not set the terminating flag
// itself.
KernelState::~KernelState() { WaitForThreads(); }

Memory* KernelState::memory() const { return runtime_ ? runtime_->memory() : nullptr; }

void KernelState::TerminateTitle() { terminating_.store(true); }

uint32_t KernelState::running_thread_count() const {
  std::lock_guard<std::mutex> lock(threads_mutex_);
  return running_threads_;
}

void KernelState::WaitForThreads() {
  std::unique_lock<std::mutex> lock(threads_mutex_);
  threads_cv_.wait(lock, [this] { return running_threads_ == 0; });
}

void KernelState::OnThreadStarted() {
  std::lock_guard<std::mutex> lock(threads_mutex_);
  ++running_threads_;
}

void KernelState::OnThreadEnded() {
  // Notified under the lock: the waiter may destroy this state right after.
  std::lock_guard<std::mutex> lock(threads_mutex_);
  // The check keeps an unmatched end from wrapping the unsigned count to 4294967295, which would
  // leave waiters blocked.
  if (running_threads_ > 0) --running_threads_;
  threads_cv_.notify_all();
}

}  // namespace kiln::system

/*
 * Runs a guest body on a host thread that starts at the first successful Resume. The creator and
 * the running thread each hold a reference, so the object lasts until both are done with it. At
 * the end, Run stores the exit code, signals waiters, tells the kernel state and drops its
 * reference, in that order.
 */
#include "kiln/system/xthread.h"

#include <atomic>
#include <system_error>

#include "kiln/system/kernel_state.h"

namespace kiln::system {
namespace {
thread_local XThread* t_current = nullptr;
std::atomic<bool> g_fail_next_start{false};
}

XThread* XThread::Create(KernelState* kernel_state, std::string name, Body body) {
  return new XThread(kernel_state, std::move(name), std::move(body));
}

XThread::XThread(KernelState* kernel_state, std::string name, Body body)
    : kernel_state_(kernel_state), name_(std::move(name)), body_(std::move(body)) {}

XThread::~XThread() {
  if (!thread_.joinable()) return;
  // The running thread may drop the last reference itself.
  if (thread_.get_id() == std::this_thread::get_id()) {
    // A thread cannot join itself, and destroying a joinable std::thread would terminate the
    // process.
    thread_.detach();
  } else {
    thread_.join();
  }
}

kernel::X_STATUS XThread::Resume(uint32_t* suspend_count) {
  if (suspend_count) *suspend_count = 0;
  std::lock_guard<std::mutex> lock(start_mutex_);
  if (started_) return kernel::X_STATUS_SUCCESS;
  started_ = true;
  Retain();  // the running thread's own reference
  // Counted before the host thread exists, because Run could otherwise report its end first.
  if (kernel_state_) kernel_state_->OnThreadStarted();
  try {
    // exchange clears the request as it reads it, so one request fails one start.
    if (g_fail_next_start.exchange(false))
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    thread_ = std::thread([this] { Run(); });
  } catch (const std::exception&) {  // no thread, or no memory for its state
    // Undoes the count, flag and reference taken above, so WaitForThreads does not wait for a
    // thread that never ran and a later Resume can try again.
    if (kernel_state_) kernel_state_->OnThreadEnded();
    started_ = false;
    Release();
    return kernel::X_STATUS_UNSUCCESSFUL;
  }
  return kernel::X_STATUS_SUCCESS;
}

void XThread::Run() {
  t_current = this;
  uint32_t code = 0;
  try {
    if (body_) code = body_();
  } catch (const GuestThreadExit& e) {
    code = e.code;
  }
  // Destroys what the body captured before Signal, so a waiter finds it already gone.
  body_ = nullptr;
  exit_code_.store(code);
  t_current = nullptr;
  KernelState* ks = kernel_state_;
  Signal();
  if (ks) ks->OnThreadEnded();
  Release();  // may destroy this
}

XThread* XThread::GetCurrentThread() { return t_current; }

void XThread::FailNextStartForTesting() { g_fail_next_start.store(true); }

bool XThread::ExitCurrentThread(uint32_t code) {
  if (!t_current) return false;
  // Unwinds the guest's frames to the handler in Run, which keeps the code as the exit code.
  throw GuestThreadExit{code};
}

}  // namespace kiln::system

/*
 * Gives objects a reference count that deletes them at zero and a flag that threads wait on
 * through a condition variable. Once set, the flag is not cleared here, so later waits succeed at
 * once.
 */
#include "kiln/system/xobject.h"

#include <chrono>

namespace kiln::system {

XObject::~XObject() = default;

void XObject::Retain() { ref_count_.fetch_add(1, std::memory_order_relaxed); }

void XObject::Release() {
  // fetch_sub returns the old count, so 1 means the last reference. Acquire-release ordering lets
  // the destructor see what other holders wrote before releasing.
  if (ref_count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void XObject::Signal() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
  }
  cv_.notify_all();
}

bool XObject::is_signalled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return signalled_;
}

kernel::X_STATUS XObject::Wait(uint32_t, uint32_t, bool, const int64_t* timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!timeout) {
    cv_.wait(lock, [this] { return signalled_; });
    return kernel::X_STATUS_SUCCESS;
  }
  if (*timeout >= 0) return signalled_ ? kernel::X_STATUS_SUCCESS : kernel::X_STATUS_TIMEOUT;
  // -n hundred-nanosecond units; guard the negation of INT64_MIN.
  const int64_t units = *timeout == INT64_MIN ? INT64_MAX : -*timeout;
  // Scaled to nanoseconds, capped where the product would overflow: a timeout of -10000 becomes
  // 1000000 ns, or 1 ms.
  const auto limit = std::chrono::nanoseconds(units > INT64_MAX / 100 ? INT64_MAX : units * 100);
  return cv_.wait_for(lock, limit, [this] { return signalled_; }) ? kernel::X_STATUS_SUCCESS
                                                                   : kernel::X_STATUS_TIMEOUT;
}

}  // namespace kiln::system

/*
 * Keeps each thread's last error and id, and translates status codes into error codes. An id is
 * drawn from a shared counter, either on the first GetCurrentThreadId() call or ahead of time for
 * a thread that then binds it.
 */
#include "kiln/kernel/kernel_types.h"

#include <atomic>

namespace kiln::kernel {

namespace {
thread_local uint32_t t_last_error = 0;
// Starts at 1 because 0 marks a thread without an id.
std::atomic<uint32_t> g_next_thread_id{1};
}  // namespace

namespace detail {
constinit thread_local uint32_t current_thread_id = 0;
}  // namespace detail

uint32_t GetLastError() { return t_last_error; }
void SetLastError(uint32_t error) { t_last_error = error; }

uint32_t SetLastErrorFromStatus(X_STATUS status) {
  uint32_t error;
  switch (status) {
    case X_STATUS_SUCCESS: error = X_ERROR_SUCCESS; break;
    case X_STATUS_NO_SUCH_FILE:
    case X_STATUS_OBJECT_NAME_NOT_FOUND: error = X_ERROR_FILE_NOT_FOUND; break;
    case X_STATUS_ACCESS_DENIED: error = X_ERROR_ACCESS_DENIED; break;
    case X_STATUS_INVALID_HANDLE: error = X_ERROR_INVALID_HANDLE; break;
    case X_STATUS_NO_MEMORY: error = X_ERROR_NOT_ENOUGH_MEMORY; break;
    case X_STATUS_INVALID_PARAMETER: error = X_ERROR_INVALID_PARAMETER; break;
    case X_STATUS_PENDING: error = X_ERROR_IO_PENDING; break;
    case X_STATUS_TIMEOUT: error = X_ERROR_WAIT_TIMEOUT; break;
    case X_STATUS_MUTANT_NOT_OWNED: error = X_ERROR_NOT_OWNER; break;
    case X_STATUS_SEMAPHORE_LIMIT_EXCEEDED: error = X_ERROR_TOO_MANY_POSTS; break;
    case X_STATUS_INSUFFICIENT_RESOURCES: error = X_ERROR_NO_SYSTEM_RESOURCES; break;
    case X_STATUS_OBJECT_TYPE_MISMATCH: error = X_ERROR_INVALID_HANDLE; break;
    // A status without its own case still leaves a nonzero error behind.
    default: error = X_ERROR_FUNCTION_FAILED; break;
  }
  t_last_error = error;
  return error;
}

uint32_t AllocateThreadId() {
  uint32_t id = g_next_thread_id.fetch_add(1, std::memory_order_relaxed);
  // After 0xFFFFFFFF the counter wraps to 0, which is skipped.
  if (id == 0) id = g_next_thread_id.fetch_add(1, std::memory_order_relaxed);
  return id;
}

// Must run before the thread first asks for its id, or it would be seen under two ids.
void BindCurrentThreadId(uint32_t id) { detail::current_thread_id = id; }

uint32_t GetCurrentThreadId() {
  uint32_t& id = detail::current_thread_id;
  if (id == 0) id = AllocateThreadId();
  return id;
}

}  // namespace kiln::kernel

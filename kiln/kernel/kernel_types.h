// Handles, status codes and per-thread state shared by every kernel and
// system export of the runtime.
#pragma once

#include <cstdint>

namespace kiln::kernel {

using X_HANDLE = uint32_t;
using X_STATUS = uint32_t;

constexpr X_HANDLE kInvalidHandle = 0;
// Pseudo-handle that names the calling thread in thread services.
constexpr X_HANDLE X_CURRENT_THREAD_HANDLE = 0xFFFFFFFE;

// Status words: success is below 0x40000000, errors have the top bit set.
constexpr X_STATUS X_STATUS_SUCCESS = 0x00000000;
constexpr X_STATUS X_STATUS_ABANDONED_WAIT_0 = 0x00000080;
constexpr X_STATUS X_STATUS_USER_APC = 0x000000C0;
constexpr X_STATUS X_STATUS_TIMEOUT = 0x00000102;
constexpr X_STATUS X_STATUS_PENDING = 0x00000103;
constexpr X_STATUS X_STATUS_UNSUCCESSFUL = 0xC0000001;
constexpr X_STATUS X_STATUS_NOT_IMPLEMENTED = 0xC0000002;
constexpr X_STATUS X_STATUS_INVALID_HANDLE = 0xC0000008;
constexpr X_STATUS X_STATUS_INVALID_PARAMETER = 0xC000000D;
constexpr X_STATUS X_STATUS_NO_SUCH_FILE = 0xC000000F;
constexpr X_STATUS X_STATUS_NO_MEMORY = 0xC0000017;
constexpr X_STATUS X_STATUS_ACCESS_DENIED = 0xC0000022;
constexpr X_STATUS X_STATUS_OBJECT_NAME_NOT_FOUND = 0xC0000034;
constexpr X_STATUS X_STATUS_MUTANT_NOT_OWNED = 0xC0000046;
constexpr X_STATUS X_STATUS_SEMAPHORE_LIMIT_EXCEEDED = 0xC0000047;
constexpr X_STATUS X_STATUS_INSUFFICIENT_RESOURCES = 0xC000009A;
constexpr X_STATUS X_STATUS_FILE_IS_A_DIRECTORY = 0xC00000BA;
constexpr X_STATUS X_STATUS_OBJECT_TYPE_MISMATCH = 0xC0000024;

constexpr bool XSucceeded(X_STATUS s) { return s < 0x40000000u; }
constexpr bool XFailed(X_STATUS s) { return (s & 0x80000000u) != 0; }

// Win32-style error codes as the system layer reports them.
constexpr uint32_t X_ERROR_SUCCESS = 0;
constexpr uint32_t X_ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t X_ERROR_ACCESS_DENIED = 5;
constexpr uint32_t X_ERROR_INVALID_HANDLE = 6;
constexpr uint32_t X_ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t X_ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t X_ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t X_ERROR_NO_MORE_FILES = 18;
constexpr uint32_t X_ERROR_IO_PENDING = 997;
constexpr uint32_t X_ERROR_FUNCTION_FAILED = 1627;
constexpr uint32_t X_ERROR_WAIT_TIMEOUT = 258;
constexpr uint32_t X_ERROR_NOT_OWNER = 288;
constexpr uint32_t X_ERROR_TOO_MANY_POSTS = 298;
constexpr uint32_t X_ERROR_NO_SYSTEM_RESOURCES = 1450;

// The calling thread's last error, as the system layer keeps it.
uint32_t GetLastError();
void SetLastError(uint32_t error);
// Turns a failed status into its last error; returns the error set.
uint32_t SetLastErrorFromStatus(X_STATUS status);

// A 32-bit id of the calling thread, stable for its lifetime and never 0.
uint32_t GetCurrentThreadId();

namespace detail {
// The calling thread's id once it has one, else 0.
extern constinit thread_local uint32_t current_thread_id;
}  // namespace detail

// GetCurrentThreadId without the call once the thread has its id: the
// critical sections ask on every enter and leave.
inline uint32_t CurrentThreadId() {
  const uint32_t id = detail::current_thread_id;
  return id != 0 ? id : GetCurrentThreadId();
}

// Thread creation hands out the new thread's id before the thread runs and
// the new thread binds it as its own first thing.
uint32_t AllocateThreadId();
void BindCurrentThreadId(uint32_t id);

}  // namespace kiln::kernel

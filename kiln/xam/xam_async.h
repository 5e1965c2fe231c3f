// The asynchronous model of the system services: a call that takes an
// overlapped block answers 997 and writes 997 into the block's status word;
// the operation completes on a later PumpAsync (the host's frame start, and
// tests) after a configurable number of pumps, writing its length, extended
// error and final status. PumpAsync runs on the thread that polls the blocks.
//
// Every failure a caller handles can be provoked: a fault set on a call makes
// its next uses answer at once with a result, or complete with an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kiln::xam {

// The platform's 28-byte overlapped block.
struct XOVERLAPPED {
  uint32_t status = 0;          // 997 while the operation runs, then its result
  uint32_t length = 0;          // result length; for enumerations the items returned
  uint32_t internal = 0;
  uint32_t event = 0;           // set when the operation completes (0: none)
  uint32_t routine = 0;
  uint32_t context = 0;
  uint32_t extended_error = 0;  // the error a failed operation reports
};
void XOverlappedClear(XOVERLAPPED* overlapped);

inline constexpr uint32_t kErrorSuccess = 0;
inline constexpr uint32_t kErrorIoPending = 997;
inline constexpr uint32_t kErrorCancelled = 1223;
inline constexpr uint32_t kErrorInsufficientBuffer = 122;
inline constexpr uint32_t kErrorInvalidParameter = 87;
inline constexpr uint32_t kErrorFunctionFailed = 1627;
inline constexpr uint32_t kErrorDeviceNotConnected = 1167;
inline constexpr uint32_t kErrorNoSuchUser = 0x80070525;
inline constexpr uint32_t kErrorNoMoreFiles = 0x80070012;
inline constexpr uint32_t kErrorPathNotFound = 0x80070003;
inline constexpr uint32_t kErrorFileCorrupt = 0x80070570;
// The same fault as a plain error code, as a damaged saved game's open ends.
inline constexpr uint32_t kErrorFileCorruptCode = 1392;

// What an operation ends with.
struct AsyncResult {
  uint32_t error = 0;   // 0 success, else the extended error
  uint32_t length = 0;
};

// Starts an operation of the named call. With an overlapped block it answers
// 997 and completes later by running work (its result lands in the block);
// without one it runs work at once and answers its error. A fault of the
// call answers its result without starting, or completes with its error
// without running work.
uint32_t AsyncBegin(std::string_view call, XOVERLAPPED* overlapped, std::function<AsyncResult()> work);
// The same, completing after the given number of pumps (at least one).
uint32_t AsyncBeginAfter(std::string_view call, XOVERLAPPED* overlapped, uint32_t pumps,
                         std::function<AsyncResult()> work);
// Runs action after the given number of pumps (0: at the next).
void AsyncSchedule(uint32_t pumps, std::function<void()> action);

// Completes what is due; runs scheduled actions.
void PumpAsync();
// The final status, 997 while pending; wait completes a pending one at once.
uint32_t XGetOverlappedResult(XOVERLAPPED* overlapped, uint32_t* length, bool wait);
// 0 for success, 997 while pending, else the operation's error.
uint32_t XGetOverlappedExtendedError(const XOVERLAPPED* overlapped);
// Completes a pending operation with 1223 without running it.
uint32_t XMsgCancelIORequest(XOVERLAPPED* overlapped, bool wait);
// The block is going away: its pending operation is dropped unrun.
void AsyncAbandon(XOVERLAPPED* overlapped);

// Pumps before an operation started from now on completes (default 1).
void AsyncSetPumpsToComplete(uint32_t pumps);
uint32_t AsyncPendingCount();

struct XamFault {
  uint32_t result = 0;            // non-zero: the call answers this at once
  uint32_t completion_error = 0;  // else: the operation completes with this error
  uint32_t count = 1;             // uses before the fault is spent
};
void SetXamFault(std::string_view call, XamFault fault);
// The call's fault, one use spent; none when the call has no fault.
std::optional<XamFault> TakeXamFault(std::string_view call);

// Tests: every pending operation, scheduled action and fault dropped.
void AsyncResetForTest();

}  // namespace kiln::xam

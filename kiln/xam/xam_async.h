// Overlapped system calls: a call answers 997 and leaves its block pending;
// PumpAsync completes every pending call (the system's own thread would).
// The title-server enumeration answers one record for 127.0.0.1.
#pragma once

#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace kiln::xam {

constexpr uint32_t kErrorIoPending = 997;

struct XOVERLAPPED {
  uint32_t internal_low = 0;   // 997 while pending, then the final result
  uint32_t internal_high = 0;  // items or bytes produced
  uint32_t context = 0;
  uint32_t event = 0;
  uint32_t completion = 0;
  uint32_t extended_error = 0;
  uint32_t reserved = 0;
};

// One title-server record: address, flags and a 200-character info text.
constexpr uint32_t kTitleServerRecordSize = 208;
struct XTITLE_SERVER_INFO {
  uint32_t in_addr = 0;
  uint32_t flags = 0;
  char info[200] = {};
};
static_assert(sizeof(XTITLE_SERVER_INFO) == kTitleServerRecordSize);

// The title-server enumerator: the buffer size it needs and its handle.
uint32_t XamCreateEnumeratorHandle(const char* server_info, uint32_t items, uint32_t* buffer_size,
                                   kernel::X_HANDLE* handle);
// Fills the buffer with the records on the next PumpAsync; 997 when started.
uint32_t XamEnumerate(kernel::X_HANDLE handle, void* buffer, uint32_t size, uint32_t* item_count,
                      XOVERLAPPED* overlapped);
// The final result of a completed call, 997 while pending.
uint32_t XGetOverlappedResult(XOVERLAPPED* overlapped, uint32_t* result, bool wait);
uint32_t XMsgCancelIORequest(XOVERLAPPED* overlapped, bool wait);
bool XCloseHandle(kernel::X_HANDLE handle);

// Completes every pending overlapped call.
void PumpAsync();
// Tests: the next enumerator creation fails, and the number of records.
void SetTitleServerCreateFailure(bool fail);
uint32_t OpenEnumeratorCount();

}  // namespace kiln::xam

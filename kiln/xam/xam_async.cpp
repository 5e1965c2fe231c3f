#include "kiln/xam/xam_async.h"

#include <arpa/inet.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace kiln::xam {

namespace {

constexpr char kTitleServerText[] = "test";

struct PendingEnumeration {
  XOVERLAPPED* overlapped;
  void* buffer;
  uint32_t size;
};

struct AsyncState {
  std::mutex mutex;
  kernel::X_HANDLE next_handle = 0x7E000001;
  std::map<kernel::X_HANDLE, bool> enumerators;
  std::vector<PendingEnumeration> pending;
  bool create_fails = false;
};

AsyncState& state() {
  static AsyncState s;
  return s;
}

}  // namespace

uint32_t XamCreateEnumeratorHandle(const char* server_info, uint32_t items, uint32_t* buffer_size,
                                   kernel::X_HANDLE* handle) {
  std::lock_guard<std::mutex> lock(state().mutex);
  if (state().create_fails || !handle || items == 0) return 1627;
  if (buffer_size) *buffer_size = kTitleServerRecordSize;
  *handle = state().next_handle++;
  state().enumerators[*handle] = true;
  return 0;
}

uint32_t XamEnumerate(kernel::X_HANDLE handle, void* buffer, uint32_t size, uint32_t* item_count,
                      XOVERLAPPED* overlapped) {
  std::lock_guard<std::mutex> lock(state().mutex);
  if (!state().enumerators.count(handle) || !buffer) return 6;
  if (size < kTitleServerRecordSize) return 122;
  if (!overlapped) {
    XTITLE_SERVER_INFO record;
    record.in_addr = htonl(0x7F000001u);
    std::memcpy(record.info, kTitleServerText, sizeof kTitleServerText);
    std::memcpy(buffer, &record, sizeof record);
    if (item_count) *item_count = 1;
    return 0;
  }
  overlapped->internal_low = kErrorIoPending;
  overlapped->internal_high = 0;
  state().pending.push_back({overlapped, buffer, size});
  return kErrorIoPending;
}

void PumpAsync() {
  std::lock_guard<std::mutex> lock(state().mutex);
  for (const PendingEnumeration& p : state().pending) {
    XTITLE_SERVER_INFO record;
    record.in_addr = htonl(0x7F000001u);
    std::memcpy(record.info, kTitleServerText, sizeof kTitleServerText);
    std::memcpy(p.buffer, &record, sizeof record);
    p.overlapped->internal_high = 1;
    p.overlapped->internal_low = 0;
  }
  state().pending.clear();
}

uint32_t XGetOverlappedResult(XOVERLAPPED* overlapped, uint32_t* result, bool wait) {
  if (!overlapped) return 87;
  if (wait) PumpAsync();
  if (overlapped->internal_low == kErrorIoPending) return kErrorIoPending;
  if (result) *result = overlapped->internal_high;
  return overlapped->internal_low;
}

uint32_t XMsgCancelIORequest(XOVERLAPPED* overlapped, bool wait) {
  std::lock_guard<std::mutex> lock(state().mutex);
  auto& pending = state().pending;
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->overlapped == overlapped) {
      overlapped->internal_low = 1223;  // cancelled
      pending.erase(it);
      return 0;
    }
  }
  return 0;
}

bool XCloseHandle(kernel::X_HANDLE handle) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().enumerators.erase(handle) > 0;
}

void SetTitleServerCreateFailure(bool fail) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().create_fails = fail;
}

uint32_t OpenEnumeratorCount() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return uint32_t(state().enumerators.size());
}

}  // namespace kiln::xam

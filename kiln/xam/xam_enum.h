// Enumerators: content, statistics, achievements, friends and title
// servers. A creation answers the buffer size one enumeration needs and a
// handle (closed with NtClose); XamEnumerate fills the caller's buffer with
// the items and reports their count (in the overlapped block's length when
// it runs asynchronously). Statistics and achievements give no items,
// friends those of the user's stand-in profile (kiln/xam/xam_people.h), title
// servers the loopback record or what a test set.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kiln/kernel/kernel_types.h"

namespace kiln::xam {

struct XOVERLAPPED;

// Fills at most capacity bytes of the buffer; answers the items written.
using EnumerationFill = std::function<uint32_t(void* buffer, uint32_t capacity)>;
// A new enumerator over the fill; for the services that create them.
kernel::X_HANDLE EnumeratorCreate(const char* call, EnumerationFill fill);

uint32_t XamEnumerate(kernel::X_HANDLE handle, uint32_t flags, void* buffer, uint32_t buffer_size,
                      uint32_t* items_returned, XOVERLAPPED* overlapped);

// A statistics result buffer starts with the number of views returned.
uint32_t XamUserCreateStatsEnumeratorByRank(uint32_t title_id, uint32_t first_rank, uint32_t rows,
                                            uint32_t spec_count, const void* specs, uint32_t* buffer_size,
                                            kernel::X_HANDLE* handle);
uint32_t XamUserCreateStatsEnumeratorByXuid(uint32_t title_id, uint64_t xuid, uint32_t rows, uint32_t spec_count,
                                            const void* specs, uint32_t* buffer_size, kernel::X_HANDLE* handle);
uint32_t XamUserCreateAchievementEnumerator(uint32_t title_id, uint32_t user_index, uint64_t xuid, uint32_t details,
                                            uint32_t first, uint32_t count, uint32_t* buffer_size,
                                            kernel::X_HANDLE* handle);
uint32_t XamFriendsCreateEnumerator(uint32_t user_index, uint32_t first, uint32_t count, uint32_t* buffer_size,
                                    kernel::X_HANDLE* handle);

// One title-server record: address, flags and a 200-character info text.
inline constexpr uint32_t kTitleServerRecordSize = 208;
struct XTITLE_SERVER_INFO {
  uint32_t in_addr = 0;
  uint32_t flags = 0;
  char info[200] = {};
};
static_assert(sizeof(XTITLE_SERVER_INFO) == kTitleServerRecordSize);
// The title-server enumerator; by default it gives one record for 127.0.0.1.
uint32_t XamCreateEnumeratorHandle(const char* server_info, uint32_t items, uint32_t* buffer_size,
                                   kernel::X_HANDLE* handle);
struct XSESSION_INFO;
// The players of a session (the host's session info), their 64-bit ids in
// the order the session took them, from entry `first` on. The stand-in
// lists what a test set for the session's id, none by default.
uint32_t XamSessionCreateEnumerator(const XSESSION_INFO* session, uint32_t first, uint32_t* buffer_size,
                                    kernel::X_HANDLE* handle);
void SessionPlayersSetForTest(const uint8_t session_id[8], std::vector<uint64_t> players);
void SessionPlayersResetForTest();
// Closes an enumerator; false when the handle is not open.
bool XCloseHandle(kernel::X_HANDLE handle);
// Tests: the servers the next title-server enumerations give, and back to
// the one loopback record.
void TitleServersSetForTest(std::vector<XTITLE_SERVER_INFO> servers);
void TitleServersResetForTest();

}  // namespace kiln::xam

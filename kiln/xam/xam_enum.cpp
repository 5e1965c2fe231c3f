/*
 * Gives each enumerator a kernel handle whose callback removes it from a map, and answers an
 * enumeration by letting the enumerator's fill function copy items into the caller's buffer. The
 * creators wrap what they need in such a function and go through create(), which reports the
 * buffer size. XamEnumerate looks the handle up, fills once and passes the count to AsyncBegin for
 * delivery; later calls on the handle find nothing. The map, the session players and the servers
 * share one mutex.
 */
#include "kiln/xam/xam_enum.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_session.h"

namespace kiln::xam {

namespace {

constexpr char kDefaultServerText[] = "test";

// Shared ownership lets XamEnumerate go on using an enumerator after it drops the lock, even if
// the map entry is erased meanwhile.
struct Enumerator {
  std::string call;
  EnumerationFill fill;
  bool done = false;  // a second enumeration finds nothing more
};

std::vector<XTITLE_SERVER_INFO> default_servers() {
  XTITLE_SERVER_INFO loopback;
  loopback.in_addr = htonl(0x7F000001u);
  // sizeof counts the closing null, so the text is terminated inside info.
  std::memcpy(loopback.info, kDefaultServerText, sizeof kDefaultServerText);
  return {loopback};
}

struct EnumState {
  std::mutex lock;
  std::map<std::string, std::vector<uint64_t>> session_players;
  std::map<kernel::X_HANDLE, std::shared_ptr<Enumerator>> enumerators;
  std::vector<XTITLE_SERVER_INFO> servers = default_servers();
};

EnumState& state() {
  static EnumState* s = new EnumState;
  return *s;
}

// No items: the buffer's first word (a count of views) stays 0.
uint32_t fill_nothing(void* buffer, uint32_t capacity) {
  if (buffer && capacity >= 4) std::memset(buffer, 0, 4);
  return 0;
}

// The common end of the create calls. The reported size is at least 4, so a request for 0 items
// still leaves room for the word fill_nothing clears.
uint32_t create(const char* call, uint32_t size, EnumerationFill fill, uint32_t* buffer_size,
                kernel::X_HANDLE* handle) {
  // Checked before the fault is taken, so a call refused here does not use one up.
  if (!buffer_size || !handle) return kErrorInvalidParameter;
  if (auto fault = TakeXamFault(call)) {
    *handle = 0xFFFFFFFFu;
    // Creation has no later completion to carry an error, so a completion error is answered at
    // once too.
    return fault->result != 0 ? fault->result : fault->completion_error;
  }
  *buffer_size = std::max<uint32_t>(size, 4);
  *handle = EnumeratorCreate(call, std::move(fill));
  return 0;
}

}  // namespace

kernel::X_HANDLE EnumeratorCreate(const char* call, EnumerationFill fill) {
  // The callback must know a handle that does not exist until the call returns, so it reads it
  // from this shared cell. The cell and the map entry are filled in below under one lock, which
  // the callback also takes.
  auto cell = std::make_shared<kernel::X_HANDLE>(0);
  const kernel::X_HANDLE handle = kernel::ObCreateExternalHandle([cell] {
    std::lock_guard<std::mutex> guard(state().lock);
    state().enumerators.erase(*cell);
  });
  auto e = std::make_shared<Enumerator>();
  e->call = call;
  e->fill = std::move(fill);
  std::lock_guard<std::mutex> guard(state().lock);
  *cell = handle;
  state().enumerators[handle] = std::move(e);
  return handle;
}

uint32_t XamEnumerate(kernel::X_HANDLE handle, uint32_t flags, void* buffer, uint32_t buffer_size,
                      uint32_t* items_returned, XOVERLAPPED* overlapped) {
  if (items_returned) *items_returned = 0;
  std::shared_ptr<Enumerator> e;
  bool first = false;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    auto it = state().enumerators.find(handle);
    if (it != state().enumerators.end()) {
      e = it->second;
      // Read and marked in one locked step, so of two threads enumerating the same handle only one
      // gets the items.
      first = !e->done;
      e->done = true;
    }
  }
  if (!e || !buffer) return kErrorInvalidParameter;
  // The items are copied now; the block completes later.
  const uint32_t count = first ? e->fill(buffer, buffer_size) : 0;
  const uint32_t result = AsyncBegin("XamEnumerate", overlapped, [count] { return AsyncResult{0, count}; });
  // With a block the count arrives in its length on completion, and items_returned stays 0.
  if (!overlapped && result == 0 && items_returned) *items_returned = count;
  return result;
}

// A session's players: at most this many.
constexpr uint32_t kSessionPlayersMax = 16;

uint32_t XamSessionCreateEnumerator(const XSESSION_INFO* session, uint32_t first, uint32_t* buffer_size,
                                    kernel::X_HANDLE* handle) {
  if (!session) return kErrorInvalidParameter;
  std::vector<uint64_t> players;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    // The key is built with an explicit length because the id is raw bytes, and a zero byte must
    // not cut it short.
    const std::string key(reinterpret_cast<const char*>(session->session_id), sizeof session->session_id);
    auto it = state().session_players.find(key);
    // With 5 players and first 3 the last two are kept; a first of 5 or more leaves the list
    // empty, which is not an error.
    if (it != state().session_players.end() && first < it->second.size())
      players.assign(it->second.begin() + first, it->second.end());
  }
  // The size is that of a full session whatever first is: 16 * 8 = 128 bytes.
  return create("XamSessionCreateEnumerator", kSessionPlayersMax * 8,
                [players](void* buffer, uint32_t capacity) {
                  // Only whole ids that fit are copied: 5 players and a capacity of 20 bytes give
                  // 2.
                  const uint32_t n = std::min<uint32_t>(uint32_t(players.size()), capacity / 8);
                  if (n != 0) std::memcpy(buffer, players.data(), size_t(n) * 8);
                  return n;
                },
                buffer_size, handle);
}

void SessionPlayersSetForTest(const uint8_t session_id[8], std::vector<uint64_t> players) {
  std::lock_guard<std::mutex> guard(state().lock);
  // The cut keeps a stored list within the buffer size XamSessionCreateEnumerator reports.
  if (players.size() > kSessionPlayersMax) players.resize(kSessionPlayersMax);
  state().session_players[std::string(reinterpret_cast<const char*>(session_id), 8)] = std::move(players);
}

void SessionPlayersResetForTest() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().session_players.clear();
}

uint32_t XamUserCreateStatsEnumeratorByRank(uint32_t, uint32_t, uint32_t rows, uint32_t, const void*,
                                            uint32_t* buffer_size, kernel::X_HANDLE* handle) {
  // One word for the count and 64 bytes a row: 10 rows ask for 644 bytes.
  return create("XamUserCreateStatsEnumeratorByRank", 4 + rows * 64, fill_nothing, buffer_size, handle);
}

uint32_t XamUserCreateStatsEnumeratorByXuid(uint32_t, uint64_t, uint32_t rows, uint32_t, const void*,
                                            uint32_t* buffer_size, kernel::X_HANDLE* handle) {
  return create("XamUserCreateStatsEnumeratorByXuid", 4 + rows * 64, fill_nothing, buffer_size, handle);
}

uint32_t XamUserCreateAchievementEnumerator(uint32_t, uint32_t user_index, uint64_t, uint32_t, uint32_t,
                                            uint32_t count, uint32_t* buffer_size, kernel::X_HANDLE* handle) {
  if (user_index >= 4) return kErrorInvalidParameter;
  return create("XamUserCreateAchievementEnumerator", count * 64, fill_nothing, buffer_size, handle);
}

uint32_t XamFriendsCreateEnumerator(uint32_t user_index, uint32_t first, uint32_t count, uint32_t* buffer_size,
                                    kernel::X_HANDLE* handle) {
  if (user_index >= 4) return kErrorInvalidParameter;
  // Only the user and the range are captured. FriendsFill is called when the handle is enumerated,
  // unlike the session and server lists, which are copied at creation.
  auto fill = [user_index, first, count](void* buffer, uint32_t capacity) {
    return FriendsFill(user_index, first, count, buffer, capacity);
  };
  return create("XamFriendsCreateEnumerator", count * kFriendEntrySize, fill, buffer_size, handle);
}

uint32_t XamCreateEnumeratorHandle(const char*, uint32_t items, uint32_t* buffer_size, kernel::X_HANDLE* handle) {
  std::vector<XTITLE_SERVER_INFO> servers;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    servers = state().servers;
  }
  // Trims the copy, not the shared list, to the number of items the reported buffer size has room
  // for.
  if (servers.size() > items) servers.resize(items);
  auto fill = [servers](void* buffer, uint32_t capacity) {
    const uint32_t n = std::min<uint32_t>(uint32_t(servers.size()), capacity / sizeof(XTITLE_SERVER_INFO));
    if (n > 0) std::memcpy(buffer, servers.data(), n * sizeof(XTITLE_SERVER_INFO));
    return n;
  };
  return create("XamCreateEnumeratorHandle", uint32_t(items * sizeof(XTITLE_SERVER_INFO)), fill, buffer_size,
                handle);
}

bool XCloseHandle(kernel::X_HANDLE handle) {
  // A handle that is not open answers false without reaching NtClose.
  if (!kernel::ObHandleIsOpen(handle)) return false;
  return kernel::NtClose(handle) == 0;
}

void TitleServersResetForTest() { TitleServersSetForTest(default_servers()); }

void TitleServersSetForTest(std::vector<XTITLE_SERVER_INFO> servers) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().servers = std::move(servers);
}

}  // namespace kiln::xam

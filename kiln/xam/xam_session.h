// Matchmaking sessions and the session service's messages. A session handle
// comes from XamSessionCreateHandle; messages to application 0xFB carry one
// of the parameter records below and complete asynchronously with success.
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/kernel/kernel_types.h"

namespace kiln::xam {

struct XOVERLAPPED;

inline constexpr uint32_t kSessionApp = 0xFB;

inline constexpr uint32_t kMsgSessionPlayerList = 0x000B0008;
inline constexpr uint32_t kMsgSessionCreate = 0x000B0010;
inline constexpr uint32_t kMsgSessionDelete = 0x000B0011;
inline constexpr uint32_t kMsgSessionJoinLocal = 0x000B0012;
inline constexpr uint32_t kMsgSessionLeave = 0x000B0013;
inline constexpr uint32_t kMsgSessionStart = 0x000B0014;
inline constexpr uint32_t kMsgSessionEnd = 0x000B0015;
inline constexpr uint32_t kMsgSessionDetails = 0x000B001E;
inline constexpr uint32_t kMsgStatsRead = 0x000B0021;
inline constexpr uint32_t kMsgStatsWrite = 0x000B0025;
inline constexpr uint32_t kMsgSessionQuery = 0x000B0006;

inline constexpr uint32_t kSessionCreateHost = 0x1;

// The platform's 60-byte session info: id, the host's address, the key.
struct XSESSION_INFO {
  uint8_t session_id[8] = {};
  uint8_t host_address[36] = {};
  uint8_t key_exchange_key[16] = {};
};

struct XSessionCreateParams {
  kernel::X_HANDLE session = 0;
  uint32_t flags = 0;
  uint32_t user_index = 0;
  uint32_t public_slots = 0;
  uint32_t private_slots = 0;
  uint64_t* nonce = nullptr;
  XSESSION_INFO* info = nullptr;
};
struct XSessionHandleParams {  // delete, end
  kernel::X_HANDLE session = 0;
};
struct XSessionStartParams {
  kernel::X_HANDLE session = 0;
  uint32_t flags = 0;
};
struct XSessionMembersParams {  // join local users, leave local users or remote players
  kernel::X_HANDLE session = 0;
  uint32_t count = 0;
  const uint32_t* user_indices = nullptr;
  const uint32_t* private_slots = nullptr;
  const uint64_t* xuids = nullptr;
};
// The migrate: for a local user (0-3) the platform writes the session's new
// info (this machine's address, a new key) into details; for 254 (no local
// user hosts) it keeps the given info.
struct XSessionDetailsParams {
  kernel::X_HANDLE session = 0;
  uint32_t value = 0;
  XSESSION_INFO* details = nullptr;
};
struct XSessionWriteStatsParams {
  kernel::X_HANDLE session = 0;
  uint64_t xuid = 0;
  uint32_t view_count = 0;
  const void* views = nullptr;
};
struct XSessionPlayerListParams {
  uint32_t count = 0;
  const uint64_t* xuids = nullptr;
};
struct XStatsReadParams {
  uint32_t title_id = 0;
  uint32_t xuid_count = 0;
  const uint64_t* xuids = nullptr;
  uint32_t spec_count = 0;
  const void* specs = nullptr;
  uint32_t* buffer_size = nullptr;
  void* buffer = nullptr;
};

// 87 for a null pointer.
uint32_t XamSessionCreateHandle(kernel::X_HANDLE* handle);
// 87 for an unknown application or message, a missing record or a user past
// 3; 0xB0006 is synchronous; the others answer 997. The statistics read
// answers 122 with the size needed while it has no buffer.
uint32_t XMsgStartIORequest(uint32_t app, uint32_t message, void* params, uint32_t params_size,
                            XOVERLAPPED* overlapped);

// Tests: how many times the message was sent since the last reset.
uint32_t SessionMessageCount(uint32_t message);
// The parameter record of the message's last send, as its bytes.
std::vector<uint8_t> SessionMessageLastParams(uint32_t message);
void SessionMessagesResetForTest();

}  // namespace kiln::xam

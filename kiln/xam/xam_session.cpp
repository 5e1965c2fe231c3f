/*
 * Answers the session and statistics messages of one application. XMsgStartIORequest counts each
 * accepted call, keeps a copy of its record, checks the record and then queues a completion
 * through AsyncBegin that reports success. Session ids, keys and nonces are drawn from a
 * pseudo-random generator, and host addresses come from the network layer's title address. Counts,
 * records and generator sit in one state object under one lock, which the test functions at the
 * end read or clear.
 */
#include "kiln/xam/xam_session.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/xam_async.h"

namespace kiln::xam {

namespace {

// The lock guards every other member. The generator has a fixed seed, so the same order of calls
// draws the same bytes in each run.
struct SessionState {
  std::mutex lock;
  std::map<uint32_t, uint32_t> counts;
  std::map<uint32_t, std::vector<uint8_t>> last_params;
  std::mt19937 random{0x5E55u};
};

// Made on first use and never deleted, so it stays usable while other statics are destroyed at
// exit.
SessionState& state() {
  static SessionState* s = new SessionState;
  return *s;
}

// The name AsyncBegin gets for a message: 0x000B0010 gives "XMsg 000B0010", 13 characters and a
// terminator.
std::string call_name(uint32_t message) {
  char text[24];
  std::snprintf(text, sizeof text, "XMsg %08X", message);
  return text;
}

// Takes the state lock itself, so a caller must not hold it: the mutex is not recursive. Each byte
// is the low byte of one draw.
void fill_random(uint8_t* bytes, size_t count) {
  std::lock_guard<std::mutex> guard(state().lock);
  for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(state().random());
}

}  // namespace

uint32_t XamSessionCreateHandle(kernel::X_HANDLE* handle) {
  if (!handle) return kErrorInvalidParameter;
  // A fault without a result of its own answers its completion error instead, and the handle is
  // not written.
  if (auto fault = TakeXamFault("XamSessionCreateHandle")) return fault->result != 0 ? fault->result : fault->completion_error;
  *handle = kernel::ObCreateExternalHandle(nullptr);
  return 0;
}

uint32_t XMsgStartIORequest(uint32_t app, uint32_t message, void* params, uint32_t params_size,
                            XOVERLAPPED* overlapped) {
  if (app != kSessionApp || !params) return kErrorInvalidParameter;
  {
    // Counting comes before the record is checked, so a refused record or an unknown message
    // counts too. The block ends the lock before the switch, because the completions take it again
    // through fill_random.
    std::lock_guard<std::mutex> guard(state().lock);
    ++state().counts[message];
    const auto* bytes = static_cast<const uint8_t*>(params);
    // Pointers inside the record are kept as plain values; what they point to is not copied.
    state().last_params[message].assign(bytes, bytes + params_size);
  }
  const std::string call = call_name(message);
  switch (message) {
    // Answered on the spot: no completion is queued and the overlapped is not used.
    case kMsgSessionQuery:
      return 0;
    case kMsgSessionCreate: {
      if (params_size < sizeof(XSessionCreateParams)) return kErrorInvalidParameter;
      // Copied because the completion runs after this call may have returned. The info and nonce
      // it points to must still live then.
      const XSessionCreateParams p = *static_cast<const XSessionCreateParams*>(params);
      if (p.user_index >= 4) return kErrorInvalidParameter;
      return AsyncBegin(call, overlapped, [p] {
        // The host makes the session's id and key; a client keeps the info it was given.
        if (p.flags & kSessionCreateHost) {
          if (p.info) {
            fill_random(p.info->session_id, sizeof p.info->session_id);
            fill_random(p.info->key_exchange_key, sizeof p.info->key_exchange_key);
            // The host's own address record.
            kernel::XNADDR own;
            kernel::NetDll_XNetGetTitleXnAddr(0, &own);
            kernel::xnaddr_to_bytes(own, p.info->host_address);
          }
        }
        // Host and client both get a nonce.
        if (p.nonce) fill_random(reinterpret_cast<uint8_t*>(p.nonce), sizeof *p.nonce);
        return AsyncResult{0, 0};
      });
    }
    case kMsgSessionJoinLocal:
    case kMsgSessionLeave: {
      if (params_size < sizeof(XSessionMembersParams)) return kErrorInvalidParameter;
      const auto* p = static_cast<const XSessionMembersParams*>(params);
      // The indices may be null, as a record can name remote players by XUID alone. One index past
      // 3 refuses the whole record before anything is queued.
      if (p->user_indices)
        for (uint32_t i = 0; i < p->count; ++i)
          if (p->user_indices[i] >= 4) return kErrorInvalidParameter;
      return AsyncBegin(call, overlapped, [] { return AsyncResult{0, 0}; });
    }
    case kMsgSessionDetails: {
      if (params_size < sizeof(XSessionDetailsParams)) return kErrorInvalidParameter;
      const XSessionDetailsParams p = *static_cast<const XSessionDetailsParams*>(params);
      return AsyncBegin(call, overlapped, [p] {
        // Any other value, such as 254, still completes with success and leaves the details as
        // given.
        if (p.details && p.value < 4) {
          // This machine hosts now: its own address and a new key.
          kernel::XNADDR own;
          kernel::NetDll_XNetGetTitleXnAddr(0, &own);
          kernel::xnaddr_to_bytes(own, p.details->host_address);
          fill_random(p.details->key_exchange_key, sizeof p.details->key_exchange_key);
          const uint8_t none[8] = {};
          // An id that is already set stays, so only the address and key change; an empty one gets
          // a new id.
          if (std::memcmp(p.details->session_id, none, sizeof none) == 0)
            fill_random(p.details->session_id, sizeof p.details->session_id);
        }
        return AsyncResult{0, 0};
      });
    }
    case kMsgSessionDelete:
    case kMsgSessionEnd:
    case kMsgSessionStart:
    case kMsgStatsWrite:
    case kMsgSessionPlayerList:
      return AsyncBegin(call, overlapped, [] { return AsyncResult{0, 0}; });
    case kMsgStatsRead: {
      if (params_size < sizeof(XStatsReadParams)) return kErrorInvalidParameter;
      auto* p = static_cast<XStatsReadParams*>(params);
      if (!p->buffer_size) return kErrorInvalidParameter;
      // Four bytes for the view count and 64 for each spec: two specs need 132.
      const uint32_t needed = 4 + p->spec_count * 64;
      // A null or short buffer is a question for the size, answered at once with nothing queued.
      if (!p->buffer || *p->buffer_size < needed) {
        *p->buffer_size = needed;
        return kErrorInsufficientBuffer;
      }
      void* buffer = p->buffer;
      return AsyncBegin(call, overlapped, [buffer] {
        // Only the count is written; the rest of the buffer keeps what the caller had there.
        std::memset(buffer, 0, 4);  // no views
        return AsyncResult{0, 0};
      });
    }
    default:
      return kErrorInvalidParameter;
  }
}

uint32_t SessionMessageCount(uint32_t message) {
  std::lock_guard<std::mutex> guard(state().lock);
  // Looked up with find, so asking about a message never sent adds no entry.
  auto it = state().counts.find(message);
  return it == state().counts.end() ? 0 : it->second;
}

std::vector<uint8_t> SessionMessageLastParams(uint32_t message) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().last_params.find(message);
  return it == state().last_params.end() ? std::vector<uint8_t>{} : it->second;
}

// The generator is not seeded again, so ids drawn after a reset go on from the ones before.
void SessionMessagesResetForTest() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().counts.clear();
  state().last_params.clear();
}

}  // namespace kiln::xam

// The network readiness of an object that holds a network context (the
// online services hold one). The network library's context reports its state
// through NetContextState; until it exists the member holds none.
#pragma once

#include <cstdint>

namespace vantor {

class NetContextState {
 public:
  virtual ~NetContextState() = default;
  virtual uint32_t net_context_state() const = 0;
  // The context's companion object, made on the first request while the
  // context is ready; null when there is none.
  virtual void* companion_get() { return nullptr; }
};

inline constexpr uint32_t kNetContextReady = 2;

struct NetMember {
  NetContextState* context = nullptr;
};

// True when the object's network context exists and reports state 2 (ready).
bool net_member_state_ready(const NetMember* object);

}  // namespace vantor

// What the network library's session calls on the game's side. The library
// links core/, so these interfaces live here and its session calls them.
#pragma once

#include <cstdint>

namespace vantor {

struct RefHolder;

// An object the network session tells about its own changes.
class NetworkSessionListener {
 public:
  virtual ~NetworkSessionListener() = default;
  // Before the session stores a new state word.
  virtual void session_state_changed(int32_t old_state, int32_t new_state) {}
  // Before the session stores a new host-role word (0: this machine hosts).
  virtual void host_role_changed(uint32_t host_role) {}
};

// A listener that also receives the session's network messages.
class NetworkMessageHandler : public NetworkSessionListener {
 public:
  // True when the message was this handler's own; the caller's holder keeps
  // its reference either way.
  virtual bool on_message(const RefHolder* message) { return false; }
};

}  // namespace vantor

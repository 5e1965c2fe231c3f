// The per-machine state of the session layer. Everything a machine of a
// session keeps for itself lives in one SessionContext, and the getters
// (session_manager_get and the clock) answer the current context's, so that
// tests can run several machines in one process. The type map and the method
// registries are the same on every machine and stay process-wide.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/session/session_constants.h"

namespace vantor {

class OnlineSessionRecord;
class Roster;
class SessionManager;
class SessionServices;
struct PlayParticipant;

class SessionContext {
 public:
  SessionContext();
  ~SessionContext();
  SessionContext(const SessionContext&) = delete;
  SessionContext& operator=(const SessionContext&) = delete;

  // Destroys the roster, then the manager, with this context current.
  void release_session_layer();

  // Created on first use by session_manager_get; destroyed with the context.
  SessionManager* manager = nullptr;
  // Handed to each new shared object, then advanced.
  uint32_t object_serial_counter = session_constants::kFirstObjectSerial;
  // The tick the elapsed milliseconds count from, taken once.
  uint32_t tick_base = 0;
  bool tick_base_taken = false;
  // The millisecond tick; empty reads the platform's clock.
  std::function<uint32_t()> tick_ms;
  // Created on first use by session_layer_get; destroyed with the context,
  // before the manager.
  Roster* roster = nullptr;
  // Peer slot -> participant record, rebuilt before each game.
  std::map<uint32_t, PlayParticipant*> peer_slot_map;
  // This machine's services; null uses the program-wide ones. Not owned.
  SessionServices* services = nullptr;
  OnlineSessionRecord* online = nullptr;
};

// The context the getters use: the one last made current, else the
// program's own (created on first use and kept to the end).
SessionContext* session_context_current();
// Makes a context current (null: the program's own) and answers the previous.
SessionContext* session_context_set(SessionContext* context);

// The program's own context as the process starts it: its roster and
// manager destroyed, no peer slots, the serials and the clock base afresh.
// Its services and its clock stay as installed. A title run starts and ends
// with this, so that nothing of one run's sessions reaches the next.
void session_context_program_reset();

// Makes a context current for the scope's lifetime.
class SessionContextScope {
 public:
  explicit SessionContextScope(SessionContext* context) : previous_(session_context_set(context)) {}
  ~SessionContextScope() { session_context_set(previous_); }
  SessionContextScope(const SessionContextScope&) = delete;
  SessionContextScope& operator=(const SessionContextScope&) = delete;

 private:
  SessionContext* previous_;
};

}  // namespace vantor

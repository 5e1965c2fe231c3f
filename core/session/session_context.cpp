/*
 * Keeps one pointer to the context in use and answers the program-wide context while that pointer
 * is null. Releasing a context detaches each pointer before its object is destroyed, and both
 * destructors run with that same context current.
 */
#include "core/session/session_context.h"

#include "core/network/net_memory.h"
#include "core/session/roster.h"
#include "core/session/session_manager.h"

namespace vantor {

namespace {

SessionContext* current_context = nullptr;

SessionContext* program_context() {
  // Never destroyed: objects torn down at exit may still unregister.
  static SessionContext* context = new SessionContext;
  return context;
}

}  // namespace

SessionContext::SessionContext() = default;

SessionContext::~SessionContext() { release_session_layer(); }

void SessionContext::release_session_layer() {
  if (roster) {
    SessionContextScope scope(this);
    Roster* r = roster;
    // Cleared first, so code reached from the destructor finds no roster here instead of a
    // half-destroyed one.
    roster = nullptr;
    delete r;
  }
  if (!manager) return;
  SessionContextScope scope(this);
  SessionManager* m = manager;
  manager = nullptr;
  m->~SessionManager();
  net_free(m);
}

void session_context_program_reset() {
  SessionContext* context = program_context();
  context->release_session_layer();
  context->peer_slot_map.clear();
  context->object_serial_counter = session_constants::kFirstObjectSerial;
  context->tick_base = 0;
  context->tick_base_taken = false;
}

SessionContext* session_context_current() {
  return current_context ? current_context : program_context();
}

SessionContext* session_context_set(SessionContext* context) {
  // Never null: with nothing set this is the program's context, so a later restore stores that
  // pointer explicitly.
  SessionContext* previous = session_context_current();
  current_context = context;
  return previous;
}

}  // namespace vantor

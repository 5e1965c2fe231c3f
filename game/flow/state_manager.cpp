/*
 * Runs one state at a time from a queue of descriptors. Enqueue and request only add descriptors;
 * state_machine_step later releases the leaving state, builds the next one from the front
 * descriptor and updates it in the same step. Enqueuing alone does not end a running state: its
 * leaving flag must be set too.
 */
#include "game/flow/state_manager.h"

namespace vantor {

GameStateManager* state_manager = nullptr;

void state_manager_construct(GameStateManager& m) {
  m.factory = nullptr;
  m.listener = nullptr;
  m.current = nullptr;
  m.pending.clear();
  m.quit = 0;
}

void state_manager_destroy(GameStateManager& m) {
  state_end_if_finished(m);
  m.pending.clear();
}

void state_manager_set_listener(GameStateManager& m, StateListener* listener) {
  m.listener = listener;
}

uint8_t state_manager_enqueue(GameStateManager& m, std::unique_ptr<StateDescriptor> d) {
  m.pending.push_back(std::move(d));
  return 1;
}

// Replaces the whole queue: with A and B pending, requesting C leaves only C.
uint8_t state_manager_request(GameStateManager& m, std::unique_ptr<StateDescriptor> d) {
  m.pending.clear();
  if (m.current && !m.current->leaving) m.current->leaving = 1;
  m.pending.push_back(std::move(d));
  return 1;
}

void state_manager_clear_pending() {
  if (state_manager) state_manager->pending.clear();
}

void state_manager_leave_current() {
  if (state_manager && state_manager->current) state_manager->current->leaving = 1;
}

void state_manager_request_quit() {
  if (state_manager) state_manager->quit = 1;
}

// The queue keeps ownership, so the pointer is good only until the descriptor is popped or
// cleared.
StateDescriptor* state_manager_front(GameStateManager& m) {
  return m.pending.empty() ? nullptr : m.pending.front().get();
}

uint8_t state_manager_find_pending(const GameStateManager& m, uint32_t kind) {
  for (const auto& d : m.pending) {
    if (d && d->kind() == kind) return 1;
  }
  return 0;
}

uint8_t state_manager_has_pending(uint32_t kind) {
  return state_manager ? state_manager_find_pending(*state_manager, kind) : 0;
}

// Returns 1 once no current state remains, and 0 while release_query holds the state back, so the
// step tries again next time.
uint8_t state_end_if_finished(GameStateManager& m) {
  if (!m.current) return 1;
  if (!m.current->release_query()) return 0;
  GameState* state = m.current;
  // The listener gets a reference to the state, so it must be told before the state is destroyed.
  if (m.listener) m.listener->state_released(*state);
  m.current = nullptr;
  if (m.factory) {
    m.factory->destroy(state);
  } else {
    delete state;
  }
  return 1;
}

uint8_t state_machine_step(GameStateManager& m, float dt) {
  if (!m.current || m.current->leaving) {
    if (!state_end_if_finished(m)) return 1;
    if (m.pending.empty() || !m.factory) return 1;
    std::unique_ptr<StateDescriptor> d = std::move(m.pending.front());
    // Popped before the state is built, so a descriptor the factory cannot serve is used up and
    // not retried.
    m.pending.pop_front();
    GameState* state = d ? m.factory->create(*d) : nullptr;
    if (!state) return 1;  // the descriptor is deleted with d
    // The descriptor and m.current are set before initialise and enter run, so both hooks can
    // already read them.
    state->descriptor = std::move(d);
    m.current = state;
    state->initialise();
    state->enter();
    if (m.listener) m.listener->state_entered(*state);
  }
  m.current->fixed_update(dt);
  return m.quit;
}

uint8_t state_update_current(GameStateManager& m, float t) {
  if (!m.current) return 1;
  m.current->variable_update(t);
  return 0;
}

void state_draw_current(GameStateManager& m) {
  if (m.current) m.current->draw();
}

}  // namespace vantor

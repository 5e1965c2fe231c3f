// The game-state manager: one current state and a first-in-first-out queue
// of pending state descriptors. Requests only queue; the switch happens in
// the next fixed step, at most one per step.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "data/requests/request_module.h"

namespace vantor {

class StateDescriptor {
 public:
  virtual ~StateDescriptor() = default;
  virtual uint32_t kind() const = 0;
};

class GameState {
 public:
  virtual ~GameState() = default;  // the owned descriptor goes with the state
  virtual void initialise() {}
  virtual void enter() {}
  virtual bool release_query() { return true; }
  virtual void fixed_update(float dt) {}
  virtual void variable_update(float t) {}
  virtual void draw() {}

  uint8_t leaving = 0;
  std::unique_ptr<StateDescriptor> descriptor;
};

class StateFactory {
 public:
  virtual ~StateFactory() = default;
  // Builds the state a descriptor asks for, or null.
  virtual GameState* create(const StateDescriptor& descriptor) = 0;
  // Ends and frees a released state.
  virtual void destroy(GameState* state) { delete state; }
};

// Also one of the request module's handler objects (request_param_a is of
// this class); its handler operations do nothing.
class StateListener : public RequestHandler {
 public:
  virtual ~StateListener() = default;
  virtual void state_entered(GameState& state) {}
  virtual void state_released(GameState& state) {}
  uint8_t flag = 0;
};

struct GameStateManager {
  StateFactory* factory = nullptr;
  StateListener* listener = nullptr;
  GameState* current = nullptr;
  // Dropped descriptors are deleted, never leaked.
  std::deque<std::unique_ptr<StateDescriptor>> pending;
  uint8_t quit = 0;
};

// The program-wide manager, set by game_init (null before and after).
extern GameStateManager* state_manager;

void state_manager_construct(GameStateManager& m);
// Ends a finished current state, then drops the pending descriptors.
void state_manager_destroy(GameStateManager& m);
void state_manager_set_listener(GameStateManager& m, StateListener* listener);
uint8_t state_manager_enqueue(GameStateManager& m, std::unique_ptr<StateDescriptor> d);
uint8_t state_manager_request(GameStateManager& m, std::unique_ptr<StateDescriptor> d);
void state_manager_clear_pending();
void state_manager_leave_current();
void state_manager_request_quit();
// Null when nothing is pending.
StateDescriptor* state_manager_front(GameStateManager& m);
uint8_t state_manager_find_pending(const GameStateManager& m, uint32_t kind);
uint8_t state_manager_has_pending(uint32_t kind);
uint8_t state_end_if_finished(GameStateManager& m);
uint8_t state_machine_step(GameStateManager& m, float dt);
uint8_t state_update_current(GameStateManager& m, float t);
void state_draw_current(GameStateManager& m);

}  // namespace vantor

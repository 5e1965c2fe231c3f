// The game-flow states, the state factory and listener, and the two request
// parameter objects handed to the request builders.
#pragma once

#include "game/flow/state_manager.h"

#include <cstdint>

namespace vantor {

// A state the front end and the game modes fill in later: it stays current
// until a request marks it leaving, and always agrees to be released.
class FlowState : public GameState {
 public:
  explicit FlowState(uint32_t kind) : kind_(kind) {}
  uint32_t kind() const { return kind_; }
  uint32_t steps() const { return steps_; }
  void fixed_update(float dt) override { ++steps_; }

 private:
  uint32_t kind_;
  uint32_t steps_ = 0;
};

// Makes the state of a play request; the front end installs its play
// session state's maker at start-up (null: plays get a plain flow state).
using PlayStateMaker = GameState* (*)();
void play_state_maker_set(PlayStateMaker make);
// Makes the state of a request of the kind; the front end installs its
// start-up, user set-up and front-end states' makers at start-up (null: the
// kind gets a plain flow state).
using FlowStateMaker = GameState* (*)(const StateDescriptor& descriptor);
void flow_state_maker_set(uint32_t kind, FlowStateMaker make);

class FlowStateFactory : public StateFactory {
 public:
  GameState* create(const StateDescriptor& descriptor) override;
};

// The request module's second handler object: one word.
class RequestParamB : public RequestHandler {
 public:
  uint32_t word = 0;
};

extern StateFactory* state_factory;
extern StateListener state_listener;
// Same class as state_listener; its flag byte is frontend_flag.
extern StateListener request_param_a;
extern RequestParamB request_param_b;

}  // namespace vantor

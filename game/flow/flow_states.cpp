/*
 * Turns state descriptors into game states and defines the factory pointer, listener and request
 * parameter objects that start-up connects to the state manager. A maker installed for the
 * descriptor's kind is tried first, then the play maker for plays, then a plain FlowState.
 */
#include "game/flow/flow_states.h"

#include "game/flow/state_requests.h"

namespace vantor {

StateFactory* state_factory = nullptr;
StateListener state_listener;
StateListener request_param_a;
RequestParamB request_param_b;

namespace {
PlayStateMaker g_play_maker = nullptr;
constexpr uint32_t kMakerKinds = 8;
FlowStateMaker g_makers[kMakerKinds] = {};
}  // namespace

void play_state_maker_set(PlayStateMaker make) { g_play_maker = make; }

void flow_state_maker_set(uint32_t kind, FlowStateMaker make) {
  if (kind < kMakerKinds) g_makers[kind] = make;
}

GameState* FlowStateFactory::create(const StateDescriptor& descriptor) {
  // The bound is tested before the table is read, so kinds of 8 and above fall through to the
  // switch; an installed maker's result is final, even null.
  if (descriptor.kind() < kMakerKinds && g_makers[descriptor.kind()] != nullptr)
    return g_makers[descriptor.kind()](descriptor);
  switch (descriptor.kind()) {
    case kStatePlay:
      if (g_play_maker) return g_play_maker();
      return new FlowState(descriptor.kind());
    case kStateFrontEnd:
    case kStateStart:
    case kStateDirectStart:
    case kStateReason:
    case kStateFlowReturn:
      return new FlowState(descriptor.kind());
    default:
      return nullptr;
  }
}

}  // namespace vantor

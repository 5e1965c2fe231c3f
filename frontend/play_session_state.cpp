/*
 * Ties one play session object to a game state's life: initialise starts it and publishes it under
 * play_rules_slot, the update calls forward to it, and the destructor tears it down and clears the
 * slot. After a failed allocation session is null and the forwarding calls do nothing.
 */
#include "frontend/play_session_state.h"

#include <new>

#include "game/frame.h"
#include "game/play_session.h"
#include "game/state_requests.h"
#include "game/world_frame.h"
#include "platform/service_registry.h"

namespace vantor {

PlaySessionState::~PlaySessionState() {
  if (session) {
    play_session_teardown(session);
    play_session_delete(session, 1);
    session = nullptr;
  }
  service_registry_set(play_rules_slot, nullptr);
}

void PlaySessionState::initialise() {
  session = new (std::nothrow) PlaySessionObject;
  if (!session) return;
  PlayStartRequest request;
  // A null descriptor or one of another type yields null here, and the session then starts with
  // the request's own defaults.
  if (const auto* play = dynamic_cast<const PlayStateRequest*>(descriptor.get())) {
    request.data_id = int32_t(play->item_key);
    request.entry_id = play->item_index;
    request.start_flag = play->is_match;
  }
  play_session_start(session, &request);
  service_registry_set(play_rules_slot, session);
}

void PlaySessionState::enter() {
  if (session) play_session_enter(session);
}

void PlaySessionState::fixed_update(float) {
  if (session) play_update_step(session, step_length);
}

void PlaySessionState::variable_update(float t) {
  if (session) world_frame_update(session, t);
}

GameState* play_session_state_create() { return new (std::nothrow) PlaySessionState; }

}  // namespace vantor

/*
 * Opening builds a play session from the state's request and publishes it in play_rules_slot.
 * Entering starts play and hangs a HUD under the screen parent; after that, fixed updates step the
 * simulation and frame updates move the world and the fade. The destructor takes session and HUD
 * down again and restores the front end's render mode. The free functions at the end keep track of
 * the one state that a block launch ends.
 */
#include "frontend/flow/play_session_state.h"

#include <new>

#include "frontend/constants.h"
#include "frontend/model/front_end_state.h"
#include "game/flow/frame.h"
#include "game/play/pad_rumble.h"
#include "game/play/play_session.h"
#include "game/flow/state_requests.h"
#include "game/world/world_frame.h"
#include "core/text/action_queue.h"
#include "platform/system/service_registry.h"
#include "render/scene/scene_mode.h"
#include "sound/frontend/sound_track.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/hud/hud_layer.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

PlaySessionState::~PlaySessionState() {
  // A launch must not reach a state that is gone.
  if (launch_owner_state == this) launch_owner_state = nullptr;
  sound_loop_stop();
  pad_rumble_stop_all();
  // hud is null when there was no screen parent or enter never ran. The leave calls mirror the two
  // enter calls and come before the release.
  if (hud) {
    hud->on_stage_leave_begin(nullptr);
    hud->on_stage_leave_end(nullptr);
    ui_element_release(hud);
    hud = nullptr;
  }
  // Teardown comes before the delete since it works on the live session; a failed allocation in
  // initialise leaves session null and skips both.
  if (session) {
    play_session_teardown(session);
    play_session_delete(session, 1);
    session = nullptr;
  }
  service_registry_set(play_rules_slot, nullptr);
  render_mode_set(front_render_mode);
  front_fade_white(frontend_constants::kPlayExitFadeSpeed);
}

void PlaySessionState::initialise() {
  session = new (std::nothrow) PlaySessionObject;
  if (!session) return;
  PlayStartRequest request;
  // A descriptor of another type fails the cast and leaves the request at its defaults, and the
  // session still starts.
  if (const auto* play = dynamic_cast<const PlayStateRequest*>(descriptor.get())) {
    request.data_id = int32_t(play->item_key);
    request.entry_id = play->item_index;
    request.start_flag = play->is_match;
  }
  play_session_start(session, &request);
  service_registry_set(play_rules_slot, session);
  // The front end's screens leave the stage: play takes the pads.
  ui_overlay_show(action_queue_get(), 1, nullptr);
  // The current mode is read before the play mode replaces it, so that the destructor can put it
  // back.
  front_render_mode = scene_mode_get();
  render_mode_set(kPlayRenderMode);
}

void PlaySessionState::enter() {
  if (!session) return;
  play_session_enter(session);
  // The HUD hangs under the screen parent beside the game screen, not on the
  // main stage, which would replace it.
  if (UiElement* parent = ui_manager_screen_parent_get()) {
    hud = new (std::nothrow) UiHudLayer;
    if (!hud) return;
    parent->add_child(hud);
    hud->on_stage_enter_begin(nullptr);
    hud->on_stage_enter_end(nullptr);
  }
  sound_play_begin();
}

void PlaySessionState::fixed_update(float) {
  if (session) play_update_step(session, step_length);
  pad_rumble_step(step_length);
}

void PlaySessionState::variable_update(float t) {
  if (session) world_frame_update(session, t);
  front_fade_update(t);
}

GameState* play_session_state_create() { return new (std::nothrow) PlaySessionState; }

GameState* launch_owner_state = nullptr;

int32_t play_state_claim_launch(GameState* state) {
  ui_overlay_show(action_queue_get(), 0, nullptr);
  launch_owner_state = state;
  return 1;
}

int32_t play_state_drop_launch(GameState*) {
  launch_owner_state = nullptr;
  return 1;
}

void launch_owner_start_block(uint32_t id) {
  if (launch_owner_state == nullptr) return;
  launch_owner_state->leaving = 1;
  play_request_data(id);
}

}  // namespace vantor

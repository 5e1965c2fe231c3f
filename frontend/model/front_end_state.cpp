/*
 * Runs the front end as one game state: each update steps the action table and then the shared
 * fade, drawing goes through the same table, and release resets it. front_menu_current points to
 * the live state from initialise until release or destruction, which is how the world hook knows
 * the front end still has the frame.
 */
#include "frontend/model/front_end_state.h"

#include <spdlog/spdlog.h>

#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "game/flow/flow_services.h"
#include "render/api/scene_overlay.h"

namespace vantor {

namespace fc = frontend_constants;

FrontEndState* front_menu_current = nullptr;
uint8_t front_music_first = 1;

FrontEndState::~FrontEndState() {
  // Another state may have registered since, so the pointer is cleared only if it is still this
  // one.
  if (front_menu_current == this) front_menu_current = nullptr;
}

void FrontEndState::initialise() {
  front_menu_current = this;
  spdlog::info("front end: state entered");
}

void FrontEndState::enter() { front_music_restart(); }

// Asking also performs the release, and the answer is true each time because front_menu_release
// returns 1.
bool FrontEndState::release_query() { return front_menu_release() != 0; }

void FrontEndState::variable_update(float t) {
  front_menu_update(t);
  front_fade_update(t);
}

void FrontEndState::draw() { action_table_draw(&action_state); }

int32_t front_music_restart() {
  FlowServices& services = flow_services();
  services.sound_track_start(front_music_first ? fc::kFrontTrackFirst : fc::kFrontTrackSecond, 0);
  services.session_lock_set(0);
  services.active_user_slot_set(0);
  services.session_lock_set(1);
  front_music_first = 0;
  return 1;
}

int32_t front_menu_release() {
  action_table_reset(&action_state);
  front_menu_current = nullptr;
  return 1;
}

void front_menu_update(float dt) { action_table_step(&action_state, dt); }

void front_noop() {}

void front_fade_update(float dt) { fade_quad_update(&fade_quad, dt); }

void front_fade_white(float speed) {
  static constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
  fade_quad_ensure_buffer(&fade_quad);
  fade_quad_set_alpha(&fade_quad, 1.0f);
  fade_quad_set_colour(&fade_quad, kWhite);
  fade_quad_set_rate(&fade_quad, speed);
}

GameState* front_end_state_make(const StateDescriptor&) { return new FrontEndState; }

}  // namespace vantor

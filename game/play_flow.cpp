#include "game/play_flow.h"

#include "game/flow_services.h"
#include "game/game_object.h"
#include "game/play_field.h"
#include "game/play_phase.h"
#include "game/play_players_setup.h"
#include "game/play_state.h"
#include "game/removal_queue.h"
#include "render/api/frame_step.h"

namespace vantor {

uint8_t play_skip_byte = 0;

namespace {
// The game object's mode word that holds play at its start.
constexpr uint32_t kModeHoldAtStart = 2;
}  // namespace

// The item's sound track and the platform hand-over of the primary slot
// join here as those services arrive.
void play_start() {
  play_front_end().resume_panel_open();
  play_state_reset_global();
  play_field_build();
  play_players_setup();
  play_participants_setup();
  flow_services().render_workers_create();
  world_reset();
  active_user_lock_set(0);
  play_phase_block().play_phase = kPhaseRunning;
  if (game_object_get()->display_mode == kModeHoldAtStart) play_suspend_event69();
}

void play_ingame_update(uint8_t input_flags) {
  PlayPhaseBlock& b = play_phase_block();
  if (play_skip_byte) b.end_countdown = 0.0f;
  float countdown = b.end_countdown.load();
  if (countdown <= 0.0f) return;
  if (!play_is_suspended(1)) {
    countdown -= step_length;
    b.end_countdown = countdown;
  }
  if (countdown <= 0.0f || (input_flags & 0x3)) play_phase_end(b.end_reason.load());
}

// Result recording and the follow-up state request join here with the
// result screens.
void play_end_handle() {
  world_clear();
  PlayPhaseBlock& b = play_phase_block();
  b.end_reason = 0;
  b.play_phase = kPhaseIdle;
}

}  // namespace vantor

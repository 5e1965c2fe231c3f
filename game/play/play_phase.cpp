/*
 * Keeps the state machine of a play and answers the questions other code asks about it. Each
 * transition checks the current phase, tells the front end and stores the new phase; a call from
 * the wrong phase is ignored. An ending can run through a countdown, whose reason and remaining
 * time sit in the shared block until play_phase_end closes the play. The user-slot words share
 * that block and follow rules of their own.
 */
#include "game/play/play_phase.h"

#include "core/text/action_queue.h"
#include "core/objects/element_registry.h"
#include "game/play/play_constants.h"
#include "game/play/play_front_end_absent.h"
#include "game/play/play_state.h"
#include "game/flow/state_manager.h"
#include "render/camera/projection.h"
#include "render/hub/drawing_hub.h"

namespace vantor {

namespace pc = play_constants;

namespace {

AbsentPlayFrontEnd g_no_front_end;
uint8_t g_session_control_flag = 0;
// Points at the do-nothing front end from the start and is never null, so the transitions call
// through it without a check.
PlayFrontEnd* g_front_end = &g_no_front_end;

int32_t phase() { return play_phase_block().play_phase.load(); }
void set_phase(int32_t p) { play_phase_block().play_phase.store(p); }

// The pause and hold paths that first clear the action queue.
void hold_with_event(int32_t event) {
  if (phase() != kPhaseRunning) return;
  // The queue is emptied before the dispatch, so an action the event itself queues is not wiped.
  action_queue_clear(action_queue_get());
  g_front_end->action_dispatch_event(event);
  set_phase(kPhaseHeld);
}

}  // namespace

PlayPhaseBlock& play_phase_block() {
  static PlayPhaseBlock block;
  return block;
}

void play_phase_block_reset() {
  PlayPhaseBlock& b = play_phase_block();
  b.hold_timer = 0.0f;
  b.end_countdown = 0.0f;
  b.end_reason = 0;
  b.active_user_lock = 0;
  b.active_user_slot = 0;
  b.previous_input_mask = 0;
  b.primary_user_slot = 0;
  b.play_phase = kPhaseIdle;
}

PlayFrontEnd& play_front_end() { return *g_front_end; }
void play_front_end_set(PlayFrontEnd* front_end) { g_front_end = front_end ? front_end : &g_no_front_end; }

void play_request(int32_t slot) {
  // A request counts only from idle. After a play has ended, the phase must first return to idle
  // before another request is taken.
  if (phase() != kPhaseIdle || slot < 0 || slot >= pc::kLocalPlayers) return;
  set_phase(kPhaseRequested);
  play_phase_block().primary_user_slot = slot;
}

void play_phase_pause() {
  if (phase() != kPhaseRunning) return;
  g_front_end->front_end_pause_open();
  set_phase(kPhasePaused);
}

void play_pause_event63() {
  if (phase() != kPhaseRunning) return;
  g_front_end->action_dispatch_event(kEventPause);
  set_phase(kPhasePaused);
}

void play_suspend_event69() { hold_with_event(kEventSuspend); }
void play_phase2_event_post() { hold_with_event(kEventHold); }

void play_phase_resume() {
  const int32_t p = phase();
  // Paused and held both resume to running; the phase does not remember which of the two it left.
  if (p != kPhasePaused && p != kPhaseHeld) return;
  g_front_end->resume_panel_open();
  set_phase(kPhaseRunning);
}

void play_end_countdown_start(int32_t reason, float time) {
  PlayPhaseBlock& b = play_phase_block();
  const int32_t p = phase();
  if (p != kPhaseRunning && p != kPhasePaused) return;
  // A running countdown is never restarted or shortened.
  if (b.end_countdown.load() > 0.0f) return;
  // The overlay state chooses the shortest delay allowed. A requested time below it is raised to
  // it, so passing 0 gives exactly the minimum.
  const float minimum =
      g_front_end->ui_overlay_stage_active() ? pc::kEndDelayOverlay : pc::kEndDelayPlain;
  // The reason is stored before the countdown, so a thread that sees the countdown above zero also
  // finds the reason that belongs to it.
  b.end_reason = reason;
  b.end_countdown = time > minimum ? time : minimum;
}

void play_phase_end(int32_t reason) {
  const int32_t p = phase();
  // Reason 4 ends the play from any phase, even idle or already ended. The other reasons need a
  // play that is running, paused or held, so repeating one of them after the end does nothing.
  if (reason != 4 && p != kPhaseRunning && p != kPhasePaused && p != kPhaseHeld) return;
  PlayPhaseBlock& b = play_phase_block();
  if (reason == 2) b.hold_timer = 0.0f;
  set_phase(kPhaseEnded);
  b.end_countdown = 0.0f;
  b.end_reason = reason;
  g_front_end->ui_overlay_stage_reset();
  // Leaving the state comes last, when phase, reason and countdown already describe the ended
  // play.
  state_manager_leave_current();
}

int32_t local_peer_index_get() { return play_phase_block().primary_user_slot.load(); }

uint8_t play_phase_is_running(uint8_t flag) {
  // With the flag set, running mode 1 of the drawing hub counts as running whatever the phase is.
  if (flag && drawing_hub && drawing_hub->running_mode == 1) return 1;
  const int32_t p = phase();
  // Paused and held count as running here: the question is whether a play is under way, not
  // whether its clock moves.
  return (p == kPhaseRunning || p == kPhasePaused || p == kPhaseHeld) ? 1 : 0;
}

// The flag asks for the answer that respects a single-record play: there the result is 0 even when
// paused, while a caller passing 0 still gets 1.
uint8_t play_is_suspended(uint8_t flag) {
  const int32_t p = phase();
  uint8_t suspended = 0;
  if (p == kPhasePaused || p == kPhaseHeld) {
    suspended = 1;
  } else if (camera_freeze_flag || free_camera_enabled) {
    // An overlay, or the free camera flying: the world stands still.
    suspended = 1;
  } else {
    suspended = element_registry_any_blocking();
  }
  // A networked game never stops its clock.
  if (flag && play_single_record_test(play_state())) return 0;
  return suspended;
}

uint8_t play_input_blocked() {
  // Stricter than play_is_suspended: idle, requested and ended block the input as well.
  if (phase() != kPhaseRunning) return 1;
  return element_registry_any_blocking();
}

uint8_t play_phase_is_held() { return phase() == kPhaseHeld ? 1 : 0; }

uint8_t play_is_ending() {
  return (phase() == kPhaseEnded || play_phase_block().end_countdown.load() > 0.0f) ? 1 : 0;
}

uint8_t play_phase_idle_or_paused() {
  const int32_t p = phase();
  return (p == kPhaseIdle || p == kPhasePaused) ? 1 : 0;
}

uint8_t action_newest_is_code15() { return action_queue_last_action(action_queue_get()) == 15 ? 1 : 0; }

uint8_t pause_screen_showing() {
  return action_queue_last_action(action_queue_get()) == pc::kActionPauseScreen ? 1 : 0;
}

void session_control_flag_set(uint8_t value) { g_session_control_flag = value; }
uint8_t session_control_flag_get() { return g_session_control_flag; }

void active_user_slot_clear() { play_phase_block().active_user_slot = 0; }

void active_user_slot_set(int32_t slot) {
  PlayPhaseBlock& b = play_phase_block();
  // A locked or out-of-range call leaves the previous slot in place. active_user_slot_clear does
  // not look at the lock.
  if (b.active_user_lock.load()) return;
  // The slot indexes the per-user tables of the platform services.
  if (slot < 0 || slot >= pc::kUserIndexLimit) return;
  b.active_user_slot = slot;
}

int32_t active_user_index_get() { return play_phase_block().active_user_slot.load(); }
void active_user_lock_set(uint8_t value) { play_phase_block().active_user_lock = value; }
uint8_t active_user_lock_get() { return play_phase_block().active_user_lock.load(); }

}  // namespace vantor

// The play phase: whether a game is played, paused, held by the front end or
// ending, with the end reason and countdown, and the user-slot words. The
// entity worker and the render side read the block too, so every field is
// read and written whole.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/bases/ui_input_event.h"

namespace vantor {

enum PlayPhase : int32_t {
  kPhaseIdle = 0,
  kPhaseRequested = 1,
  kPhaseRunning = 2,
  kPhasePaused = 3,
  kPhaseHeld = 4,
  kPhaseEnded = 5,
};

// Front-end events the phase changes post.
enum PlayEvent : int32_t {
  kEventPauseOpen = 24,
  kEventHold = 57,
  kEventPause = 63,
  kEventSuspend = 69,
};

struct PlayPhaseBlock {
  std::atomic<float> hold_timer{0.0f};
  std::atomic<float> end_countdown{0.0f};
  std::atomic<int32_t> end_reason{0};
  std::atomic<uint8_t> active_user_lock{0};
  std::atomic<int32_t> active_user_slot{0};
  std::atomic<uint32_t> previous_input_mask{0};
  std::atomic<int32_t> primary_user_slot{0};
  std::atomic<int32_t> play_phase{kPhaseIdle};
};

PlayPhaseBlock& play_phase_block();
// Back to the initial values (tests and a fresh start).
void play_phase_block_reset();

// What the phase changes ask of the front end and the UI. The title's
// start-up installs the real one; with none installed nothing is posted
// (AbsentPlayFrontEnd).
class PlayFrontEnd {
 public:
  virtual ~PlayFrontEnd() = default;
  // Posts event 24 to the front end's action state.
  virtual void front_end_pause_open() = 0;
  virtual void action_dispatch_event(int32_t event) = 0;
  // The front-end text panel for user 0 with the play-resume routine.
  virtual void resume_panel_open() = 0;
  virtual uint8_t ui_overlay_stage_active() = 0;
  virtual void ui_overlay_stage_reset() = 0;

  // The play session's services of the UI: the UI manager's input handler
  // (a handler adaptor of the object and routine; a null routine removes
  // it), a front-end text panel with an empty callback, the intro panel of
  // the played entry and the end-of-round screen.
  virtual void ui_input_handler_set(void* object, UiHandlerRoutine routine) = 0;
  virtual void text_panel_create_empty() = 0;
  virtual void play_intro_panel_show(int32_t entry_id, uint8_t flag, float duration) = 0;
  // The play notice over the running play: its dismiss control restarts it.
  virtual void play_notice_show() = 0;
  virtual void end_screen_open() = 0;
  // The notices of an online round that ends because everybody else left,
  // or because a team has no member left.
  virtual void online_alone_notice() = 0;
  virtual void online_team_empty_notice() = 0;
  // The notice over a play whose script failed, with the OK that ends the
  // play; closed at play end when it is still open.
  virtual void script_failure_notice_open() = 0;
  virtual void script_failure_notice_close() = 0;
  // The front end's action state: its callbacks registered, and the action
  // callback of a number invoked.
  virtual void action_callbacks_register() = 0;
  virtual void action_table_invoke(int32_t action, int32_t argument) = 0;
  // The action state's word that every unsuspended play step clears.
  virtual void action_state_word_clear() = 0;
  // The action queue's views: the queue emptied and a new layer of the kind
  // (1: the in-play overlay) shown on the current stage; the header texts of
  // the queue's newest actions in the panel host.
  virtual void ui_overlay_show(int32_t kind) = 0;
  virtual void frontend_header_show() = 0;
};
PlayFrontEnd& play_front_end();
// Null restores the do-nothing front end; not owned.
void play_front_end_set(PlayFrontEnd* front_end);

// Transitions: each does nothing when its guard fails.
void play_request(int32_t slot);
void play_phase_pause();
void play_pause_event63();
void play_suspend_event69();
void play_phase2_event_post();
void play_phase_resume();
void play_end_countdown_start(int32_t reason, float time);
void play_phase_end(int32_t reason);

// Queries.
int32_t local_peer_index_get();
uint8_t play_phase_is_running(uint8_t flag);
uint8_t play_is_suspended(uint8_t flag);
uint8_t play_input_blocked();
uint8_t play_phase_is_held();
uint8_t play_is_ending();
uint8_t play_phase_idle_or_paused();
uint8_t action_newest_is_code15();
// 1 while the newest front-end action is the pause screen's.
uint8_t pause_screen_showing();

// A flag of the session control block.
void session_control_flag_set(uint8_t value);
uint8_t session_control_flag_get();

// User slots.
void active_user_slot_clear();
void active_user_slot_set(int32_t slot);
int32_t active_user_index_get();
void active_user_lock_set(uint8_t value);
uint8_t active_user_lock_get();

}  // namespace vantor

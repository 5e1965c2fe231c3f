/*
 * Holds the play phase and takes a play request only in kPhaseNone from users 0 to 3, so a second
 * request cannot replace the first user. A non-zero session lock makes active_user_slot_set do
 * nothing.
 */
#include "game/play_phase.h"

namespace vantor {

uint32_t play_phase = kPhaseNone;

namespace {
int32_t g_active_user_slot = -1;
int32_t g_play_user = -1;
uint8_t g_session_lock = 0;
}  // namespace

void play_phase_init() {
  play_phase = kPhaseNone;
  g_play_user = -1;
}

uint8_t play_is_suspended(uint8_t flag) {
  return (play_phase == kPhasePaused || play_phase == kPhaseSuspended) ? 1 : 0;
}

void active_user_slot_set(int32_t user) {
  if (!g_session_lock) g_active_user_slot = user;
}

void session_lock_set(uint8_t value) { g_session_lock = value; }

void play_request(int32_t user) {
  if (play_phase == kPhaseNone && user >= 0 && user < 4) {
    play_phase = kPhaseRequested;
    g_play_user = user;
  }
}

}  // namespace vantor

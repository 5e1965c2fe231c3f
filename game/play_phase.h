// The play phase and the user chosen to play.
#pragma once

#include <cstdint>

namespace vantor {

enum PlayPhase : uint32_t {
  kPhaseNone = 0,
  kPhaseRequested = 1,
  kPhaseRunning = 2,
  kPhasePaused = 3,
  kPhaseSuspended = 4,
  kPhaseEnded = 5,
};

extern uint32_t play_phase;

void play_phase_init();
// 1 while paused or suspended; with a non-zero flag, 0 in single-record play.
uint8_t play_is_suspended(uint8_t flag);
void active_user_slot_set(int32_t user);
void session_lock_set(uint8_t value);
void play_request(int32_t user);

}  // namespace vantor

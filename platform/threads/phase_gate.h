// Hands a job from the controlling thread to a fixed group of workers and
// back: the controller opens a phase once every worker has arrived, and
// closes it once every worker has arrived again.
#pragma once

#include <cstdint>

#include "platform/threads/sync.h"

namespace vantor {

class PhaseGate {
 public:
  // phase_gate_init: the mutex and both condition variables are set up here;
  // destroying the gate tears them down.
  explicit PhaseGate(int32_t participants);
  // A gate of a start-up global: nothing set up until phase_gate_init.
  struct Deferred {};
  constexpr explicit PhaseGate(Deferred)
      : participants(0), mutex(Mutex::Deferred{}), arrived_cv(CondVar::Deferred{}), phase_cv(CondVar::Deferred{}) {}

  int32_t participants;
  Mutex mutex;  // guards phase and arrived
  CondVar arrived_cv;
  CondVar phase_cv;
  uint8_t phase = 0;  // 1 open, 0 closed
  int32_t arrived = 0;
};

// Sets up a deferred gate for the participants (once; false when it was set
// up already). phase_gate_release tears down both conditions, then the mutex.
bool phase_gate_init(PhaseGate& gate, int32_t participants);
void phase_gate_release(PhaseGate& gate);
bool phase_gate_ready(const PhaseGate& gate);

// Controller side.
void phase_gate_wait_arrivals(PhaseGate& gate);
void phase_gate_wait_arrivals_b(PhaseGate& gate);
void phase_gate_open(PhaseGate& gate);
void phase_gate_close(PhaseGate& gate);

// Worker side.
void phase_gate_arrive_wait_open(PhaseGate& gate);
void phase_gate_arrive_wait_closed(PhaseGate& gate);

}  // namespace vantor

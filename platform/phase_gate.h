// Hands a job from the controlling thread to a fixed group of workers and
// back: the controller opens a phase once every worker has arrived, and
// closes it once every worker has arrived again.
#pragma once

#include <cstdint>

#include "platform/sync.h"

namespace vantor {

class PhaseGate {
 public:
  // phase_gate_init: the mutex and both condition variables are set up here;
  // destroying the gate tears them down.
  explicit PhaseGate(int32_t participants);

  int32_t participants;
  Mutex mutex;  // guards phase and arrived
  CondVar arrived_cv;
  CondVar phase_cv;
  uint8_t phase = 0;  // 1 open, 0 closed
  int32_t arrived = 0;
};

// Controller side.
void phase_gate_wait_arrivals(PhaseGate& gate);
void phase_gate_wait_arrivals_b(PhaseGate& gate);
void phase_gate_open(PhaseGate& gate);
void phase_gate_close(PhaseGate& gate);

// Worker side.
void phase_gate_arrive_wait_open(PhaseGate& gate);
void phase_gate_arrive_wait_closed(PhaseGate& gate);

}  // namespace vantor

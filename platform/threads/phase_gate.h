// Hands a job from the controlling thread to a fixed group of workers and
// back: the controller opens a phase once every worker has arrived, and
// closes it once every worker has arrived again.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantor {

// The phase and the arrivals are two words the threads sleep on directly
// (the host's wait on a word): a phase handed over costs a worker one
// wake-up, where a mutex and two condition variables cost several.
class PhaseGate {
 public:
  explicit PhaseGate(int32_t participants);
  // A gate of a start-up global: not ready until phase_gate_init.
  struct Deferred {};
  constexpr explicit PhaseGate(Deferred) : participants(0) {}

  int32_t participants;
  std::atomic<uint8_t> phase{0};  // 1 open, 0 closed
  std::atomic<int32_t> arrived{0};
  uint8_t set_up = 0;
};

// Sets up a deferred gate for the participants (once; false when it was set
// up already). phase_gate_release makes it a deferred one again.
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

#include "platform/threads/phase_gate.h"

namespace vantor {

namespace {

// Sleeps on the word until `done` holds of its value (the host's wait spins
// a little first).
template <typename T, typename Done>
void wait_until(std::atomic<T>& word, Done done) {
  for (T v = word.load(std::memory_order_acquire); !done(v); v = word.load(std::memory_order_acquire))
    word.wait(v, std::memory_order_acquire);
}

void wait_all_arrived(PhaseGate& gate) {
  const int32_t n = gate.participants;
  wait_until(gate.arrived, [n](int32_t a) { return a >= n; });
}

// The arrivals start again before the phase changes: no worker arrives for
// the next phase before it has seen this one.
void set_phase(PhaseGate& gate, uint8_t phase) {
  gate.arrived.store(0, std::memory_order_relaxed);
  gate.phase.store(phase, std::memory_order_release);
  gate.phase.notify_all();
}

void arrive_and_wait(PhaseGate& gate, uint8_t wanted) {
  gate.arrived.fetch_add(1, std::memory_order_acq_rel);
  gate.arrived.notify_all();
  wait_until(gate.phase, [wanted](uint8_t p) { return p == wanted; });
}

}  // namespace

PhaseGate::PhaseGate(int32_t count) : participants(count), set_up(1) {}

bool phase_gate_init(PhaseGate& gate, int32_t participants) {
  if (phase_gate_ready(gate)) return false;
  gate.participants = participants;
  gate.phase.store(0);
  gate.arrived.store(0);
  gate.set_up = 1;
  return true;
}

void phase_gate_release(PhaseGate& gate) { gate.set_up = 0; }

bool phase_gate_ready(const PhaseGate& gate) { return gate.set_up != 0; }

void phase_gate_wait_arrivals(PhaseGate& gate) { wait_all_arrived(gate); }
void phase_gate_wait_arrivals_b(PhaseGate& gate) { wait_all_arrived(gate); }
void phase_gate_open(PhaseGate& gate) { set_phase(gate, 1); }
void phase_gate_close(PhaseGate& gate) { set_phase(gate, 0); }
void phase_gate_arrive_wait_open(PhaseGate& gate) { arrive_and_wait(gate, 1); }
void phase_gate_arrive_wait_closed(PhaseGate& gate) { arrive_and_wait(gate, 0); }

}  // namespace vantor

#include "platform/threads/phase_gate.h"

namespace vantor {

PhaseGate::PhaseGate(int32_t count) : participants(count) {
  condvar_init(arrived_cv, &mutex);
  condvar_init(phase_cv, &mutex);
}

bool phase_gate_init(PhaseGate& gate, int32_t participants) {
  if (phase_gate_ready(gate)) return false;
  mutex_create(gate.mutex);
  condvar_create(gate.arrived_cv);
  condvar_create(gate.phase_cv);
  condvar_init(gate.arrived_cv, &gate.mutex);
  condvar_init(gate.phase_cv, &gate.mutex);
  gate.participants = participants;
  gate.phase = 0;
  gate.arrived = 0;
  return true;
}

void phase_gate_release(PhaseGate& gate) {
  condvar_destroy(gate.phase_cv);
  condvar_destroy(gate.arrived_cv);
  mutex_destroy(gate.mutex);
}

bool phase_gate_ready(const PhaseGate& gate) { return gate.mutex.block != nullptr; }

namespace {
void wait_all_arrived(PhaseGate& gate) {
  mutex_lock(gate.mutex);
  while (gate.arrived < gate.participants) condvar_wait(gate.arrived_cv);
  mutex_unlock(gate.mutex);
}

void set_phase(PhaseGate& gate, uint8_t phase) {
  mutex_lock(gate.mutex);
  gate.arrived = 0;
  gate.phase = phase;
  condvar_broadcast(gate.phase_cv);
  mutex_unlock(gate.mutex);
}

void arrive_and_wait(PhaseGate& gate, uint8_t wanted) {
  mutex_lock(gate.mutex);
  ++gate.arrived;
  condvar_broadcast(gate.arrived_cv);
  while (gate.phase != wanted) condvar_wait(gate.phase_cv);
  mutex_unlock(gate.mutex);
}
}  // namespace

void phase_gate_wait_arrivals(PhaseGate& gate) { wait_all_arrived(gate); }
void phase_gate_wait_arrivals_b(PhaseGate& gate) { wait_all_arrived(gate); }
void phase_gate_open(PhaseGate& gate) { set_phase(gate, 1); }
void phase_gate_close(PhaseGate& gate) { set_phase(gate, 0); }
void phase_gate_arrive_wait_open(PhaseGate& gate) { arrive_and_wait(gate, 1); }
void phase_gate_arrive_wait_closed(PhaseGate& gate) { arrive_and_wait(gate, 0); }

}  // namespace vantor

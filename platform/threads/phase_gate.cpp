#include "platform/threads/phase_gate.h"

#include "platform/threads/word_wait.h"

namespace vantor {

namespace {

// The opening a worker that arrived back from a phase waits for next: its
// arrival for it was already counted.
struct ResumeTicket {
  const PhaseGate* gate = nullptr;
  uint32_t opening = 0;
};
thread_local ResumeTicket t_resume;

bool is_open(uint32_t phase) { return (phase & 1u) != 0; }
bool reached(uint32_t phase, uint32_t wanted) { return int32_t(phase - wanted) >= 0; }
// The sleepers of an opening (an odd phase): their count and their mark.
uint32_t opening_half(uint32_t opening) { return (opening >> 1) & 1u; }
uint32_t opening_mark(uint32_t opening) { return 1u << opening_half(opening); }

void wait_all_arrived(PhaseGate& gate) {
  const uint32_t n = uint32_t(gate.participants);
  // The workers are usually a few microseconds from arriving.
  word_wait(gate.arrived, gate.arrival_sleepers, kWordSpinLong, [n](uint32_t a) { return a >= n; });
}

void arrive(PhaseGate& gate) {
  gate.arrived.fetch_add(1, std::memory_order_seq_cst);
  word_wake_sleepers(gate.arrived, gate.arrival_sleepers);
}

// The arrivals start again before the phase changes: no worker arrives for
// the next phase before it has seen this one.
void open_phase(PhaseGate& gate) {
  const uint32_t p = gate.phase.load(std::memory_order_relaxed);
  gate.arrived.store(0, std::memory_order_relaxed);
  if (is_open(p)) return;
  gate.phase.store(p + 1, std::memory_order_seq_cst);
  // The first one woken for this opening wakes the next.
  word_wake_first_sleeper(gate.phase, gate.phase_sleepers[opening_half(p + 1)], opening_mark(p + 1));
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

bool phase_gate_is_open(const PhaseGate& gate) { return is_open(gate.phase.load(std::memory_order_acquire)); }

bool phase_gate_all_arrived(const PhaseGate& gate) {
  return gate.arrived.load(std::memory_order_acquire) >= uint32_t(gate.participants);
}

void phase_gate_wait_arrivals(PhaseGate& gate) { wait_all_arrived(gate); }
void phase_gate_wait_arrivals_b(PhaseGate& gate) { wait_all_arrived(gate); }
void phase_gate_open(PhaseGate& gate) { open_phase(gate); }

// The workers that arrived back from the phase are parked for the next
// opening: their arrivals stand, and nobody sleeps on the close.
void phase_gate_close(PhaseGate& gate) {
  const uint32_t p = gate.phase.load(std::memory_order_relaxed);
  if (is_open(p)) gate.phase.store(p + 1, std::memory_order_release);
}

void phase_gate_arrive_wait_open(PhaseGate& gate) {
  uint32_t wanted;
  if (t_resume.gate == &gate) {
    wanted = t_resume.opening;
    t_resume.gate = nullptr;
  } else {
    // A first arrival (read before arriving: no opening can pass before it
    // counts); at a phase already open it goes straight through.
    const uint32_t p = gate.phase.load(std::memory_order_acquire);
    wanted = is_open(p) ? p : p + 1;
    arrive(gate);
  }
  word_wait_relayed(gate.phase, gate.phase_sleepers[opening_half(wanted)], opening_mark(wanted), kWordSpinNone,
                    [wanted](uint32_t p) { return reached(p, wanted); });
}

void phase_gate_arrive_wait_closed(PhaseGate& gate) {
  // Read before arriving: the phase cannot close and open again before this
  // arrival counts.
  const uint32_t p = gate.phase.load(std::memory_order_acquire);
  t_resume = {&gate, is_open(p) ? p + 2 : p + 1};
  arrive(gate);
}

}  // namespace vantor

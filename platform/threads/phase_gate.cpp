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

// Both halves' marks: a wake under them reaches a sleeper of either.
constexpr uint32_t kEitherHalf = 3u;

uint64_t seats_of(uint32_t opening, int32_t count) { return (uint64_t(opening) << 32) | uint32_t(count); }

// The arrivals start again before the phase changes: no worker arrives for
// the next phase before it has seen this one. Those it does not seat count
// as arrived already. The seats are set before the phase: a worker that
// sees the opening sees its seats.
void open_phase(PhaseGate& gate, int32_t count) {
  const uint32_t p = gate.phase.load(std::memory_order_relaxed);
  if (is_open(p)) {
    gate.arrived.store(0, std::memory_order_relaxed);
    return;
  }
  const int32_t n = gate.participants;
  count = count < 1 ? 1 : count > n ? n : count;
  gate.arrived.store(uint32_t(n - count), std::memory_order_relaxed);
  const uint32_t opening = p + 1;
  gate.seats.store(seats_of(opening, count), std::memory_order_release);
  const bool left_out = gate.left_out != 0;
  gate.left_out = count < n ? 1 : 0;
  gate.phase.store(opening, std::memory_order_seq_cst);
  if (!left_out) {
    // Every sleeper waits for this opening: the first one woken wakes the
    // next while seats are free.
    word_wake_first_sleeper(gate.phase, gate.phase_sleepers[opening_half(opening)], opening_mark(opening));
    return;
  }
  // One left out of the last opening may sleep under the other half. Any
  // sleeper takes a single seat; more go to all of them at once, since a
  // relay would not reach the other half.
  if (gate.phase_sleepers[0].load(std::memory_order_seq_cst) + gate.phase_sleepers[1].load(std::memory_order_seq_cst) ==
      0)
    return;
  if (count == 1) word_wake_one_marked(gate.phase, kEitherHalf);
  else word_wake_all_marked(gate.phase, kEitherHalf);
}

// A seat of the opening `seen`: 1 taken with more free, 0 taken as the
// last, -1 none (all taken, or the phase went on past it).
int32_t take_seat(PhaseGate& gate, uint32_t seen) {
  uint64_t s = gate.seats.load(std::memory_order_acquire);
  for (;;) {
    if (uint32_t(s >> 32) != seen || uint32_t(s) == 0) return -1;
    if (gate.seats.compare_exchange_weak(s, s - 1, std::memory_order_acq_rel, std::memory_order_acquire))
      return uint32_t(s) > 1 ? 1 : 0;
  }
}

}  // namespace

PhaseGate::PhaseGate(int32_t count) : participants(count), set_up(1) {}

bool phase_gate_init(PhaseGate& gate, int32_t participants) {
  if (phase_gate_ready(gate)) return false;
  gate.participants = participants;
  gate.phase.store(0);
  gate.arrived.store(0);
  gate.seats.store(0);
  gate.left_out = 0;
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
void phase_gate_open(PhaseGate& gate) { open_phase(gate, gate.participants); }
void phase_gate_open_for(PhaseGate& gate, int32_t count) { open_phase(gate, count); }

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
  for (;;) {
    const uint32_t mark = opening_mark(wanted);
    std::atomic<int32_t>& sleepers = gate.phase_sleepers[opening_half(wanted)];
    auto at = [wanted](uint32_t p) { return reached(p, wanted); };
    const bool slept = word_spin_then_sleep(gate.phase, sleepers, kWordSpinNone, at,
                                            [&gate, mark](uint32_t v) { word_sleep_marked(gate.phase, v, mark); });
    const uint32_t seen = gate.phase.load(std::memory_order_acquire);
    const int32_t seat = is_open(seen) ? take_seat(gate, seen) : -1;
    // Still counted: another one may be asleep for this opening, with a
    // seat left for it.
    if (slept && sleepers.fetch_sub(1, std::memory_order_seq_cst) > 1 && seat > 0)
      word_wake_one_marked(gate.phase, mark);
    if (seat >= 0) return;
    // Left out: the opening it saw goes on (or went on) without it, and its
    // arrival stands for the next one.
    wanted = is_open(seen) ? seen + 2 : seen + 1;
  }
}

void phase_gate_arrive_wait_closed(PhaseGate& gate) {
  // Read before arriving: the phase cannot close and open again before this
  // arrival counts.
  const uint32_t p = gate.phase.load(std::memory_order_acquire);
  t_resume = {&gate, is_open(p) ? p + 2 : p + 1};
  arrive(gate);
}

}  // namespace vantor

// Hands a job from the controlling thread to a fixed group of workers and
// back: the controller opens a phase once every worker has arrived, and
// closes it once every worker has arrived again.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantor {

// The phase is a count of openings and closings (odd while open) that the
// workers sleep on, the arrivals a word the controller sleeps on; either
// side enters the kernel to wake the other only when it sleeps. A worker
// that arrives after its work does not wait for the close: its arrival
// counts as its arrival for the next opening too, so the close wakes no one
// and the worker sleeps once per phase. An opening may seat fewer than all
// of them: those left out stay parked through it, asleep, their arrivals
// standing for its close and for the next opening.
class PhaseGate {
 public:
  explicit PhaseGate(int32_t participants);
  // A gate of a start-up global: not ready until phase_gate_init.
  struct Deferred {};
  constexpr explicit PhaseGate(Deferred) : participants(0) {}

  int32_t participants;
  std::atomic<uint32_t> phase{0};  // odd while open
  std::atomic<uint32_t> arrived{0};
  // Workers asleep for an opening, by the half of the phase count it has
  // (alternating, so one back early for the next-but-one opening is apart).
  std::atomic<int32_t> phase_sleepers[2] = {};
  std::atomic<int32_t> arrival_sleepers{0};
  // The seats of the last opening (its phase count above, the seats still
  // free below): a worker runs an opening only with one of its seats.
  std::atomic<uint64_t> seats{0};
  // The last opening seated fewer than all: one left out may still sleep
  // under that opening's half (controller only).
  uint8_t left_out = 0;
  uint8_t set_up = 0;
};

// Sets up a deferred gate for the participants (once; false when it was set
// up already). phase_gate_release makes it a deferred one again.
bool phase_gate_init(PhaseGate& gate, int32_t participants);
void phase_gate_release(PhaseGate& gate);
bool phase_gate_ready(const PhaseGate& gate);
bool phase_gate_is_open(const PhaseGate& gate);
// Every worker has arrived (for the next opening while closed, back from
// the phase while open).
bool phase_gate_all_arrived(const PhaseGate& gate);

// Controller side.
void phase_gate_wait_arrivals(PhaseGate& gate);
void phase_gate_wait_arrivals_b(PhaseGate& gate);
void phase_gate_open(PhaseGate& gate);
// Opens the phase for `count` of the workers (1 to all): whichever come
// first run it, the others stay parked.
void phase_gate_open_for(PhaseGate& gate, int32_t count);
void phase_gate_close(PhaseGate& gate);

// Worker side: each worker runs arrive_wait_open, its share of the phase,
// then arrive_wait_closed, in a loop on its own thread.
void phase_gate_arrive_wait_open(PhaseGate& gate);
void phase_gate_arrive_wait_closed(PhaseGate& gate);

}  // namespace vantor

// The cost of the workers' hand-over through a phase gate, as the frame uses
// it: the controller opens a phase, does its own work, joins the workers and
// closes, then runs the rest of its frame while they sleep. Each worker
// works a fixed time per phase. The time reported is the process's CPU time
// per cycle (every thread); the plain gate (two words through the library's
// wait, the worker woken by the close as well) runs beside it for
// comparison.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/threads/phase_gate.h"

namespace {
using namespace vantor;
using Clock = std::chrono::steady_clock;

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void busy_for(int32_t microseconds) {
  const auto end = Clock::now() + std::chrono::microseconds(microseconds);
  while (Clock::now() < end) {
  }
}

// The plain form: the phase and the arrivals slept on through the library,
// a worker waiting for the close as for the opening.
struct PlainGate {
  explicit PlainGate(int32_t n) : participants(n) {}
  int32_t participants;
  std::atomic<uint8_t> phase{0};
  std::atomic<int32_t> arrived{0};

  template <typename T, typename Done>
  static void wait_until(std::atomic<T>& word, Done done) {
    for (T v = word.load(std::memory_order_acquire); !done(v); v = word.load(std::memory_order_acquire))
      word.wait(v, std::memory_order_acquire);
  }
  void wait_arrivals() {
    const int32_t n = participants;
    wait_until(arrived, [n](int32_t a) { return a >= n; });
  }
  void set_phase(uint8_t p) {
    arrived.store(0, std::memory_order_relaxed);
    phase.store(p, std::memory_order_release);
    phase.notify_all();
  }
  void open() { set_phase(1); }
  void close() { set_phase(0); }
  void arrive_and_wait(uint8_t wanted) {
    arrived.fetch_add(1, std::memory_order_acq_rel);
    arrived.notify_all();
    wait_until(phase, [wanted](uint8_t p) { return p == wanted; });
  }
  void arrive_wait_open() { arrive_and_wait(1); }
  void arrive_wait_closed() { arrive_and_wait(0); }
};

struct GameGate {
  explicit GameGate(int32_t n) : gate(n) {}
  PhaseGate gate;
  void wait_arrivals() { phase_gate_wait_arrivals(gate); }
  void open() { phase_gate_open(gate); }
  void close() { phase_gate_close(gate); }
  void arrive_wait_open() { phase_gate_arrive_wait_open(gate); }
  void arrive_wait_closed() { phase_gate_arrive_wait_closed(gate); }
};

// Arguments: workers, each worker's work per phase (µs), the controller's
// own work between the opening and the join (µs). The rest of a cycle is
// 300 µs of the controller's work with the workers asleep.
template <typename Gate>
void BM_HandOver(benchmark::State& state) {
  const int32_t workers = int32_t(state.range(0));
  const int32_t work = int32_t(state.range(1));
  const int32_t own = int32_t(state.range(2));
  constexpr int32_t kRestOfFrame = 300;
  Gate gate(workers);
  std::atomic<bool> stopping{false};
  std::vector<std::thread> threads;
  for (int32_t w = 0; w < workers; ++w)
    threads.emplace_back([&] {
      for (;;) {
        gate.arrive_wait_open();
        if (stopping.load()) return;
        busy_for(work);
        gate.arrive_wait_closed();
      }
    });
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = process_cpu_seconds();
    gate.wait_arrivals();
    gate.open();
    busy_for(own);
    gate.wait_arrivals();
    gate.close();
    busy_for(kRestOfFrame);
    const double spent = process_cpu_seconds() - start;
    cpu += spent;
    state.SetIterationTime(spent);
  }
  // The controller's own busy time taken out: what the hand-over and the
  // workers' share cost beyond it.
  state.counters["beyond_work_us"] = benchmark::Counter(
      (cpu / double(state.iterations())) * 1e6 - double(own + kRestOfFrame) - double(workers * work));
  gate.wait_arrivals();
  stopping = true;
  gate.open();
  for (std::thread& t : threads) t.join();
}

void hand_over_args(benchmark::internal::Benchmark* b) {
  for (int64_t workers : {1, 2})
    for (const auto& [work, own] : {std::pair<int64_t, int64_t>{20, 0}, {20, 15}, {20, 60}, {200, 0}})
      b->Args({workers, work, own});
}

BENCHMARK(BM_HandOver<PlainGate>)->Name("BM_HandOverPlain")->Apply(hand_over_args)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandOver<GameGate>)->Name("BM_HandOver")->Apply(hand_over_args)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

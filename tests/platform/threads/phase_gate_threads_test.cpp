#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/threads/phase_gate.h"
#include "platform/threads/word_wait.h"

namespace vantor {
namespace {

// The controller runs many open/close cycles; each worker does its share of
// every phase exactly once and only while the phase is open. A lost wake-up
// would hang the cycle.
class PhaseGateCycles : public ::testing::TestWithParam<int> {};

TEST_P(PhaseGateCycles, EveryWorkerRunsEachPhaseOnce) {
  const int workers = GetParam();
  constexpr int kPhases = 10000;
  PhaseGate gate(workers);
  std::vector<int> runs(workers, 0);  // read by the controller after a close
  int job_input = -1;                 // written by the controller before an open
  std::atomic<bool> mismatch{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (int p = 0; p < kPhases; ++p) {
        phase_gate_arrive_wait_open(gate);
        if (job_input != p) mismatch = true;
        ++runs[w];
        phase_gate_arrive_wait_closed(gate);
      }
    });
  }
  for (int p = 0; p < kPhases; ++p) {
    phase_gate_wait_arrivals(gate);
    job_input = p;
    phase_gate_open(gate);
    phase_gate_wait_arrivals_b(gate);
    phase_gate_close(gate);
    for (int w = 0; w < workers; ++w) ASSERT_EQ(runs[w], p + 1);
  }
  for (auto& t : threads) t.join();
  EXPECT_FALSE(mismatch.load());
}

INSTANTIATE_TEST_SUITE_P(Workers, PhaseGateCycles, ::testing::Values(1, 2, 3, 4));

// Openings for some of the workers, in a seeded order of counts (every
// count from one to all, runs of each): each opening runs on exactly its
// count, each worker of it once and while it is open, and those left out
// are back for a later one. A lost wake-up would hang the cycle.
struct SeatedCase {
  int workers;
  uint32_t seed;
};

class PhaseGateSeats : public ::testing::TestWithParam<SeatedCase> {};

TEST_P(PhaseGateSeats, EachOpeningRunsOnItsCountOfWorkers) {
  const int workers = GetParam().workers;
  constexpr int kPhases = 4000;
  std::vector<int> counts(kPhases);
  uint32_t state = GetParam().seed;
  for (int p = 0; p < kPhases;) {
    state = state * 1664525u + 1013904223u;
    const int count = 1 + int((state >> 16) % uint32_t(workers));
    for (int run = int((state >> 8) % 5u); run >= 0 && p < kPhases; --run) counts[p++] = count;
  }
  PhaseGate gate(workers);
  std::atomic<bool> stopping{false};
  std::atomic<int> ran{0};  // in the opening now
  int job_input = -1;       // written by the controller before an open
  std::atomic<bool> mismatch{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      int last = -1;
      for (;;) {
        phase_gate_arrive_wait_open(gate);
        if (stopping.load()) return;
        if (job_input <= last || !phase_gate_is_open(gate)) mismatch = true;
        last = job_input;
        ran.fetch_add(1);
        phase_gate_arrive_wait_closed(gate);
      }
    });
  }
  for (int p = 0; p < kPhases; ++p) {
    phase_gate_wait_arrivals(gate);
    job_input = p;
    ran.store(0);
    phase_gate_open_for(gate, counts[p]);
    phase_gate_wait_arrivals_b(gate);
    phase_gate_close(gate);
    ASSERT_EQ(ran.load(), counts[p]) << "opening " << p;
  }
  phase_gate_wait_arrivals(gate);
  stopping = true;
  phase_gate_open(gate);
  for (auto& t : threads) t.join();
  phase_gate_close(gate);
  EXPECT_FALSE(mismatch.load());
}

INSTANTIATE_TEST_SUITE_P(Counts, PhaseGateSeats,
                         ::testing::Values(SeatedCase{1, 7u}, SeatedCase{2, 11u}, SeatedCase{2, 12345u},
                                           SeatedCase{3, 99u}, SeatedCase{4, 2024u}));

TEST(PhaseGate, ControllerWaitsForWorkersThatStartLate) {
  PhaseGate gate(2);
  std::atomic<int> ran{0};
  std::thread first, second;
  std::thread controller([&] {
    phase_gate_wait_arrivals(gate);
    phase_gate_open(gate);
    phase_gate_wait_arrivals_b(gate);
    phase_gate_close(gate);
  });
  auto worker = [&] {
    phase_gate_arrive_wait_open(gate);
    ++ran;
    phase_gate_arrive_wait_closed(gate);
  };
  first = std::thread(worker);
  second = std::thread(worker);
  controller.join();
  first.join();
  second.join();
  EXPECT_EQ(ran.load(), 2);
  EXPECT_FALSE(phase_gate_is_open(gate));
  // Both arrived back from the phase: they count as parked for the next one.
  EXPECT_TRUE(phase_gate_all_arrived(gate));
}

// Workers that leave at an opening (a stop) are not counted after the close:
// workers started later on the same gate are waited for, and each of them
// runs the next phase once.
TEST(PhaseGate, WorkersStartedAfterAStopAreWaitedForAgain) {
  PhaseGate gate(2);
  std::atomic<bool> stopping{false};
  std::atomic<int> runs{0};
  int job_input = 0;  // written by the controller before an open
  std::atomic<bool> mismatch{false};
  auto worker = [&](int wanted) {
    for (;;) {
      phase_gate_arrive_wait_open(gate);
      if (stopping.load()) return;
      if (job_input != wanted) mismatch = true;
      ++runs;
      phase_gate_arrive_wait_closed(gate);
    }
  };
  for (int round = 1; round <= 3; ++round) {
    std::thread first(worker, round), second(worker, round);
    phase_gate_wait_arrivals(gate);
    job_input = round;
    phase_gate_open(gate);
    phase_gate_wait_arrivals_b(gate);
    phase_gate_close(gate);
    EXPECT_EQ(runs.load(), 2 * round);
    phase_gate_wait_arrivals(gate);
    stopping = true;
    phase_gate_open(gate);
    first.join();
    second.join();
    phase_gate_close(gate);
    stopping = false;
    EXPECT_FALSE(phase_gate_all_arrived(gate));
  }
  EXPECT_FALSE(mismatch.load());
}

TEST(PhaseGate, OpeningTwiceKeepsThePhaseOpen) {
  PhaseGate gate(1);
  phase_gate_open(gate);
  phase_gate_open(gate);
  EXPECT_TRUE(phase_gate_is_open(gate));
  EXPECT_EQ(gate.arrived, 0u);
  // A worker arriving at an open phase goes straight through.
  phase_gate_arrive_wait_open(gate);
  EXPECT_EQ(gate.arrived, 1u);
}

// The writer of a relayed word wakes one sleeper; the others are woken one
// by one by those before them. A sleeper under the next round's mark sleeps
// beside them and takes no wake of this round's: one that did would go back
// to sleep and end the relay. Every round waits until all of them are
// counted asleep, so a broken relay would hang the round.
TEST(RelayedWait, OneWakeReachesEverySleeperOfItsMark) {
  constexpr int kSleepers = 4;
  constexpr uint32_t kRounds = 200;
  std::atomic<uint32_t> word{0};
  std::atomic<int32_t> sleepers[2] = {};
  std::atomic<int> woken{0};
  const auto sleep_for = [&](uint32_t round) {
    word_wait_relayed(word, sleepers[round & 1u], 1u << (round & 1u), kWordSpinNone,
                      [round](uint32_t v) { return v >= round; });
    ++woken;
  };
  std::thread early;  // waits for the round after the one running
  for (uint32_t round = 1; round <= kRounds; ++round) {
    std::vector<std::thread> threads;
    for (int i = 0; i < kSleepers; ++i) threads.emplace_back(sleep_for, round);
    if (early.joinable()) threads.push_back(std::move(early));
    while (sleepers[round & 1u].load() < int32_t(threads.size())) std::this_thread::yield();
    early = std::thread(sleep_for, round + 1);
    while (sleepers[(round + 1) & 1u].load() < 1) std::this_thread::yield();
    word.store(round, std::memory_order_seq_cst);
    word_wake_first_sleeper(word, sleepers[round & 1u], 1u << (round & 1u));
    for (auto& t : threads) t.join();
    ASSERT_EQ(woken.load(), int(round) * (kSleepers + 1) - 1);
    ASSERT_EQ(sleepers[round & 1u].load(), 0);
  }
  word.store(kRounds + 1, std::memory_order_seq_cst);
  word_wake_first_sleeper(word, sleepers[(kRounds + 1) & 1u], 1u << ((kRounds + 1) & 1u));
  early.join();
  EXPECT_EQ(woken.load(), int(kRounds) * (kSleepers + 1));
}

}  // namespace
}  // namespace vantor

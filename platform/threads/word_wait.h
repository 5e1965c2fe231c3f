// Sleeping on a 32-bit word until it reaches a value, with a count of the
// threads asleep on it: a writer enters the kernel to wake them only when
// one sleeps, and a waiter spins a few microseconds first, since the other
// side of most hand-overs is that close to arriving.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantor {

// Pause iterations a waiter spins before it sleeps (about 30 ns each). A
// worker waiting for its next phase does not spin: that is mostly a frame
// away. A wait for a worker's return or a task spins about 4 or 15 µs, less
// than a sleep and wake on this machine cost together.
inline constexpr int32_t kWordSpinNone = 0;
inline constexpr int32_t kWordSpinShort = 128;
inline constexpr int32_t kWordSpinLong = 512;

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// The host's sleep on the word while it still holds `seen`, and the wake of
// every thread asleep on it.
void word_sleep(std::atomic<uint32_t>& word, uint32_t seen);
void word_sleep(std::atomic<int32_t>& word, int32_t seen);
void word_wake_all(std::atomic<uint32_t>& word);
void word_wake_all(std::atomic<int32_t>& word);
// The same for sleepers and a wake marked by a set of bits: a wake reaches
// only the sleepers whose bits it shares.
void word_sleep_marked(std::atomic<uint32_t>& word, uint32_t seen, uint32_t bits);
void word_wake_one_marked(std::atomic<uint32_t>& word, uint32_t bits);
void word_wake_all_marked(std::atomic<uint32_t>& word, uint32_t bits);

// Spins until `reached(word)`, `spins` pauses and one last look; false when
// it is still short, and the caller sleeps.
template <typename T, typename Reached>
bool word_spin(std::atomic<T>& word, int32_t spins, Reached& reached) {
  for (int32_t i = 0; i < spins; ++i) {
    if (reached(word.load(std::memory_order_acquire))) return true;
    cpu_relax();
  }
  return reached(word.load(std::memory_order_acquire));
}

// The spin, then asleep through `sleep(seen)` counted in `sleepers`; true
// when it slept, and is still counted. The count goes up before the last
// look at the word, so a writer that changes the word and then finds no
// sleeper cannot miss one.
template <typename T, typename Reached, typename Sleep>
bool word_spin_then_sleep(std::atomic<T>& word, std::atomic<int32_t>& sleepers, int32_t spins, Reached& reached,
                          Sleep sleep) {
  if (word_spin(word, spins, reached)) return false;
  sleepers.fetch_add(1, std::memory_order_seq_cst);
  for (T v = word.load(std::memory_order_seq_cst); !reached(v); v = word.load(std::memory_order_seq_cst)) sleep(v);
  return true;
}

// Waits until `reached(word)`: `spins` pauses, then asleep counted in
// `sleepers`.
template <typename T, typename Reached>
void word_wait(std::atomic<T>& word, std::atomic<int32_t>& sleepers, int32_t spins, Reached reached) {
  if (word_spin_then_sleep(word, sleepers, spins, reached, [&word](T v) { word_sleep(word, v); }))
    sleepers.fetch_sub(1, std::memory_order_relaxed);
}

// The same for a word whose sleepers under one mark all wait for the one
// change: the writer wakes one of them (word_wake_first_sleeper) and each
// one woken wakes the next, so a writer pays for a single thread's wake
// however many sleep. Sleepers waiting for a later change take another mark
// (and count): a wake for this one never lands on them.
template <typename Reached>
void word_wait_relayed(std::atomic<uint32_t>& word, std::atomic<int32_t>& sleepers, uint32_t mark, int32_t spins,
                       Reached reached) {
  if (!word_spin_then_sleep(word, sleepers, spins, reached,
                            [&word, mark](uint32_t v) { word_sleep_marked(word, v, mark); }))
    return;
  // Still counted: another one may be asleep on the word.
  if (sleepers.fetch_sub(1, std::memory_order_seq_cst) > 1) word_wake_one_marked(word, mark);
}

inline void word_wake_first_sleeper(std::atomic<uint32_t>& word, std::atomic<int32_t>& sleepers, uint32_t mark) {
  if (sleepers.load(std::memory_order_seq_cst) > 0) word_wake_one_marked(word, mark);
}

// After a change of the word (made seq_cst): wakes its sleepers, if any.
template <typename T>
void word_wake_sleepers(std::atomic<T>& word, std::atomic<int32_t>& sleepers) {
  if (sleepers.load(std::memory_order_seq_cst) > 0) word_wake_all(word);
}

}  // namespace vantor

/*
 * Puts threads to sleep on a 32-bit word and wakes them, through futex calls on Linux and the
 * standard atomic wait elsewhere. A return from sleep does not prove the awaited value has come,
 * so callers load the word again and loop, as word_spin_then_sleep does.
 */
#include "platform/threads/word_wait.h"

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#endif

namespace vantor {

#if defined(__linux__)
namespace {
// The futex itself: the library's wait spins and yields again before it
// sleeps, and counts waiters per shared bucket, not per word.
template <typename T>
void futex_sleep(std::atomic<T>& word, T seen) {
  // The kernel compares exactly 32 bits at this address.
  static_assert(sizeof(std::atomic<T>) == sizeof(uint32_t));
  // The kernel checks the word against seen before it sleeps, so a change made since the caller's
  // load returns at once and its wake is not missed. The result can go unread because the caller
  // looks again.
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, uint32_t(seen), nullptr, nullptr, 0);
}
template <typename T>
void futex_wake(std::atomic<T>& word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}
}  // namespace

void word_sleep(std::atomic<uint32_t>& word, uint32_t seen) { futex_sleep(word, seen); }
void word_sleep(std::atomic<int32_t>& word, int32_t seen) { futex_sleep(word, seen); }
void word_wake_all(std::atomic<uint32_t>& word) { futex_wake(word); }
void word_wake_all(std::atomic<int32_t>& word) { futex_wake(word); }
void word_sleep_marked(std::atomic<uint32_t>& word, uint32_t seen, uint32_t bits) {
  // The mark must not be 0, which futex refuses. A sleeper with bits 1 wakes for 1 or 3, not for
  // 2.
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_BITSET_PRIVATE, seen, nullptr, nullptr, bits);
}
void word_wake_one_marked(std::atomic<uint32_t>& word, uint32_t bits) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_BITSET_PRIVATE, 1, nullptr, nullptr, bits);
}
void word_wake_all_marked(std::atomic<uint32_t>& word, uint32_t bits) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_BITSET_PRIVATE, INT_MAX, nullptr, nullptr, bits);
}
#else
void word_sleep(std::atomic<uint32_t>& word, uint32_t seen) { word.wait(seen, std::memory_order_seq_cst); }
void word_sleep(std::atomic<int32_t>& word, int32_t seen) { word.wait(seen, std::memory_order_seq_cst); }
void word_wake_all(std::atomic<uint32_t>& word) { word.notify_all(); }
void word_wake_all(std::atomic<int32_t>& word) { word.notify_all(); }
// No marks here: every sleeper is woken, and each looks at the word again.
void word_sleep_marked(std::atomic<uint32_t>& word, uint32_t seen, uint32_t) {
  word.wait(seen, std::memory_order_seq_cst);
}
// Waking just one could pick a sleeper with another mark and leave the right one asleep.
void word_wake_one_marked(std::atomic<uint32_t>& word, uint32_t) { word.notify_all(); }
void word_wake_all_marked(std::atomic<uint32_t>& word, uint32_t) { word.notify_all(); }
#endif

}  // namespace vantor

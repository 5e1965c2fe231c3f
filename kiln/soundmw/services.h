// Small services the sound-data readers use: the middleware-wide lock, a
// millisecond sleep and text helpers over the middleware's memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kiln::soundmw {

// The middleware-wide critical section (recursive).
void mw_lock();
void mw_unlock();

class MwLockGuard {
 public:
  MwLockGuard() { mw_lock(); }
  ~MwLockGuard() { mw_unlock(); }
  MwLockGuard(const MwLockGuard&) = delete;
  MwLockGuard& operator=(const MwLockGuard&) = delete;
};

void mw_sleep_ms(uint32_t ms);

// strcmp-style, byte for byte; null sorts before every text.
int mw_str_compare(const char* a, const char* b);
// The same ignoring ASCII letter case.
int mw_str_compare_nocase(const char* a, const char* b);
// A copy in the middleware's memory; none for a null text or when memory
// runs out.
char* mw_str_duplicate(const char* text);
// Copies at most `limit` characters up to the NUL, always terminating `out`
// (which holds limit + 1 bytes).
void mw_str_copy(char* out, const char* text, size_t limit);

}  // namespace kiln::soundmw

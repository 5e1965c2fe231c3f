/*
 * Wraps one process-wide recursive lock, a sleep and null-tolerant text helpers, so the same
 * thread may take the lock again while it holds it.
 */
#include "kiln/soundmw/services.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "kiln/soundmw/memory.h"

namespace kiln::soundmw {
namespace {

std::recursive_mutex& global_lock() {
  static std::recursive_mutex m;
  return m;
}

int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

}  // namespace

void mw_lock() { global_lock().lock(); }
void mw_unlock() { global_lock().unlock(); }

void mw_sleep_ms(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int mw_str_compare(const char* a, const char* b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return std::strcmp(a, b);
}

// Returns the difference of the first unequal lower-cased bytes: "Bank" against "bass" stops at n
// and s and gives 110 - 115 = -5. Two nulls compare equal.
int mw_str_compare_nocase(const char* a, const char* b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  for (;; ++a, ++b) {
    const int ca = lower(static_cast<unsigned char>(*a));
    const int cb = lower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

char* mw_str_duplicate(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(mw_alloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

// A null text gives an empty string. With limit 3, "abcd" becomes "abc" and the terminator goes to
// out[3], the fourth byte.
void mw_str_copy(char* out, const char* text, size_t limit) {
  size_t i = 0;
  if (text) {
    for (; i < limit && text[i]; ++i) out[i] = text[i];
  }
  out[i] = 0;
}

}  // namespace kiln::soundmw

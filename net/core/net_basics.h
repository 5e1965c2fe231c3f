// The network clock, Park-Miller random numbers, mutex words and counted
// shared strings.
#pragma once

#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace vantor {

// A 64-bit counter value; 0 means not started.
using NetTimeStamp = uint64_t;

uint64_t net_tick_count();
// Moves the network clock forward (tests: timers run out without waiting).
void net_clock_advance(float seconds);
void net_time_now(NetTimeStamp* out);
void net_time_clear(NetTimeStamp* stamp);
// Seconds since the stamp; exactly 0 for a cleared stamp.
float net_time_elapsed(const NetTimeStamp* stamp);
float net_counter_seconds(uint64_t start, uint64_t end);
void net_sleep(uint32_t milliseconds);
uint32_t net_millisecond_ticks();

struct NetRandom {
  int32_t state = 1;
};
void park_miller_seed(NetRandom* random, uint32_t seed);
void park_miller_seed_from_clock(NetRandom* random);
int32_t park_miller_next(NetRandom* random);

// One word holding a recursive platform mutex.
struct NetMutex {
  kiln::kernel::X_HANDLE handle = 0;
};
kiln::kernel::X_HANDLE net_mutex_create();
void net_mutex_init(NetMutex* m);
void net_mutex_lock(NetMutex* m);
void net_mutex_unlock(NetMutex* m);
inline void net_lock(NetMutex* m) { net_mutex_lock(m); }
inline void net_unlock(NetMutex* m) { net_mutex_unlock(m); }
// Closes the handle; the word keeps its value.
void net_close_handle_forward(NetMutex* m);

// A counted text: the holder points at the characters; a header of count,
// length and capacity lies just before them. Empty texts share one record.
struct NetSharedString {
  char* chars = nullptr;
};
struct NetSharedStringHeader {
  int32_t count;
  uint32_t length;
  uint32_t capacity;
};
void shared_string_alloc(NetSharedString* s, uint32_t length);
void shared_string_assign_text(NetSharedString* s, const char* text);
void shared_string_copy(NetSharedString* dst, const NetSharedString* src);
void shared_string_release(NetSharedString* s);
// The holder releases its old text and shares the source's.
void shared_string_assign(NetSharedString* s, const NetSharedString* src);
uint32_t shared_string_length(const NetSharedString* s);
bool shared_string_equal(const NetSharedString* a, const NetSharedString* b);
NetSharedStringHeader* shared_string_header(const NetSharedString* s);
// The shared empty record's count (tests).
int32_t shared_string_empty_count();

}  // namespace vantor

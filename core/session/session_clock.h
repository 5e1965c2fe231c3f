// The session clock. Every machine counts milliseconds from one tick base of
// its own; a client adds the offset it learnt from the host's time-sync
// samples, so that its session clock follows the host's.
#pragma once

#include <cstdint>

namespace vantor {

class SessionManager;

// The 32-bit millisecond tick, wrapping modulo 2^32: the current context's
// installed tick, else the platform's clock.
uint32_t net_tick_ms();
// Milliseconds since the tick base, modulo 2^32. Every reader of the elapsed
// time shares the base; the first reading takes it and is 0.
uint32_t session_elapsed_ms();
// True on the host, else once a series of samples gave a reference.
bool session_time_reference_valid(const SessionManager* manager);
// The local slot is present and the reference is valid.
bool session_manager_synced(const SessionManager* manager);
// The elapsed time, corrected by the sync reference once this machine is
// placed and synchronised.
uint32_t session_clock_ms(const SessionManager* manager);
// The session clock in seconds.
float session_clock_seconds(const SessionManager* manager);
// One received time-sync sample: sequence 0 starts a series; the fifth
// sample of a series sets the reference.
void session_time_sync_sample(SessionManager* manager, uint32_t sequence, uint32_t remote_time);

// True when time a lies after time b on the wrapping millisecond clock.
inline bool clock_after(uint32_t a, uint32_t b) { return int32_t(a - b) > 0; }

}  // namespace vantor

// The session clock: milliseconds since a tick base taken once per machine.
#pragma once

#include <cstdint>

namespace vantor {

class SessionManager;

// The 32-bit millisecond tick, wrapping modulo 2^32: the current context's
// installed tick, else the platform's clock.
uint32_t net_tick_ms();
// Milliseconds since the tick base; the first reading takes the base and is 0.
uint32_t session_elapsed_ms();
// The session clock in milliseconds.
uint32_t session_clock_ms(const SessionManager* manager);
// The session clock in seconds.
float session_clock_seconds(const SessionManager* manager);

}  // namespace vantor

/*
 * Answers whether a state's deadlines still lie ahead, reading the session clock afresh on each
 * call.
 */
#include "core/session/timed_state.h"

#include "core/session/session_clock.h"
#include "core/session/session_manager.h"

namespace vantor {

namespace {
// The comparison is strict: a deadline equal to the clock is already over.
uint8_t ahead(float deadline) { return deadline > session_clock_seconds(session_manager_get()) ? 1 : 0; }
}  // namespace

uint8_t get_byte_236(const TimedState* state) { return state->flag; }
uint8_t timed_state_a_active(const TimedState* state) { return ahead(state->time_a); }
uint8_t timed_state_b_active(const TimedState* state) { return ahead(state->time_b); }

}  // namespace vantor

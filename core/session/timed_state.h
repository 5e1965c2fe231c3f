// The game-side state a list row follows: a flag byte and two deadlines in
// session-clock seconds. A deadline is active while it lies ahead of the
// session clock.
#pragma once

#include <cstdint>

namespace vantor {

struct TimedState {
  uint8_t flag = 0;
  float time_a = 0.0f;
  float time_b = 0.0f;
};

uint8_t get_byte_236(const TimedState* state);
// 1 when the deadline is later than the session clock's seconds.
uint8_t timed_state_a_active(const TimedState* state);
uint8_t timed_state_b_active(const TimedState* state);

}  // namespace vantor

// The frame: one or two fixed steps with catch-up, the worker hand-overs,
// the variable update, the draw and the present.
#pragma once

#include <cstdint>

#include "render/api/frame_step.h"

namespace vantor {

// The frame timer: seconds since the last start.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double timer_elapsed_seconds() = 0;
  virtual void timer_start() = 0;
};

// The installed frame timer (the platform timer unless a test installs its own).
FrameClock& frame_timer();
// Starts the platform timer and registers its (empty) exit thunk.
void frame_timer_init();
// Installs a timer (null restores the platform timer); not owned.
void frame_timer_set(FrameClock* clock);

extern float time_accumulator;
extern float frame_delta;

// Back to the values before the first frame.
void frame_globals_reset();

uint8_t run_frame();
uint8_t game_fixed_step(float dt);
void game_variable_update(float t);
void game_draw();

}  // namespace vantor

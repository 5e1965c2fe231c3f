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

// One fixed step a frame whatever the frame took, and the platform timers
// moved on by the same step at each start: the clock of a replayed run (a
// pad script, a test, a benchmark), whose frames then come out the same on
// a loaded machine as on an idle one.
class SteadyFrameClock : public FrameClock {
 public:
  double timer_elapsed_seconds() override;
  void timer_start() override;
};

// The installed frame timer (the platform timer unless a test installs its own).
FrameClock& frame_timer();
// Starts the platform timer and registers its (empty) exit thunk.
void frame_timer_init();
// Installs a timer (null restores the platform timer); not owned.
void frame_timer_set(FrameClock* clock);
// On: the steady clock is installed and the platform timers follow it
// (clock_frames_drive), and each frame's fixed step completes only after
// the background work posted before it has finished, so a load ends in the
// same frame however long it took. Off: measured time again. Turn it on
// before the title's start-up, off after its shutdown.
void frame_timer_steady(bool on);
bool frame_timer_is_steady();

// The parts of a frame in the order it runs them; the sound layer's step
// runs inside the fixed step.
enum class FramePhase : uint8_t {
  kEntityWorker,
  kFixedStep,
  kSound,
  kSimWorker,
  kVariableUpdate,
  kSubmission,
  kPasses,
  kPresent,
  kCount,
};

// Told where each phase begins (and kCount when the frame ends), so that
// a measuring run can see where a frame's time goes.
class FramePhaseRecorder {
 public:
  virtual ~FramePhaseRecorder() = default;
  virtual void phase_begin(FramePhase phase) = 0;
};

// Installs a recorder (null: none, the title's own run); not owned.
void frame_phase_recorder_set(FramePhaseRecorder* recorder);

extern float time_accumulator;
extern float frame_delta;

// Back to the values before the first frame.
void frame_globals_reset();

uint8_t run_frame();
uint8_t game_fixed_step(float dt);
void game_variable_update(float t);
void game_draw();

}  // namespace vantor

// Tick-based timers over the performance counter, and calendar seconds.
#pragma once

#include <cstdint>

namespace vantor {

struct Timer {
  // perf_timer_start: the timer runs from its construction.
  Timer();
  // A timer not started yet: both words zero until program_clock_init.
  struct Unstarted {};
  constexpr explicit Timer(Unstarted) : seconds_per_tick(0.0), start(0) {}
  double seconds_per_tick;
  int64_t start;
};

double clock_seconds_per_tick();
// The tick count every timer here reads: the performance counter's, or
// while frames drive the clock, the driven count.
int64_t clock_ticks_now();

// A replayed run's time. While on, the count the timers read stands still
// between frames and moves on only by clock_frame_advance (the frame clock's
// fixed step, once a frame), so what a timer measures depends on the frames
// run and not on how fast the machine ran them. It starts from the counter's
// value when it is turned on; turn it on before the timers that are to
// follow it start, and off only once nothing reads them.
void clock_frames_drive(bool on);
bool clock_frames_driven();
// Moves the driven count on by the seconds (main thread; nothing while
// the counter runs on its own).
void clock_frame_advance(double seconds);
void timer_start(Timer& timer);
double timer_elapsed_seconds(const Timer& timer);
double timer_elapsed_scaled_first(const Timer& timer);
double timer_elapsed_scaled_second(const Timer& timer);
double timer_elapsed_scaled_third(const Timer& timer);

// Started at start-up (program_clock_init, in the title's start-up table)
// and never restarted.
extern Timer program_clock;
// Sets the clock base and registers its (empty) exit thunk.
void program_clock_init();
// A process that skipped start-up gets the clock started at its first read.
double clock_seconds_since_start();
// The program clock in milliseconds: the unsigned tick difference since its
// start, times its seconds per tick and the milliseconds factor.
double clock_ms_since_start();
// Fills the timer to run from now; returns it.
Timer* perf_timer_start(Timer* timer);

int64_t time_now();
int64_t time_query(int64_t* out);
int32_t spin_delay(int32_t value, int32_t count);

}  // namespace vantor

/*
 * Measures time in ticks and turns them into seconds. Timers take their start and their later
 * readings from clock_ticks_now, which returns either the performance counter or a count the
 * frames drive, so one switch moves them all to replayed time. The calendar functions read the
 * system's time instead and do not follow that switch.
 */
#include "platform/threads/timer.h"

#include <atomic>
#include <cmath>
#include <ctime>

#include "kiln/kernel/kernel_clock.h"
#include "platform/system/exit_table.h"
#include "platform/threads/thread_constants.h"

namespace vantor {

Timer::Timer() : seconds_per_tick(clock_seconds_per_tick()), start(clock_ticks_now()) {}

// Constant-initialised, so code running before start-up finds seconds_per_tick at 0.0, the mark by
// which the since-start readings know to start the clock themselves.
constinit Timer program_clock{Timer::Unstarted{}};

namespace {
void program_clock_exit() {}

// Read by any thread, written by the frame's thread: the driven count is
// its start plus the seconds the frames have added, in whole ticks.
std::atomic<bool> g_frames_drive{false};
std::atomic<int64_t> g_driven_ticks{0};
// Not atomic: only clock_frames_drive and clock_frame_advance touch the base and the sum, so both
// belong on one thread.
int64_t g_driven_base = 0;
double g_driven_seconds = 0.0;

int64_t counter_ticks_now() {
  uint64_t ticks = kiln::kernel::QueryGuestTickCount();
  // A count whose low word reads 0 may have been taken mid-carry; read again.
  if (uint32_t(ticks) == 0) ticks = kiln::kernel::QueryGuestTickCount();
  return static_cast<int64_t>(ticks);
}
}  // namespace

void program_clock_init() {
  program_clock.seconds_per_tick = clock_seconds_per_tick();
  program_clock.start = clock_ticks_now();
  exit_thunk_register(&program_clock_exit, "program_clock");
}

double clock_seconds_per_tick() {
  return kClockTickNumerator / double(kiln::kernel::KeQueryPerformanceFrequency());
}

int64_t clock_ticks_now() {
  if (g_frames_drive.load(std::memory_order_acquire)) return g_driven_ticks.load(std::memory_order_acquire);
  return counter_ticks_now();
}

void clock_frames_drive(bool on) {
  // Turning it on twice must not reset the base and the sum in the middle of a run.
  if (on == g_frames_drive.load()) return;
  if (on) {
    g_driven_base = counter_ticks_now();
    g_driven_seconds = 0.0;
    g_driven_ticks.store(g_driven_base);
  }
  // Stored last: a reader that sees the flag set also sees the count stored above.
  g_frames_drive.store(on, std::memory_order_release);
}

bool clock_frames_driven() { return g_frames_drive.load(std::memory_order_acquire); }

void clock_frame_advance(double seconds) {
  if (!clock_frames_driven()) return;
  // From the sum, not step by step: no rounding piles up over a long run.
  g_driven_seconds += seconds;
  // With ticks of 1 ms and frames of 1/60 s, the count moves on by 17, 33, then 50 ticks; rounding
  // each frame by itself would give 17, 34, 51.
  g_driven_ticks.store(g_driven_base + int64_t(std::llround(g_driven_seconds / clock_seconds_per_tick())),
                       std::memory_order_release);
}

void timer_start(Timer& timer) { timer.start = clock_ticks_now(); }

double timer_elapsed_seconds(const Timer& timer) {
  return timer.seconds_per_tick * double(clock_ticks_now() - timer.start);
}

double timer_elapsed_scaled_first(const Timer& timer) {
  return timer_elapsed_seconds(timer) * kTimerScaleFirst;
}
double timer_elapsed_scaled_second(const Timer& timer) {
  return timer_elapsed_seconds(timer) * kTimerScaleSecond;
}
double timer_elapsed_scaled_third(const Timer& timer) {
  return timer_elapsed_seconds(timer) * kTimerScaleThird;
}

double clock_seconds_since_start() {
  if (program_clock.seconds_per_tick == 0.0) program_clock_init();
  return timer_elapsed_seconds(program_clock);
}

double clock_ms_since_start() {
  if (program_clock.seconds_per_tick == 0.0) program_clock_init();
  const uint64_t elapsed = uint64_t(clock_ticks_now()) - uint64_t(program_clock.start);
  return double(elapsed) * program_clock.seconds_per_tick * kClockMillisecondsFactor;
}

Timer* perf_timer_start(Timer* timer) {
  timer->seconds_per_tick = clock_seconds_per_tick();
  timer->start = clock_ticks_now();
  return timer;
}

int64_t time_now() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t time_query(int64_t* out) {
  int64_t now = time_now();
  if (out) *out = now;
  return now;
}

int32_t spin_delay(int32_t value, int32_t count) {
  // The volatile counter keeps the compiler from dropping the empty loop; a count of 0 or less
  // returns at once.
  for (volatile int32_t i = 0; i < count;) {
    i = i + 1;
  }
  return 0;
}

}  // namespace vantor

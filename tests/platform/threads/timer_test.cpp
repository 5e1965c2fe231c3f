/*
 * Moves a fake guest tick counter by hand and checks what the timers and the frame-driven clock
 * make of it. The fixture's tick source returns g_ticks and counts its calls in g_reads, so a case
 * adds to g_ticks and then reads the clock. The last two tests do without the fixture and mostly
 * compare successive readings with one another.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "kiln/kernel/kernel_clock.h"
#include "platform/threads/thread_constants.h"
#include "platform/threads/timer.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

uint64_t g_ticks = 0;
int g_reads = 0;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ticks = 1000;
    g_reads = 0;
    kk::SetGuestTickSource([] {
      ++g_reads;
      return g_ticks;
    });
  }
  void TearDown() override { kk::SetGuestTickSource(nullptr); }
};

TEST_F(TimerTest, ElapsedFollowsTheTickCount) {
  Timer t;
  EXPECT_DOUBLE_EQ(t.seconds_per_tick, 1.0 / 50'000'000);
  EXPECT_EQ(t.start, 1000);
  EXPECT_EQ(timer_elapsed_seconds(t), 0.0);
  // 25,000,000 ticks at 50,000,000 a second are 0.5 s, which the three scaled readings multiply by
  // their constants.
  g_ticks += 25'000'000;
  EXPECT_DOUBLE_EQ(timer_elapsed_seconds(t), 0.5);
  EXPECT_DOUBLE_EQ(timer_elapsed_scaled_first(t), 0.5 * kTimerScaleFirst);
  EXPECT_DOUBLE_EQ(timer_elapsed_scaled_second(t), 0.5 * kTimerScaleSecond);
  EXPECT_DOUBLE_EQ(timer_elapsed_scaled_third(t), 0.5 * kTimerScaleThird);
  timer_start(t);
  EXPECT_EQ(timer_elapsed_seconds(t), 0.0);
}

TEST_F(TimerTest, CountWithZeroLowWordIsReadAgainOnce) {
  // The low 32 bits are zero here, which makes the clock ask its source a second time; 0x100000001
  // has a low word of 1 and is taken at the first read.
  g_ticks = 0x100000000ull;
  EXPECT_EQ(clock_ticks_now(), 0x100000000ll);
  EXPECT_EQ(g_reads, 2);
  g_reads = 0;
  g_ticks = 0x100000001ull;
  clock_ticks_now();
  EXPECT_EQ(g_reads, 1);
}

TEST_F(TimerTest, DrivenByFramesTheCountMovesOnlyByTheirSeconds) {
  clock_frames_drive(true);
  EXPECT_TRUE(clock_frames_driven());
  Timer t;
  EXPECT_EQ(t.start, 1000);
  g_ticks += 25'000'000;  // the counter runs on unseen
  EXPECT_EQ(timer_elapsed_seconds(t), 0.0);
  // From the sum of the seconds: a sixtieth's part tick is not lost sixty times.
  for (int i = 0; i < 60; ++i) clock_frame_advance(1.0 / 60.0);
  // One step is 833,333.33 ticks; cut to whole ticks at each step, sixty of them would give
  // 49,999,980.
  EXPECT_EQ(clock_ticks_now(), 1000 + 50'000'000);
  EXPECT_DOUBLE_EQ(timer_elapsed_seconds(t), 1.0);
  clock_frames_drive(false);
  EXPECT_FALSE(clock_frames_driven());
  // Handing the clock back returns it to the raw counter, so the reading drops from 50,001,000 to
  // 25,001,000.
  EXPECT_EQ(clock_ticks_now(), 1000 + 25'000'000);
  // Nothing to move while the counter runs on its own.
  clock_frame_advance(1.0);
  EXPECT_EQ(clock_ticks_now(), 1000 + 25'000'000);
}

TEST(ProgramClock, StartedBeforeMainAndRunsForward) {
  double a = clock_seconds_since_start();
  double b = clock_seconds_since_start();
  EXPECT_GT(program_clock.start, 0);
  EXPECT_GE(a, 0.0);
  EXPECT_GE(b, a);
}

TEST(CalendarTime, QueryStoresOnlyWhenAsked) {
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(time_query(nullptr), before);
  int64_t stored = 0;
  int64_t now = time_query(&stored);
  EXPECT_EQ(stored, now);
  EXPECT_LE(now, time_now());
  EXPECT_EQ(spin_delay(5, 100), 0);
}

}  // namespace
}  // namespace vantor

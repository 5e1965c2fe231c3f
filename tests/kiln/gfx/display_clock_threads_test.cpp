// Paced presents: a present waits for the display clock's next tick, and a
// window closing ends that wait at once, so a shutdown racing a present
// never hangs on it.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "kiln/cvar/cvar.h"
#include "kiln/gfx/display_clock.h"
#include "kiln/gfx/null_backend.h"
#include "support/wait_until.h"

namespace kiln::gfx {
namespace {

using namespace std::chrono_literals;

TEST(DisplayClockThreads, StopEndsAWaitInProgressAndLaterWaitsUntilRestart) {
  DisplayClock clock(1h);  // no tick comes while the test runs
  auto waiter = std::async(std::launch::async, [&] { return clock.wait_next_tick(); });
  ASSERT_TRUE(wait_until([&] { return clock.waiters() == 1; }));
  clock.stop();
  ASSERT_EQ(waiter.wait_for(30s), std::future_status::ready);
  EXPECT_FALSE(waiter.get());  // cut short, not a tick
  EXPECT_FALSE(clock.wait_next_tick());  // stopped: at once
  clock.restart();
  EXPECT_FALSE(clock.stopped());
  auto again = std::async(std::launch::async, [&] { return clock.wait_next_tick(); });
  ASSERT_TRUE(wait_until([&] { return clock.waiters() == 1; }));
  clock.stop();
  ASSERT_EQ(again.wait_for(30s), std::future_status::ready);
}

TEST(DisplayClockThreads, PacedPresentsReturnInLaterTicksAndClosingEndsTheLoop) {
  cvar::SetFlag("present_pacing", "true");
  DisplayClock& clock = display_clock();
  clock.restart();
  std::atomic<bool> closing{false};
  std::atomic<int> presents{0};
  std::vector<uint64_t> ticks;
  std::promise<void> started;
  // The title's thread: presents until told to end, as the frame loop does.
  std::thread title([&] {
    ScopedNullBackend device;
    EXPECT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));  // interval 1
    ticks.push_back(clock.tick_index());
    for (int i = 0; i < 3; ++i) {
      d3d_present();
      ticks.push_back(clock.tick_index());
    }
    started.set_value();
    while (!closing.load()) {
      d3d_present();
      presents.fetch_add(1);
    }
  });
  started.get_future().wait();
  // Every paced present came back in a tick after the one it started in.
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i], ticks[i - 1]);
  // The window closes while the title is presenting: the wait it is in ends
  // and the loop sees the end.
  clock.stop();
  closing.store(true);
  auto joined = std::async(std::launch::async, [&] { title.join(); });
  EXPECT_EQ(joined.wait_for(30s), std::future_status::ready);
  if (title.joinable()) title.detach();
  clock.restart();
}

TEST(DisplayClockThreads, PresentWithoutAnIntervalOrWithPacingOffDoesNotWait) {
  DisplayClock& clock = display_clock();
  clock.restart();
  ScopedNullBackend device;
  PresentParams immediate;
  immediate.interval = 0;
  ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, immediate));
  const uint64_t waits = clock.wait_count();
  for (int i = 0; i < 100; ++i) d3d_present();
  EXPECT_EQ(clock.wait_count(), waits);
  ASSERT_TRUE(d3d_create_device(0, 1, nullptr, 1, PresentParams{}));
  cvar::SetFlag("present_pacing", "false");
  for (int i = 0; i < 100; ++i) d3d_present();
  EXPECT_EQ(clock.wait_count(), waits);
  cvar::SetFlag("present_pacing", "true");
  d3d_present();
  EXPECT_EQ(clock.wait_count(), waits + 1);
  EXPECT_EQ(device->state().presents, 201u);
}

}  // namespace
}  // namespace kiln::gfx

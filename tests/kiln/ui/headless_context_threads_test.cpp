/*
 * Drives the headless app context with work posted from other threads. In the first test a worker
 * hands a function to the loop, and that function queues the quit that lets RunMainMessageLoop
 * return.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kiln/ui/windowed_app_context.h"

namespace kiln::ui {
namespace {

TEST(HeadlessContextThreadsTest, OtherThreadsReachTheLoopAndQuitIt) {
  HeadlessWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  std::vector<int> order;
  context.set_loop_result(7);
  std::thread worker([&] {
    context.CallInUIThread([&] {
      EXPECT_TRUE(context.IsInUIThread());
      order.push_back(1);
      // Deferred work waits for the running function to return, while the plain call below runs at
      // once on the UI thread, so 2 lands before 3.
      context.CallInUIThreadDeferred([&] { order.push_back(3); context.QuitFromUIThread(); });
      context.CallInUIThread([&] { order.push_back(2); });
    });
  });
  EXPECT_EQ(context.RunMainMessageLoop(), 7);
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(context.HasQuitFromUIThread());
}

TEST(HeadlessContextThreadsTest, FinalDrainRunsQueuedWorkThenRefusesMore) {
  HeadlessWindowedAppContext context;
  int runs = 0;
  std::thread poster([&] { context.CallInUIThreadDeferred([&] { ++runs; }); });
  // Joining first guarantees the increment is already queued when the drain starts.
  poster.join();
  context.ExecutePendingFunctionsFromUIThread(true);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(context.CallInUIThread([&] { ++runs; }));
  EXPECT_EQ(context.pending_count(), 0u);
}

TEST(HeadlessContextThreadsTest, InitializeFailureKnob) {
  HeadlessWindowedAppContext context;
  context.set_fail_initialize(true);
  EXPECT_FALSE(context.Initialize());
}

}  // namespace
}  // namespace kiln::ui

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "kiln/ui/binds.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "kiln/ui/window.h"

namespace kiln::ui {
namespace {

TEST(SDLContextThreadsTest, CallInUIThreadFromAnotherThreadRunsOnTheUIThread) {
  SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  std::atomic<int> ran{0};
  bool on_ui = false;
  std::thread worker([&] {
    EXPECT_FALSE(context.IsInUIThread());
    context.CallInUIThread([&] {
      on_ui = context.IsInUIThread();
      ++ran;
      context.CallInUIThreadDeferred([&] {
        ++ran;
        context.QuitFromUIThread();
      });
    });
  });
  EXPECT_EQ(context.RunMainMessageLoop(), 0);
  worker.join();
  EXPECT_EQ(ran.load(), 2);
  EXPECT_TRUE(on_ui);
}

TEST(SDLContextThreadsTest, KeyEventFromAnotherThreadRunsItsBindOnTheUIThread) {
  SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  auto window = Window::Create(context, "vantor", 64, 64);
  ASSERT_NE(window, nullptr);
  bool on_ui = false;
  ASSERT_TRUE(RegisterBind("bind_thread", "F7", "t", [&] {
    on_ui = context.IsInUIThread();
    context.QuitFromUIThread();
  }));
  std::thread worker([&] {
    KeyEvent e(window.get(), SDLK_F7);
    EXPECT_TRUE(ProcessKeyEvent(e));
  });
  worker.join();
  EXPECT_EQ(context.RunMainMessageLoop(), 0);
  EXPECT_TRUE(on_ui);
  UnregisterBind("bind_thread");
}

// The dummy driver has no events to wait on: the idle loop sleeps until its
// next paint (or a call for it) instead of looking every millisecond.
TEST(SDLContextThreadsTest, AnIdleLoopOnTheDummyDriverSleepsUntilItsPaint) {
  SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  if (std::strcmp(context.video_driver(), "dummy") != 0) GTEST_SKIP() << "driver " << context.video_driver();
  rusage before{};
  getrusage(RUSAGE_THREAD, &before);
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    context.CallInUIThread([&] { context.QuitFromUIThread(); });
  });
  EXPECT_EQ(context.RunMainMessageLoop(), 0);
  caller.join();
  rusage after{};
  getrusage(RUSAGE_THREAD, &after);
  // Six paints and the call in 100 ms; a millisecond's poll makes a hundred.
  EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 40);
}

}  // namespace
}  // namespace kiln::ui

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace kiln::ui

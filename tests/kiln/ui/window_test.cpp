/*
 * Exercises the SDL window's life from creation to close, and the events it passes to listeners.
 * Most tests call the window directly and check its state or the listener's counters. The loop
 * test instead pushes SDL events and lets the context deliver them: F3 reaches the listener,
 * ProcessKeyEvent runs the bind, the bind pushes a close event, and OnClosing quits the loop.
 */
#include "kiln/ui/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "kiln/gpu/null/null_graphics_system.h"
#include "kiln/ui/binds.h"
#include "kiln/ui/sdl_windowed_app_context.h"

namespace kiln::ui {
namespace {

// Counts callbacks and serves as both window and input listener, so one object must be added and
// removed once for each role it plays.
class RecordingListener : public WindowListener, public WindowInputListener {
 public:
  bool allow_close = true;
  int closing = 0, closed = 0, opened = 0, keys = 0;
  std::function<void()> on_closing;
  // The answer decides whether a requested close goes ahead; false stops it before OnClosing.
  bool OnCloseRequested(UIEvent&) override { return allow_close; }
  void OnOpened(UIEvent&) override { ++opened; }
  void OnClosing(UIEvent&) override {
    ++closing;
    if (on_closing) on_closing();
  }
  void OnClosed(UIEvent&) override { ++closed; }
  void OnKeyDown(KeyEvent& e) override {
    ++keys;
    // Passing the key on is what runs registered binds; counting it alone would leave the F3
    // action unrun.
    ProcessKeyEvent(e);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(context_.Initialize()); }
  // The knob is static and outlives the fixture, so it is reset here even when a test stops early.
  void TearDown() override { Window::SetCreateFailureForTesting(false); }
  SDLWindowedAppContext context_;
};

TEST_F(WindowTest, CreatesOpensAndReportsState) {
  auto window = Window::Create(context_, "vantor", 1280, 720);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title(), "vantor");
  EXPECT_EQ(window->state(), WindowState::kNotOpen);
  EXPECT_FALSE(window->IsOpen());
  window->SetTitle("vantor [x]");
  EXPECT_EQ(window->title(), "vantor [x]");
  RecordingListener listener;
  window->AddListener(&listener);
  ASSERT_TRUE(window->Open());
  EXPECT_EQ(listener.opened, 1);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(window->GetActualPhysicalWidth(), 1280u);
  EXPECT_EQ(window->GetActualPhysicalHeight(), 720u);
  EXPECT_EQ(window->GetBaseDpi(), 96u);
  window->SetFullscreen(true);
  EXPECT_TRUE(window->IsFullscreen());
  EXPECT_EQ(window->state(), WindowState::kFullscreen);
  window->SetFullscreen(false);
  EXPECT_EQ(window->state(), WindowState::kOpen);
  // The listener is declared after the window and dies first, so it is removed while its pointer
  // is still valid.
  window->RemoveListener(&listener);
}

TEST_F(WindowTest, FailureKnobGivesNoWindow) {
  Window::SetCreateFailureForTesting(true);
  EXPECT_EQ(Window::Create(context_, "vantor", 1280, 720), nullptr);
  Window::SetCreateFailureForTesting(false);
  // With the knob off again, a zero width is refused on its own account.
  EXPECT_EQ(Window::Create(context_, "vantor", 0, 720), nullptr);
  EXPECT_NE(Window::Create(context_, "vantor", 64, 64), nullptr);
}

TEST_F(WindowTest, CloseRequestRespectsTheQuery) {
  auto window = Window::Create(context_, "vantor", 320, 200);
  ASSERT_NE(window, nullptr);
  window->Open();
  RecordingListener listener;
  window->AddListener(&listener);
  listener.allow_close = false;
  window->RequestClose();
  // The refused request leaves no trace: closing stays 0 and the window stays open. The second
  // request then gives one OnClosing and one OnClosed.
  EXPECT_EQ(listener.closing, 0);
  EXPECT_TRUE(window->IsOpen());
  listener.allow_close = true;
  window->RequestClose();
  EXPECT_EQ(listener.closing, 1);
  EXPECT_EQ(listener.closed, 1);
  EXPECT_EQ(window->state(), WindowState::kClosed);
  window->RemoveListener(&listener);
}

TEST_F(WindowTest, PresenterPaintsOnlyWhileOpenAndDetachesOnNull) {
  gpu::null::NullPresenter presenter;
  auto window = Window::Create(context_, "vantor", 320, 200);
  ASSERT_NE(window, nullptr);
  window->SetPresenter(&presenter);
  EXPECT_EQ(presenter.window(), window.get());
  // Painting before Open presents nothing even with a presenter attached, so the count goes 0,
  // then 1 after Open, and stays 1 once detached.
  window->Paint();
  EXPECT_EQ(presenter.present_count(), 0u);
  window->Open();
  window->Paint();
  EXPECT_EQ(presenter.present_count(), 1u);
  window->SetPresenter(nullptr);
  EXPECT_EQ(presenter.window(), nullptr);
  window->Paint();
  EXPECT_EQ(presenter.present_count(), 1u);
}

// The loop routes SDL's events to the window: a key bound to an action runs it
// on the UI thread, and the window's close button reaches OnClosing.
TEST_F(WindowTest, LoopDeliversBoundKeysAndCloseToListeners) {
  auto window = Window::Create(context_, "vantor", 320, 200);
  ASSERT_NE(window, nullptr);
  window->Open();
  RecordingListener listener;
  window->AddListener(&listener);
  window->AddInputListener(&listener, 0);
  bool on_ui_thread = false;
  ASSERT_TRUE(RegisterBind("bind_test", "F3", "Test", [&] {
    on_ui_thread = context_.IsInUIThread();
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event names its window by SDL id, as the key event below does, so that the loop can
    // route it.
    close.window.windowID = window->sdl_window_id();
    SDL_PushEvent(&close);
  }));
  // Without this quit the loop would have no reason to return after the close.
  listener.on_closing = [&] { context_.QuitFromUIThread(); };

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = window->sdl_window_id();
  key.key.keysym.sym = SDLK_F3;
  // The key is queued before the loop starts, so the loop finds it on its first pass over the
  // events.
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  EXPECT_EQ(context_.RunMainMessageLoop(), 0);
  EXPECT_EQ(listener.keys, 1);
  EXPECT_TRUE(on_ui_thread);
  EXPECT_EQ(listener.closing, 1);
  // The bind's action captures locals by reference, so it must be gone before this test returns.
  UnregisterBind("bind_test");
  window->RemoveInputListener(&listener);
  window->RemoveListener(&listener);
}

TEST(SDLWindowedAppContextTest, FailureKnob) {
  SDLWindowedAppContext context;
  context.set_fail_initialize(true);
  EXPECT_FALSE(context.Initialize());
}

}  // namespace
}  // namespace kiln::ui

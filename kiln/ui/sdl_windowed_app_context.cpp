/*
 * Runs the UI thread's loop: wait for SDL events until the next paint is due, drain the queue, run
 * pending functions, then paint if the deadline has come. Other threads reach the loop through
 * NotifyUILoopOfPendingFunctions, which pushes a registered wake event and, on drivers where the
 * loop sleeps by itself, also bumps and wakes a futex word. Initialize must succeed before the
 * loop can run.
 */
#include "kiln/ui/sdl_windowed_app_context.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

#include "kiln/ui/constants.h"
#include "kiln/ui/paint_schedule.h"
#include "kiln/ui/window.h"

#if defined(__linux__)
#include "kiln/kernel/futex_word.h"
#endif

namespace kiln::ui {

SDLWindowedAppContext::~SDLWindowedAppContext() {
  if (!initialized_) return;
  {
    // Clearing the type under the lock makes later notifications return early instead of pushing
    // into an SDL that is shutting down.
    std::lock_guard<std::mutex> lock(notify_mutex_);
    wake_event_type_ = 0;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SDLWindowedAppContext::Initialize() {
  if (fail_initialize_) return false;
  if (initialized_) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // No display: keep a loop on the dummy driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      SDL_QuitSubSystem(SDL_INIT_EVENTS);
      return false;
    }
  }
  // SDL returns the largest Uint32 when no event numbers are left; both subsystems are then
  // released again.
  Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  {
    std::lock_guard<std::mutex> lock(notify_mutex_);
    wake_event_type_ = type;
#if defined(__linux__)
    sleeps_itself_ = driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
#endif
  }
  initialized_ = true;
  return true;
}

void SDLWindowedAppContext::sleep_for_events(uint32_t seen, int wait_ms) {
#if defined(__linux__)
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  // Loops because a futex sleep can end early; only a changed counter or the deadline ends the
  // wait.
  while (notices_.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < deadline)
    kernel::futex_sleep_until(notices_, seen, deadline);
#else
  (void)seen;
  (void)wait_ms;
#endif
}

const char* SDLWindowedAppContext::video_driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

int SDLWindowedAppContext::RunMainMessageLoop() {
  if (!initialized_) return 1;
  PaintSchedule schedule(std::chrono::nanoseconds(kPaintPeriodNanoseconds),
                         PaintSchedule::Clock::now());
  while (!quit_requested_) {
    SDL_Event event;
    // Whole milliseconds, rounded up: never wakes before the deadline.
    const auto wait = schedule.time_to_next(PaintSchedule::Clock::now());
    // For example, 6,250,000 ns becomes 7 ms, and 1 ns becomes 1 ms. Only a wait of zero stays 0,
    // which means poll without sleeping.
    const int wait_ms = int((wait.count() + 999'999) / 1'000'000);
    bool got;
    if (sleeps_itself_) {
      // Read before the look: a notification after it cuts the sleep.
      const uint32_t seen = notices_.load(std::memory_order_acquire);
      got = SDL_PollEvent(&event) != 0;
      if (!got && wait_ms > 0) {
        sleep_for_events(seen, wait_ms);
        got = SDL_PollEvent(&event) != 0;
      }
    } else {
      got = (wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) : SDL_PollEvent(&event)) != 0;
    }
    bool run_pending = false;
    while (got) {
      if (event.type == wake_event_type_) {
        // Only noted here, so several wake events in one drain lead to a single run of the pending
        // functions.
        run_pending = true;
      } else if (event.type == SDL_QUIT) {
        // A quit from the system (a signal) closes the windows as the user
        // would; without windows it ends the loop.
        if (Window::live_window_count() == 0) {
          QuitFromUIThread();
        } else {
          Window::RequestCloseAll();
        }
      } else {
        Window::DispatchSDLEvent(event);
        // SDL hands the path to the receiver of the event, so it is freed here whether or not a
        // window took it. FileDropEvent has made its own copy by then.
        if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);
      }
      if (quit_requested_) break;
      got = SDL_PollEvent(&event) != 0;
    }
    if (quit_requested_) break;
    if (run_pending || pending_count() != 0) {
      // Runs after the drain and before painting, so the frame can show what these functions
      // changed.
      ExecutePendingFunctionsFromUIThread(false);
      // Deferred work queued during this iteration runs on the next one.
      if (pending_count() != 0) NotifyUILoopOfPendingFunctions();
    }
    if (quit_requested_) break;
    const auto now = PaintSchedule::Clock::now();
    if (schedule.due(now)) {
      Window::PaintAll();
      // Uses the time taken before PaintAll, so the length of the paint does not push back the
      // next deadline.
      schedule.painted(now);
    }
  }
  return 0;
}

void SDLWindowedAppContext::NotifyUILoopOfPendingFunctions() {
  std::lock_guard<std::mutex> lock(notify_mutex_);
  if (wake_event_type_ == 0) return;
  SDL_Event event{};
  event.type = wake_event_type_;
  SDL_PushEvent(&event);
#if defined(__linux__)
  if (sleeps_itself_) {
    // The counter goes up after the event is queued. A loop that sees the new count with acquire
    // will therefore find the event when it polls.
    notices_.fetch_add(1, std::memory_order_release);
    kernel::futex_wake_all(notices_);
  }
#endif
}

void SDLWindowedAppContext::PlatformQuitFromUIThread() {
  quit_requested_ = true;
  NotifyUILoopOfPendingFunctions();
}

}  // namespace kiln::ui

#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "kiln/ui/windowed_app_context.h"

namespace kiln::ui {

// The message loop over SDL2's event queue. Construct it on the thread that
// becomes the UI thread.
class SDLWindowedAppContext final : public WindowedAppContext {
 public:
  SDLWindowedAppContext() = default;
  ~SDLWindowedAppContext() override;

  // Test knob: makes Initialize report failure.
  void set_fail_initialize(bool fail) { fail_initialize_ = fail; }

  // Starts SDL's event and video subsystems; without a display the dummy
  // video driver is used so headless runs still get a loop.
  bool Initialize() override;
  int RunMainMessageLoop() override;

  bool initialized() const { return initialized_; }
  // The video driver in use ("x11", "wayland", "dummy", ...).
  const char* video_driver() const;

 protected:
  void NotifyUILoopOfPendingFunctions() override;
  void PlatformQuitFromUIThread() override;

 private:
  // Sleeps until the deadline or a notification past `seen`.
  void sleep_for_events(uint32_t seen, int wait_ms);

  bool fail_initialize_ = false;
  bool initialized_ = false;
  bool quit_requested_ = false;
  std::mutex notify_mutex_;
  uint32_t wake_event_type_ = 0;  // 0 until Initialize, and again after shutdown
  // A driver with no events of its own to wait on (dummy, offscreen): SDL's
  // timed wait would look for events every millisecond, so the loop sleeps
  // on its own word until the paint or a notification instead.
  bool sleeps_itself_ = false;
  std::atomic<uint32_t> notices_{0};
};

}  // namespace kiln::ui

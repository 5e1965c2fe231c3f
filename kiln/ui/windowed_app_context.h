#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kiln::ui {

// The UI thread's message loop and the queue other threads use to reach it.
// The thread that constructs the context is the UI thread.
class WindowedAppContext {
 public:
  using Function = std::function<void()>;

  virtual ~WindowedAppContext();

  WindowedAppContext(const WindowedAppContext&) = delete;
  WindowedAppContext& operator=(const WindowedAppContext&) = delete;

  // Platform set-up; false means the loop cannot run.
  virtual bool Initialize() = 0;
  // Runs until QuitFromUIThread; returns the process exit code.
  virtual int RunMainMessageLoop() = 0;

  // Thread-safe: queues fn for the UI thread and wakes the loop. Returns false
  // once the context has run its final drain and accepts no more work.
  bool CallInUIThread(Function fn);
  // Runs fn on a later loop iteration than the current one.
  bool CallInUIThreadDeferred(Function fn);

  // UI thread only: ends the message loop at its next iteration.
  void QuitFromUIThread();
  bool HasQuitFromUIThread() const;

  // UI thread only. Runs what was queued before the call (deferred work queued
  // during an earlier iteration included). With is_final the queues are
  // drained until empty and further posts are refused.
  void ExecutePendingFunctionsFromUIThread(bool is_final = false);

  bool IsInUIThread() const;
  std::thread::id ui_thread_id() const { return ui_thread_id_; }

  // Number of functions queued and not yet run (both queues).
  std::size_t pending_count() const;

 protected:
  WindowedAppContext();

  // Wakes the platform loop so it calls ExecutePendingFunctionsFromUIThread.
  // May be called from any thread, with the queue lock released.
  virtual void NotifyUILoopOfPendingFunctions() = 0;
  // Asks the platform loop to return; called on the UI thread.
  virtual void PlatformQuitFromUIThread() = 0;

 private:
  std::thread::id ui_thread_id_;
  mutable std::mutex pending_mutex_;
  std::deque<Function> pending_;
  std::deque<Function> deferred_;
  bool closed_ = false;
  bool has_quit_ = false;
};

// A loop without any window system: tests and headless runs. The loop sleeps
// on a condition variable until work arrives or a quit is requested.
class HeadlessWindowedAppContext final : public WindowedAppContext {
 public:
  HeadlessWindowedAppContext() = default;
  ~HeadlessWindowedAppContext() override = default;

  // Test knob: makes Initialize report failure.
  void set_fail_initialize(bool fail) { fail_initialize_ = fail; }
  // Exit code RunMainMessageLoop returns after a quit.
  void set_loop_result(int result) { loop_result_ = result; }

  bool Initialize() override;
  int RunMainMessageLoop() override;

  bool initialized() const { return initialized_; }

 protected:
  void NotifyUILoopOfPendingFunctions() override;
  void PlatformQuitFromUIThread() override;

 private:
  std::mutex wake_mutex_;
  std::condition_variable wake_cv_;
  bool wake_ = false;
  bool quit_ = false;
  bool fail_initialize_ = false;
  bool initialized_ = false;
  int loop_result_ = 0;
};

}  // namespace kiln::ui

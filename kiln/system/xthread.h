// A guest thread: a host thread created suspended, signalled when it ends.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "kiln/system/xobject.h"

namespace kiln::system {

class KernelState;

// Thrown on a guest thread to end it (KeBugCheck); caught by the thread's
// own start routine, never by the title.
struct GuestThreadExit {
  uint32_t code;
};

class XThread : public XObject {
 public:
  using Body = std::function<uint32_t()>;

  // The new thread holds one reference for the creator.
  static XThread* Create(KernelState* kernel_state, std::string name, Body body);

  // Starts the thread on the first call; later calls do nothing.
  kernel::X_STATUS Resume(uint32_t* suspend_count = nullptr);

  const std::string& name() const { return name_; }
  KernelState* kernel_state() const { return kernel_state_; }
  bool has_ended() const { return is_signalled(); }
  // Valid once has_ended.
  uint32_t exit_code() const { return exit_code_.load(); }

  // The XThread the caller runs on, or null on other threads.
  static XThread* GetCurrentThread();
  // Ends the calling guest thread; returns false (doing nothing) when the
  // caller is no guest thread.
  static bool ExitCurrentThread(uint32_t code);
  // Test knob: the next Resume that would start a thread fails as it does
  // where no host thread can be made.
  static void FailNextStartForTesting();

 protected:
  ~XThread() override;

 private:
  XThread(KernelState* kernel_state, std::string name, Body body);
  void Run();

  KernelState* kernel_state_;
  std::string name_;
  Body body_;
  std::thread thread_;
  std::mutex start_mutex_;
  bool started_ = false;
  std::atomic<uint32_t> exit_code_{0};
};

}  // namespace kiln::system

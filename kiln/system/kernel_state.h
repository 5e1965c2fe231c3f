#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "kiln/system/achievement_manager.h"

namespace kiln {
class Memory;
class Runtime;
}  // namespace kiln

namespace kiln::system {

class KernelState {
 public:
  explicit KernelState(Runtime* runtime);
  ~KernelState();
  KernelState(const KernelState&) = delete;
  KernelState& operator=(const KernelState&) = delete;

  Runtime* runtime() const { return runtime_; }
  Memory* memory() const;

  // 0 means the title has none.
  uint32_t title_id() const { return title_id_.load(); }
  void set_title_id(uint32_t id) { title_id_.store(id); }

  // Marks the title as ending and returns at once; guest threads see it
  // through is_terminating.
  void TerminateTitle();
  bool is_terminating() const { return terminating_.load(); }

  AchievementManager* achievement_manager() { return &achievement_manager_; }

  bool kernel_initialized() const { return kernel_initialized_.load(); }
  void set_kernel_initialized(bool v) { kernel_initialized_.store(v); }

  // Guest threads still running.
  uint32_t running_thread_count() const;
  // Waits until no guest thread runs (teardown).
  void WaitForThreads();
  void OnThreadStarted();
  void OnThreadEnded();

 private:
  Runtime* runtime_;
  std::atomic<uint32_t> title_id_{0};
  std::atomic<bool> terminating_{false};
  std::atomic<bool> kernel_initialized_{false};
  AchievementManager achievement_manager_;
  mutable std::mutex threads_mutex_;
  std::condition_variable threads_cv_;
  uint32_t running_threads_ = 0;
};

}  // namespace kiln::system

// The one process-wide region that serialises the guest's atomic sequences
// and its stretches with interrupts disabled.
#pragma once

#include <cstdint>
#include <mutex>

namespace kiln::thread {

struct global_critical_region {
  static std::recursive_mutex& mutex();

  // Locks the mutex and counts the entry.
  static void Enter();
  // Uncounts and unlocks; does nothing on a thread that has not entered.
  static void Leave();
  // Entries of all threads not yet left.
  static uint32_t region_count();
  // Entries of the calling thread not yet left.
  static uint32_t thread_depth();
};

}  // namespace kiln::thread

// Polls a condition with 1 ms naps, giving up after `limit_ms` naps; for
// tests that wait for another thread to reach a state.
#pragma once

#include <chrono>
#include <thread>

template <class Pred>
bool wait_until(Pred pred, int limit_ms = 20000) {
  for (int i = 0; i < limit_ms; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

// The front end's registered screens, asked in key order whether one of
// them blocks play and input.
#pragma once

#include <cstdint>

namespace vantor {

struct ActionQueue;

class BlockingScreen {
 public:
  virtual ~BlockingScreen() = default;
  virtual bool blocking() = 0;
};

// A later registration under the same key replaces the earlier one; null removes it.
void blocking_screen_register(uint32_t key, BlockingScreen* screen);
void blocking_screens_clear();
// 1 at the first registered screen, in key order, that blocks; else 0.
uint8_t blocking_screen_any(ActionQueue* queue);

}  // namespace vantor

/*
 * Maps keys to screen pointers it does not own. A null registration erases its key, so no null is
 * stored and the query can call each entry without a test.
 */
#include "core/blocking_screens.h"

#include <map>

namespace vantor {

namespace {
std::map<uint32_t, BlockingScreen*>& screens() {
  static std::map<uint32_t, BlockingScreen*> map;
  return map;
}
}  // namespace

void blocking_screen_register(uint32_t key, BlockingScreen* screen) {
  if (screen) {
    screens()[key] = screen;
  } else {
    screens().erase(key);
  }
}

void blocking_screens_clear() { screens().clear(); }

uint8_t blocking_screen_any(ActionQueue*) {
  for (auto& [key, screen] : screens()) {
    if (screen->blocking()) return 1;
  }
  return 0;
}

}  // namespace vantor

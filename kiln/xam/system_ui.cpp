/*
 * Shows the damaged-disc message, then parks the calling thread on a condition variable and counts
 * it as held. Other threads read the counts or flip the release flag, and all of them reach the
 * shared state under one mutex.
 */
#include "kiln/xam/system_ui.h"

#include <condition_variable>
#include <mutex>

#include "kiln/logging/logging.h"
#include "kiln/ui/message_box.h"
#include "kiln/xam/constants.h"

namespace kiln::xam {
namespace {

struct DirtyDiscScreens {
  std::mutex lock;
  std::condition_variable changed;
  uint32_t shown = 0;
  uint32_t holding = 0;  // callers waiting in the screen now
  bool returns = false;
};

DirtyDiscScreens& screens() {
  static auto* s = new DirtyDiscScreens();  // threads may still hold it at exit
  return *s;
}

}  // namespace

uint32_t XamShowDirtyDiscErrorUI(uint32_t user_index) {
  static const LogCategoryId category = RegisterLogCategory("xam");
  if (auto* log = GetLoggerRaw(category)) log->error("Damaged-disc screen for user {}", user_index);
  ShowSimpleMessageBox(SimpleMessageBoxType::kError, kDirtyDiscMessage);
  // The lock is taken only after the message box call returns, so the queries and the release
  // switch do not wait on an open box. A screen still inside that call is not yet counted as shown
  // or holding.
  DirtyDiscScreens& s = screens();
  std::unique_lock<std::mutex> hold(s.lock);
  ++s.shown;
  ++s.holding;
  // The console's screen never comes back to the title.
  s.changed.wait(hold, [&s] { return s.returns; });
  --s.holding;
  return 0;
}

bool dirty_disc_screen_holds_title() {
  DirtyDiscScreens& s = screens();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.holding > 0;
}

void dirty_disc_screen_set_returns_for_test(bool returns) {
  DirtyDiscScreens& s = screens();
  std::lock_guard<std::mutex> guard(s.lock);
  s.returns = returns;
  s.changed.notify_all();
}

uint32_t dirty_disc_screens_shown() {
  DirtyDiscScreens& s = screens();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.shown;
}

}  // namespace kiln::xam

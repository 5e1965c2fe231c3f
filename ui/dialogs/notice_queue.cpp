#include "ui/dialogs/notice_queue.h"

namespace vantor {

namespace {
bool g_queue_ready = false;
}  // namespace

void ui_notice_queue_init() { g_queue_ready = true; }

// The queued notices arrive with the notice elements; nothing waits yet.
void ui_notice_queue_step(float) {
  if (!g_queue_ready) return;
}

}  // namespace vantor

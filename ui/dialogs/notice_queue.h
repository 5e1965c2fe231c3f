// The notice queue: notices wait in the order they were posted; once per UI
// frame the step starts the oldest one when no notice is showing, on its
// own stage with a slide-in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

class UiNotice;

// Made at UI start-up; posting or stepping before it exists is harmless.
void ui_notice_queue_init();
// Slide out on leaving, then the push.
void ui_notice_queue_post(UiNotice* notice);
// At the back of the queue; 1.
int32_t ui_notice_queue_push(UiNotice* notice);
void ui_notice_queue_step();
// Out of the queue (the first node holding it); the current notice is
// forgotten when it is this one.
void ui_notice_queue_remove(UiNotice* notice);
// The notice showing now, null when none.
UiNotice* ui_notice_current();
size_t ui_notice_queue_size();
// True while the notice is queued or showing: what a caller that kept its
// pointer may still use.
bool ui_notice_queue_holds(const UiNotice* notice);
// The toolkit's teardown, before the stages end: every live notice gives
// its stage back, the waiting ones are released and the queue goes.
void ui_notice_queue_shutdown();
// Every notice made and not yet destroyed, so the teardown reaches them all.
void ui_notice_live_add(UiNotice* notice);
void ui_notice_live_remove(UiNotice* notice);

}  // namespace vantor

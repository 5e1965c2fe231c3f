// The queue the save and load notices wait in before they slide in.
#pragma once

namespace vantor {

// Made with the persistent element; stepping before it exists is harmless.
void ui_notice_queue_init();
void ui_notice_queue_step(float dt);

}  // namespace vantor

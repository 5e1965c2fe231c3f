// The damaged-disc stop: when data the title cannot run without is
// unreadable, the system's damaged-disc screen takes over on a thread of its
// own while the calling thread keeps the display alive.
#pragma once

#include <cstdint>

namespace vantor {

// Starts the screen's thread, then clears and presents frames for ever.
[[noreturn]] void damaged_disc_handler();
// What the core data start-up and the texture-file load call when a read
// fails; the text has no effect.
[[noreturn]] void disc_error_report(const char* text);
// Body of the screen's thread: hardware thread 5, then the system screen for
// user 0, which does not come back.
uint32_t disc_error_thread(void* parameter);

}  // namespace vantor

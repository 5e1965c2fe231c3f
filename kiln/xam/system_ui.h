// System screens the title hands control to.
#pragma once

#include <cstdint>

namespace kiln::xam {

// The damaged-disc error screen for a user slot: shows the system's message
// through the host's message box (recorded, and only logged where no box can
// be shown) and never gives the calling thread back to the title. The title
// ends when its window is closed.
uint32_t XamShowDirtyDiscErrorUI(uint32_t user_index);

// Tests: while set, the screen returns 0 once its message is shown instead of
// holding the thread; setting it also releases threads already held.
void dirty_disc_screen_set_returns_for_test(bool returns);
// Tests: how many screens have shown their message since the process started.
uint32_t dirty_disc_screens_shown();
// True while a damaged-disc screen holds a title thread: that title never
// comes back to end by itself.
bool dirty_disc_screen_holds_title();

}  // namespace kiln::xam

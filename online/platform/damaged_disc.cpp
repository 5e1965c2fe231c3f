/*
 * Puts the system's damaged-disc screen on a thread of its own, because that call does not come
 * back, while the caller loops over clear and present and so never returns.
 */
#include "online/platform/damaged_disc.h"

#include "kiln/gfx/gfx.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/system_ui.h"
#include "online/constants.h"
#include "platform/threads/thread.h"

namespace vantor {

namespace kk = kiln::kernel;
namespace gfx = kiln::gfx;

uint32_t disc_error_thread(void*) {
  thread_set_priority_affinity(online_constants::kDamagedDiscThreadCode);
  return kiln::xam::XamShowDirtyDiscErrorUI(online_constants::kDamagedDiscUser);
}

void damaged_disc_handler() {
  kk::X_HANDLE handle = 0;
  // Not checked: without the thread the frames still go on, black.
  kk::ExCreateThread(&handle, 0, nullptr, &disc_error_thread, nullptr, 0);
  // Closing the handle only drops this reference, the thread runs on; 0 means none was created.
  if (handle != 0) kk::NtClose(handle);
  for (;;) {
    gfx::d3d_device_clear(0, nullptr, online_constants::kDamagedDiscClearFlags, 0, 0.0f, 0);
    gfx::d3d_present();
  }
}

void disc_error_report(const char*) { damaged_disc_handler(); }

}  // namespace vantor

/*
 * Logs a nonzero code as an error and ends the calling guest thread; when there is none to end, it
 * logs a warning and returns.
 */
#include "kiln/kernel/kernel_bugcheck.h"

#include "kiln/logging/logging.h"
#include "kiln/system/xthread.h"

namespace kiln::kernel {

void KeBugCheck(uint32_t code) {
  static const LogCategoryId kernel = RegisterLogCategory("kernel");
  if (code != 0) {
    if (auto* log = GetLoggerRaw(kernel)) log->error("KeBugCheck(0x{:08X})", code);
  }
  if (!system::XThread::ExitCurrentThread(code)) {
    if (auto* log = GetLoggerRaw(kernel))
      log->warn("KeBugCheck(0x{:08X}) outside a guest thread ignored", code);
  }
}

}  // namespace kiln::kernel

/*
 * Logs an unresolved branch under the caller's source position and ends the process.
 */
#include <cstdlib>

#include "generated/default/vantor_pch.h"
#include "kiln/logging/logging.h"

void ppc_unresolved_branch(const char* literal, const char* function, const char* file,
                           int line) {
  static const kiln::LogCategoryId core = kiln::RegisterLogCategory("core");
  if (auto* log = kiln::GetLoggerRaw(core)) {
    log->log(spdlog::source_loc{file, line, function}, spdlog::level::critical, "{}", literal);
  }
  // abort skips the normal exit work, so pending log text has to be written out first.
  kiln::GetLogger()->flush();
  std::abort();
}

// Host logging: a category registered once by name, its logger fetched per
// message, nothing formatted unless the logger's level admits it. The source
// location names the enclosing function.
#pragma once

#include <spdlog/spdlog.h>

#include "kiln/logging/logging.h"

#define VANTOR_HOST_LOG(CATEGORY, LEVEL, ...)                                              \
  do {                                                                                      \
    static const kiln::LogCategoryId vantor_log_category_ = kiln::RegisterLogCategory(CATEGORY); \
    if (auto* vantor_logger_ = kiln::GetLoggerRaw(vantor_log_category_);                    \
        vantor_logger_ && vantor_logger_->should_log(LEVEL)) {                              \
      vantor_logger_->log(spdlog::source_loc{__FILE__, __LINE__, static_cast<const char*>(__func__)}, \
                          LEVEL, __VA_ARGS__);                                              \
    }                                                                                       \
  } while (0)

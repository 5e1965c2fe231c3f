/*
 * Formats a failed check's message into a fixed stack buffer and passes it to the current handler,
 * whose result goes back to the caller. The handler sits in an atomic, so it can be swapped while
 * other threads report. assert_set_handler turns null into the default, so the stored pointer is
 * called without a test.
 */
#include "platform/system/assert_report.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/system/layer_constants.h"

namespace vantor {

namespace {
std::atomic<AssertHandler> g_assert_handler{&assert_default_handler};
}

int32_t assert_report(const char* expression, const char* file, int32_t line, const char* format, ...) {
  char message[kAssertMessageSize];
  message[0] = '\0';
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    message[sizeof message - 1] = '\0';
  }
  if (expression == nullptr) expression = "";
  // The message lives in this call's frame, so a handler that wants it later has to copy it.
  return g_assert_handler.load()(expression, message, file, line);
}

int32_t assert_default_handler(const char* expression, const char* message, const char* file, int32_t line) {
  const bool has_expression = expression != nullptr && expression[0] != '\0';
  const bool has_message = message != nullptr && message[0] != '\0';
  std::printf(kAssertReportFormat, file ? file : "", int(line), has_expression ? kAssertExpressionSeparator : "",
              has_expression ? expression : "", has_message ? kAssertMessageSeparator : "",
              has_message ? message : "");
  return 1;
}

AssertHandler assert_get_handler() { return g_assert_handler.load(); }

void assert_set_handler(AssertHandler handler) {
  g_assert_handler.store(handler != nullptr ? handler : &assert_default_handler);
}

}  // namespace vantor

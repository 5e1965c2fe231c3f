// Failed checks of the libraries go through one replaceable handler.
#pragma once

#include <cstdint>

namespace vantor {

using AssertHandler = int32_t (*)(const char* expression, const char* message, const char* file, int32_t line);

// Formats the message (cut to the report buffer, always terminated) and hands
// it to the current handler; returns the handler's result.
int32_t assert_report(const char* expression, const char* file, int32_t line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Prints file, line, expression and message to the console; returns 1.
int32_t assert_default_handler(const char* expression, const char* message, const char* file, int32_t line);
AssertHandler assert_get_handler();
// A null handler puts the default back.
void assert_set_handler(AssertHandler handler);

}  // namespace vantor

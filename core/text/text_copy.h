// Bounded copies into the fixed 128-byte text buffers of the front end.
#pragma once

#include <cstddef>

namespace vantor {

inline constexpr size_t kText128 = 128;

// Copies the text cut to 127 bytes and always terminated; a null or empty
// text gives an empty one.
void str_copy_trunc128(char* out, const char* text);

// Formats a text that may come from the language files with one string
// argument: the first %s takes the argument (null: empty), %% is a percent
// sign, any other conversion is copied as text. Cut to size and always
// terminated; answers out.
char* format_one_string(char* out, size_t size, const char* format, const char* argument);
// The same with two string arguments: the first %s takes the first, the
// second %s the second.
char* format_two_strings(char* out, size_t size, const char* format, const char* first, const char* second);

}  // namespace vantor

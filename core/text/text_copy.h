// Bounded copies into the fixed 128-byte text buffers of the front end.
#pragma once

#include <cstddef>

namespace vantor {

inline constexpr size_t kText128 = 128;

// Copies the text cut to 127 bytes and always terminated; a null or empty
// text gives an empty one.
void str_copy_trunc128(char* out, const char* text);

}  // namespace vantor

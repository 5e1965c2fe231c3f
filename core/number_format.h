// Numbers as the HUD shows them: digits in groups of three.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// Writes value into out (always terminated; cut to size) with a separator
// between groups of three digits; answers out.
char* format_number_grouped(char* out, size_t size, int64_t value);

}  // namespace vantor

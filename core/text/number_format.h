// Numbers as the HUD shows them: digits in groups of three.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// Writes value into out (always terminated; cut to size) with a separator
// between groups of three digits; answers out.
char* format_number_grouped(char* out, size_t size, int64_t value);

// The front end's form: digit groups with the text language's separator,
// values of 10 to 12 digits in thousands (k), longer ones in millions (M).
// The text lives in a ring of eight buffers: copy it before eight more calls.
const char* format_number_grouped(uint64_t value);
// Writes the suffix (or a terminating zero) to suffix_out[0]; answers the value to print.
uint64_t number_scale_suffix(char* suffix_out, uint64_t value);
// The group separator of a text language.
char number_group_separator(int32_t language);

}  // namespace vantor

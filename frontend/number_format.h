// Number texts of the front end.
#pragma once

#include <cstdint>

namespace vantor {

// The value in decimal with a separator between groups of three digits, in
// the next of eight rotating buffers (a text stays valid for seven more
// calls).
const char* format_number_grouped(int64_t value);

}  // namespace vantor

// The status text a front-end page carries as its name: the item in play,
// by its name and number, or message 4 when there is none.
#pragma once

#include <cstddef>

namespace vantor {

// Writes at most size - 1 characters and the terminator; answers buffer.
char* format_status_text(char* buffer, size_t size);

}  // namespace vantor

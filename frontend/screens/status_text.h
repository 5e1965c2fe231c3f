// The status text a front-end page carries as its name: message 4 in
// single-record play, else the item in play by its name and number, or
// nothing when no item is selected.
#pragma once

#include <cstddef>

namespace vantor {

// Writes at most size - 1 characters and the terminator; answers buffer.
char* format_status_text(char* buffer, size_t size);

}  // namespace vantor

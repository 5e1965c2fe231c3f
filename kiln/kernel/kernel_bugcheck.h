#pragma once

#include <cstdint>

namespace kiln::kernel {

// The title's exit path: ends the calling guest thread (its waiters wake),
// never the process. On a thread that is no guest thread it only logs.
void KeBugCheck(uint32_t code);

}  // namespace kiln::kernel

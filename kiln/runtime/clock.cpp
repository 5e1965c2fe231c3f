#include "kiln/runtime/clock.h"

#include "kiln/kernel/kernel_clock.h"

namespace kiln::chrono {

static_assert(Clock::kGuestTickFrequency == kernel::kGuestTickFrequency);

// The guest time base and the kernel's performance counter are one source.
uint64_t Clock::QueryGuestTickCount() { return kernel::QueryGuestTickCount(); }

}  // namespace kiln::chrono

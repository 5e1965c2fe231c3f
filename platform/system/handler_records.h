// The platform layer's own handler records in the drawing hub's table.
#pragma once

#include <cstdint>

namespace vantor {

// Runs once. pending: the platform layer has no records of its own yet, so
// nothing is registered; the result is not used by the callers.
uint32_t platform_handler_records_setup();

}  // namespace vantor

// Values of the script-driven view objects.
#pragma once

#include <cstdint>

namespace vantor::view_constants {

// The definitions' default name.
constexpr const char kDefaultName[] = "";
// The sound of a view object that is shown.
constexpr int32_t kShowSound = 187;
// Ids: the counter's value at load; the first object gets one more.
constexpr uint32_t kIdCounterStart = 0;

}  // namespace vantor::view_constants

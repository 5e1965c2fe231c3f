// Read-only values of the front end: the action table's size and the
// message ids of its action titles.
#pragma once

#include <cstdint>

namespace vantor::frontend_constants {

// Actions 0 to 66, each titled by its own message id from the first one on.
inline constexpr int32_t kActionCount = 67;
inline constexpr int32_t kActionTitleFirstMessage = 100;

}  // namespace vantor::frontend_constants

// The signed-in player's pending requests: the platform's answer for the
// user replaces the request layer's entries whole.
#pragma once

#include <cstdint>

namespace vantor {

// Without a profile for the user the entries empty.
void request_entries_refresh(int32_t user);

}  // namespace vantor

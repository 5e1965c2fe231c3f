#pragma once

#include <string_view>

namespace kiln::string {

// Equal under Unicode case folding. Texts that are not valid UTF-8 compare
// byte for byte.
bool utf8_equal_case(std::string_view a, std::string_view b);

}  // namespace kiln::string

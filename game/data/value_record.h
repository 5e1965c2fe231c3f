// The value formatter: a small typed value {kind, value, index} as the text
// a dialog shows (at most 255 characters).
#pragma once

#include <string>

#include "data/requests/request_services.h"

namespace vantor {

void value_record_format(const ValueRecord& value, std::string* out);

}  // namespace vantor

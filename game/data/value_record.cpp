/*
 * Formats a small typed value by its kind: kind 0 gives a fixed text, and a kind above 4 leaves
 * the output empty.
 */
#include "game/data/value_record.h"

#include <cstdio>

#include "game/flow/constants.h"

namespace vantor {

using namespace flow_constants;

void value_record_format(const ValueRecord& value, std::string* out) {
  out->clear();
  if (value.kind == 0) {
    *out = kValueKind0Text;
    return;
  }
  if (value.kind > 4) return;
  char text[kValueTextMax + 1] = {};
  std::snprintf(text, sizeof text, kValueKindFormats[value.kind], value.value, value.index);
  *out = text;
}

}  // namespace vantor

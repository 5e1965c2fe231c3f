// The two pass-name records: each names a pair of the render-pass driver's
// handler records (its name A and name B, composed at start-up) with the
// pass and order key of each. The drawing hub's set-up registers them.
#pragma once

#include <cstdint>

#include "render/passes/constants.h"

namespace vantor {

struct DrawingHub;

struct PassNameRecord {
  const char* name = nullptr;
  // Name A's pass and order key, then name B's.
  int32_t words[4] = {};
  uint8_t flag = 0;
  const char* second_text = nullptr;
  char name_a[pass_constants::kRecordNameSize] = {};
  char name_b[pass_constants::kRecordNameSize] = {};
};

extern PassNameRecord pass_name_records[2];

// The start-up row: the second record's fields, then both records' names.
void pass_name_records_init();
// Registers name A and name B of both records with the hub (none without a
// hub). Once per hub: a hub that has them is left alone. The word is not
// used by the callers.
uint32_t pass_records_register();

}  // namespace vantor

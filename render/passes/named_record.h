// Named handler records and their registry over the drawing hub's eleven
// pass lists. Code that wants something drawn fills a record on its own
// stack and registers a heap copy; names (compared ignoring ASCII case)
// identify records, so a second record of the same name is refused.
#pragma once

#include <cstdint>

#include "render/passes/pass_driver.h"

namespace vantor {

struct NamedRecord {
  char name[256] = {};
  uint8_t enabled = 1;
  uint8_t set_mask = 255;  // bit 0: runs while play is active, bit 1: while it is not
  NamedRecordHandler handler = nullptr;
  uint32_t handler_arg = 0;
  DrawingHub* owner = nullptr;
  int32_t order_key = 0;
  int32_t previous_pass = 12;  // 12: never assigned
  int32_t pass = 12;
  uint8_t order_writable = 1;
};

// The default name when name is null; a longer name is cut at 255 characters.
void named_record_init(NamedRecord* record, const char* name);
void named_record_noop(NamedRecord* record);
void named_record_store_value(NamedRecord* record, int32_t key);
void named_record_set_mode(NamedRecord* record, int32_t pass);
// The registered copy, or null for the reserved name, a name already
// registered, or a pass outside 0-10.
NamedRecord* named_record_create(DrawingHub* owner, NamedRecord record);
void named_record_move(DrawingHub* owner, const NamedRecord* record, int32_t from, int32_t to);
NamedRecord* named_record_find_in_pass(DrawingHub* owner, const char* name, int32_t pass, int32_t* index);
NamedRecord* named_record_find(DrawingHub* owner, const char* name, int32_t* index);
void named_record_remove(DrawingHub* owner, const char* name, int32_t pass);
void named_record_remove_everywhere(DrawingHub* owner, const char* name);
void named_record_set_owner_if_unset(NamedRecord* record, DrawingHub* owner);
void named_record_clear_owner(NamedRecord* record);
void pass_list_set_enabled(DrawingHub* owner, uint8_t enabled, int32_t pass);
void pass_lists_set_enabled(DrawingHub* owner, uint8_t enabled);
void pass_list_clear(DrawingHub* owner, int32_t pass);
void pass_lists_clear(DrawingHub* owner);

// The runtime's ASCII comparison ignoring case: 'A'-'Z' fold to lower case.
int32_t name_compare_nocase(const char* a, const char* b);

}  // namespace vantor

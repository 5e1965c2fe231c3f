// The hint notice: when play starts, a notice page with a hint picked from
// the hint table of the title's data, replacing any notice on screen. The
// table holds two lists; the caller's selector decides how likely the
// second one is.
#pragma once

#include <cstdint>

#include "core/bases/data_handle.h"
#include "data/formats/data_arena.h"

namespace vantor {

class UiNoticePage;
struct TypeDescriptor;

struct HintEntry {
  const char* text_key;   // in the keyed texts
  const char* icon_name;  // hint_no_icon_name: no icon
};

// As loaded: the two lists with their counts.
struct HintTable {
  DataArray first;
  DataArray second;
};

// The header as the pick reads it: the lists and their counts (0 or
// negative: empty).
struct HintHeader {
  const HintEntry* first_list;
  int32_t first_count;
  const HintEntry* second_list;
  int32_t second_count;
};

extern DataHandle hint_table_handle;
extern uint8_t hint_types_registered;

TypeDescriptor* hint_table_descriptor();
TypeDescriptor* hint_entry_descriptor();
// Once: the two hint types into the program's type table.
void hint_types_register();
// The loader's callback for the hint data: binds the handle to a table that
// loads and forgets it when the table goes.
void hint_table_bind(uint32_t code, DataBlock* block, void* record, void* context);

// The header of the table behind the handle; empty lists while it does not
// resolve.
void hint_table_header_get(HintHeader* out);
void hint_first_entry_get(HintEntry* out, int32_t index);
void hint_second_entry_get(HintEntry* out, int32_t index);
void hint_table_first_entry(HintEntry* out, const HintTable* table, int32_t index);
void hint_table_second_entry(HintEntry* out, const HintTable* table, int32_t index);

// The hint the selector picks from the header with the runtime's generator
// (two draws), or null for empty lists. A negative list size counts as 0.
const HintEntry* hint_pick(const HintHeader* header, int32_t selector);
// Picks and puts the hint's text, and its icon when it names one, on the page.
void ui_notice_page_pick_hint(UiNoticePage* page, int32_t selector);
// Every open notice asked to close and hidden, then a new hint notice.
UiNoticePage* hint_page_create(int32_t selector, uint8_t show_now, float seconds);

}  // namespace vantor

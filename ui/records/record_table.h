// The record table: the one model behind the online record lists of the
// front end. It keeps three views (a list read page by page, a query and
// the player's friends), each a column of catalogue records with the
// parameters of the request that filled it. Screens select a view by
// issuing its request and read the current view; the per-step update takes
// a finished result from the record catalogue. Requests are throttled by
// age, and page requests of the paged view fetch a wider window that later
// pages are served from. The screens' selection of the records view is kept
// here too.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bases/catalogue_record.h"

namespace vantor {

// One view: the result block the catalogue fills (its two words, the
// records, a word and its byte), then the request it answers.
struct UiTableColumn {
  int32_t header_a = 0;
  int32_t header_b = -1;  // the index word
  std::vector<CatalogueRecord> items;
  uint32_t reserved = 0;
  uint8_t header_c = 0;  // the flag byte
  int32_t list_id = -1;
  int32_t count = 0;
  int32_t first = 0;
  int32_t param = 0;
  float request_time = 0.0f;
};

struct UiRecordTable {
  int32_t current_view = 2;
  uint8_t pending = 0;
  UiTableColumn views[3];  // 0 the paged list, 1 the query, 2 the friends
  float clock = 0.0f;
  float last_call_time = 0.0f;
  // The records view's selection (value, table, position), written by the
  // item screens and passed to the requests.
  int32_t request_key = 0;
  int32_t request_arg_a = -1;
  int32_t request_arg_b = 0;
  CatalogueResultList window;  // the records of the last page request
  uint64_t flagged_value = 0;
  int32_t window_count = 0;
  int32_t window_first = 0;
  uint8_t window_end = 0;
  uint8_t flagged_found = 0;
};

// The one table, initialised at its first use and released at exit.
UiRecordTable* get_static_table_columns();
void ui_table_columns_init(UiRecordTable* table);
// The view current_view selects.
UiTableColumn* ui_table_column_items(UiRecordTable* table);
bool ui_table_column_is_empty(UiRecordTable* table);
// View 0: entries [first, first + count) of the list, requested or served
// from the window.
void ui_record_table_request_range(UiRecordTable* table, int32_t list_id, int32_t first, int32_t count, int32_t a,
                                   int32_t b);
void ui_record_table_request_query(UiRecordTable* table, int32_t param, int32_t list_id, int32_t count, int32_t a,
                                   int32_t b);
void ui_record_table_request_friends(UiRecordTable* table, int32_t param, int32_t list_id, int32_t a, int32_t b);
// Once per UI step: the clock, then a finished result taken over.
void ui_record_table_update(UiRecordTable* table, float elapsed);
void ui_record_table_find_flagged(UiRecordTable* table);
inline uint8_t ui_record_table_flagged_found(const UiRecordTable* table) { return table->flagged_found; }
inline uint64_t ui_record_table_flagged_value(const UiRecordTable* table) { return table->flagged_value; }
// Views 2, 0 and 1 emptied and made old.
void ui_record_table_clear(UiRecordTable* table);
// The views of the list emptied and made old (the online services' call).
void ui_record_table_invalidate(UiRecordTable* table, int32_t list_id);
// View 0 becomes at most count records of the window from entry first; a
// start the window does not hold copies nothing.
void ui_table_fill_window(UiRecordTable* table, int32_t first, int32_t count);
// 1 when no request is pending and the last request call is older than the
// least age (the table's answer is in, or it waited long enough); else 0.
uint8_t ui_table_threshold_test(const UiRecordTable* table);

}  // namespace vantor

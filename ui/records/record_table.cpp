/*
 * Keeps record lists between a screen's requests and the catalogue's answers. A request call
 * selects its view, asks the catalogue only when the data at hand is too old or does not cover the
 * call, and sets pending; ui_record_table_update later takes the result into whichever view is
 * current then. The paged view goes through a wider window, from which ui_table_fill_window copies
 * the shown page. Ages are read from the table's own clock, which only the update moves, so the
 * update has to run for data to age and results to arrive.
 */
#include "ui/records/record_table.h"

#include "platform/system/exit_table.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

constinit FirstUseObject<UiRecordTable> g_table("ui_record_table");

// An age equal to the interval still counts as fresh.
bool fresh(const UiRecordTable* table, const UiTableColumn& view) {
  return table->clock - view.request_time <= uc::kRecordTableRefreshInterval;
}

// The records go; the vector keeps its storage.
void empty(UiTableColumn* view) { view->items.clear(); }

void copy_result(UiTableColumn* view, const CatalogueResultList& result) {
  view->header_a = int32_t(result.status);
  view->header_b = result.request_id;
  view->items = result.records;
  view->header_c = result.list_flag;
}

}  // namespace

UiRecordTable* get_static_table_columns() {
  // Asked before get(), which makes the table at the first call; asked afterwards, it could not
  // tell the first call from later ones.
  const bool made = g_table.built();
  UiRecordTable* table = &g_table.get();
  if (!made) ui_table_columns_init(table);
  return table;
}

void ui_table_columns_init(UiRecordTable* table) { *table = UiRecordTable{}; }

UiTableColumn* ui_table_column_items(UiRecordTable* table) {
  const int32_t v = table->current_view;
  // A selection outside 0 to 2 gives view 2, so the result is never null.
  return &table->views[v >= 0 && v <= 2 ? v : 2];
}

bool ui_table_column_is_empty(UiRecordTable* table) { return ui_table_column_items(table)->items.empty(); }

void ui_record_table_request_range(UiRecordTable* table, int32_t list_id, int32_t first, int32_t count, int32_t a,
                                   int32_t b) {
  table->current_view = 0;
  UiTableColumn& view = table->views[0];
  bool request = false, serve = false;
  // Same list and start, and no more entries than last time: only age can cause a new request.
  // While the view is fresh neither flag is set, and its request fields stay as they were.
  if (view.list_id == list_id && view.first == first && view.count >= count) {
    request = !fresh(table, view);
  } else if (!fresh(table, view) || view.list_id != list_id) {
    request = true;
  } else if (table->window_first > first) {
    request = true;
  } else if (table->window_first + table->window_count >= first + count || table->window_end != 0) {
    // The window reaches the page's end, or the list itself ended inside it. With window_first 1
    // and window_count 30, a page of 10 from entry 21 is served (31 >= 31); one from 22 is served
    // only if window_end is set.
    serve = true;
  } else {
    request = true;
  }
  if (request) {
    // Entries count from 1, so a lead that would reach before the list is cut to 1.
    table->window_first = first - uc::kRecordTableWindowLead > 1 ? first - uc::kRecordTableWindowLead : 1;
    ui_game_services().catalogue_request_range(list_id, table->window_first, count + uc::kRecordTableWindowExtra, a,
                                               b);
    table->pending = 1;
  } else if (serve) {
    ui_table_fill_window(table, first, count);
  }
  if (request || serve) {
    // Stored for a served page too, so its age counts from this call. The update reads first and
    // count back from here when a result arrives.
    view.list_id = list_id;
    view.count = count;
    view.first = first;
    view.request_time = table->clock;
  }
  table->last_call_time = table->clock;
}

void ui_record_table_request_query(UiRecordTable* table, int32_t param, int32_t list_id, int32_t count, int32_t a,
                                   int32_t b) {
  table->current_view = 1;
  UiTableColumn& view = table->views[1];
  // A count no larger than the stored one is covered by the view. The words a and b are passed on
  // but take no part in the comparison.
  if (!(view.list_id == list_id && view.count >= count && view.param == param && fresh(table, view))) {
    ui_game_services().catalogue_request_query(list_id, count, a, b);
    view.request_time = table->clock;
    view.list_id = list_id;
    view.count = count;
    view.param = param;
    table->pending = 1;
  }
  table->last_call_time = table->clock;
}

void ui_record_table_request_friends(UiRecordTable* table, int32_t param, int32_t list_id, int32_t a, int32_t b) {
  table->current_view = 2;
  UiTableColumn& view = table->views[2];
  if (!(view.list_id == list_id && view.param == param && fresh(table, view))) {
    ui_game_services().catalogue_request_friends(list_id, a, b);
    view.list_id = list_id;
    view.param = param;
    view.request_time = table->clock;
    table->pending = 1;
  }
  table->last_call_time = table->clock;
}

void ui_record_table_update(UiRecordTable* table, float elapsed) {
  table->clock += elapsed;
  UiGameServices& game = ui_game_services();
  // Without a pending request a ready result is left alone. A null result below keeps pending set,
  // so the next step tries again.
  if (!game.catalogue_result_ready() || table->pending == 0) return;
  const CatalogueResultList* result = game.catalogue_result();
  if (result == nullptr) return;
  table->pending = 0;
  ui_record_table_find_flagged(table);
  if (table->current_view == 0) {
    table->window = *result;
    table->window_count = int32_t(table->window.records.size());
    const UiTableColumn& view = table->views[0];
    ui_table_fill_window(table, view.first, view.count);
    // The request asked for count plus the extra; fewer records mean the list ended, and later
    // pages are then served even where they run past the window.
    table->window_end = table->window_count < view.count + uc::kRecordTableWindowExtra ? 1 : 0;
  } else {
    copy_result(ui_table_column_items(table), *result);
  }
}

void ui_record_table_find_flagged(UiRecordTable* table) {
  table->flagged_found = 0;
  table->flagged_value = 0;
  for (const CatalogueRecord& r : ui_table_column_items(table)->items) {
    if (r.is_own_entry == 0) continue;
    table->flagged_found = 1;
    table->flagged_value = r.value;
    return;
  }
}

void ui_record_table_clear(UiRecordTable* table) {
  for (int v : {2, 0, 1}) {
    empty(&table->views[v]);
    table->views[v].request_time = 0.0f;
  }
}

void ui_record_table_invalidate(UiRecordTable* table, int32_t list_id) {
  for (UiTableColumn& view : table->views) {
    if (view.list_id != list_id) continue;
    empty(&view);
    view.request_time = 0.0f;
  }
}

void ui_table_fill_window(UiRecordTable* table, int32_t first, int32_t count) {
  UiTableColumn& shown = table->views[0];
  const CatalogueResultList& source = table->window;
  shown.header_b = source.request_id;
  shown.header_c = source.list_flag;
  empty(&shown);
  // Only records the window holds are read: a start before it, or beyond
  // what arrived, copies nothing.
  const int64_t held = int64_t(source.records.size());
  // In 64 bits the differences cannot overflow. With window_first 5, first 12, count 10 and 15
  // records held, offset is 7, available is 8, and 8 records are copied.
  const int64_t offset = int64_t(first) - int64_t(table->window_first);
  const int64_t available = held - offset;
  int64_t n = count < available ? count : available;
  if (offset < 0 || n < 0) n = 0;
  for (int64_t i = 0; i < n; ++i) shown.items.push_back(source.records[size_t(offset + i)]);
}

// The age runs from the last request call, including calls that sent nothing to the catalogue.
uint8_t ui_table_threshold_test(const UiRecordTable* table) {
  return table->pending == 0 && table->clock - table->last_call_time > uc::kRecordTableStaleAge ? 1 : 0;
}

}  // namespace vantor

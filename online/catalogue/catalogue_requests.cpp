/*
 * Passes the record tables' row requests on to the leaderboard read queue and relays the id of an
 * outdated list to a single hook. A null catalogue queues nothing and reads as not ready.
 */
#include "online/catalogue/record_catalogue.h"
#include "online/leaderboards/leaderboard_tasks.h"

namespace vantor {

namespace {
CatalogueInvalidateHook g_invalidate_hook = nullptr;
}  // namespace

// A list id of the record tables is the board the rows are read from.
void catalogue_request_range(RecordCatalogue* catalogue, int32_t list, int32_t first, int32_t count, int32_t a,
                             int32_t b) {
  if (catalogue == nullptr) return;
  queue_range_read(uint32_t(list), first, count, catalogue, a, b);
}

void catalogue_request_query(RecordCatalogue* catalogue, int32_t, int32_t list, int32_t count, int32_t a,
                             int32_t b) {
  if (catalogue == nullptr) return;
  queue_nearby_read(uint32_t(list), count, catalogue, a, b);
}

uint8_t catalogue_result_ready(const RecordCatalogue* catalogue) {
  return catalogue != nullptr ? catalogue->results_ready : 0;
}

// One hook at a time: a later call replaces the earlier one, and null turns the notice off.
void catalogue_invalidate_hook_set(CatalogueInvalidateHook hook) { g_invalidate_hook = hook; }

void catalogue_list_invalidate(int32_t list_id) {
  if (g_invalidate_hook != nullptr) g_invalidate_hook(list_id);
}

}  // namespace vantor

#include "online/services/online_services.h"

namespace vantor {

namespace {
CatalogueInvalidateHook g_invalidate_hook = nullptr;
}  // namespace

// The requests reach no online service yet: nothing is queued, so no result
// becomes ready and the tables stay as they are.
void catalogue_request_range(RecordCatalogue*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void catalogue_request_query(RecordCatalogue*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void catalogue_request_friends(RecordCatalogue*, int32_t, int32_t, int32_t, int32_t) {}

uint8_t catalogue_result_ready(const RecordCatalogue* catalogue) {
  return catalogue != nullptr ? catalogue->result_ready : 0;
}

void catalogue_invalidate_hook_set(CatalogueInvalidateHook hook) { g_invalidate_hook = hook; }

void catalogue_list_invalidate(int32_t list_id) {
  if (g_invalidate_hook != nullptr) g_invalidate_hook(list_id);
}

}  // namespace vantor

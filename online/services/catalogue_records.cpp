/*
 * Finds, in one pass over records in no assumed order, the one of a table and item whose score is
 * the lowest strictly above a given score.
 */
#include "online/services/online_services.h"

namespace vantor {

bool catalogue_find_next_record(const RecordCatalogue* catalogue, int32_t table, int32_t item,
                                CatalogueRecord* out, int64_t score) {
  if (catalogue == nullptr) return false;
  const CatalogueRecord* best = nullptr;
  for (const CatalogueRecord& r : catalogue->records) {
    if (r.table != table || r.item != item || r.score <= score) continue;
    // Of equal scores the first one stays.
    if (best == nullptr || r.score < best->score) best = &r;
  }
  if (best == nullptr) return false;
  if (out != nullptr) *out = *best;
  return true;
}

}  // namespace vantor

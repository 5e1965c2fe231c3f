// Arbitrary text as a player's progress document for the import job: any
// shape of document is read without a crash, and whatever it stores stays
// within the ten tables and the 128-byte data block.
#include <cstddef>
#include <cstdint>

#include "online/catalogue/record_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size > 65536) return 0;
  JsonDocument document;
  json_document_new_empty(document);
  if (!json_document_parse(document, reinterpret_cast<const char*>(data), size)) return 0;
  CatalogueImportJob job(document, 5, size > 0 ? data[0] & 1 : 0);
  import_job_run(&job);
  RecordCatalogue* catalogue = get_record_catalogue();
  for (const auto& map : catalogue->entry_lists)
    for (const auto& [entry, list] : map)
      for (const CatalogueRecord& r : list.records)
        if (r.data_length > kCatalogueRecordDataSize) __builtin_trap();
  for (auto& map : catalogue->entry_lists) map.clear();
  catalogue->pending_raises.clear();
  return 0;
}

// Import jobs fill the catalogue's entry lists on the job-queue worker
// while the main thread reads them under the catalogue's lock; the local
// player's raise waits for the main thread's step.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "online/catalogue/record_catalogue.h"
#include "support/fake_record_services.h"
#include "support/worker_drain.h"

namespace vantor {
namespace {

std::string document(int32_t entry, uint64_t value) {
  return R"({"progress_entries":[{"table_id__":0,"entry_idx_":)" + std::to_string(entry) + R"(,"score_val":)" +
         std::to_string(value) + R"(},{"table_id__":1,"entry_idx_":0,"score_val":)" + std::to_string(value) + "}]}";
}

TEST(RecordCatalogueThreads, TheWorkerStoresWhileTheMainThreadReads) {
  test::FakeRecordServices services;
  PlayerRecordSet set;
  record_set_construct(set);
  player_record_set_install(&set);
  RecordCatalogue* catalogue = get_record_catalogue();
  constexpr int kJobs = 40;
  for (int i = 0; i < kJobs; ++i) {
    JsonDocument d;
    json_document_new_empty(d);
    const std::string text = document(i % 4, uint64_t(100 + i));
    ASSERT_TRUE(json_document_parse(d, text.c_str(), text.size()));
    // Every fifth document is the local player's.
    post_import_job(catalogue, d, uint64_t(1000 + i), uint8_t(i % 5 == 0));
  }
  size_t seen = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < limit) {
    {
      CatalogueEntriesLock hold(catalogue);
      const CatalogueResultList* list = find_entry_list(catalogue, 1, 0);
      seen = list ? list->records.size() : 0;
      if (list) {
        for (size_t k = 1; k < list->records.size(); ++k) {
          ASSERT_GE(list->records[k - 1].value, list->records[k].value);
        }
      }
    }
    (void)entry_local_value(catalogue, 0, 0);
    (void)catalogue_flag_get(catalogue);
    record_catalogue_step(catalogue);
    // Other players share one name, so table 1 ends with two records.
    if (seen == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Every job has run before the raises are applied and the lists read.
  ASSERT_TRUE(test::worker_jobs_drain());
  record_catalogue_step(catalogue);
  {
    CatalogueEntriesLock hold(catalogue);
    const CatalogueResultList* list = find_entry_list(catalogue, 1, 0);
    seen = list ? list->records.size() : 0;
  }
  EXPECT_EQ(seen, 2u);
  // The local documents' best reached the saved entry on this thread.
  EXPECT_EQ(progress_entry_get(set.records[0], 0, 3).u64(pent::score), 135u);
  EXPECT_EQ(progress_entry_get(set.records[0], 1, 0).u64(pent::score), 135u);
  player_record_set_install(nullptr);
  record_catalogue_reset(catalogue);
  for (auto& map : catalogue->entry_lists) map.clear();
}

}  // namespace
}  // namespace vantor

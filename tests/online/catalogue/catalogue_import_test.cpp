// The import job over progress documents given as text: what each document
// stores, the refused tables, and the data blocks it keeps or drops.
#include <gtest/gtest.h>

#include <string>

#include "online/catalogue/record_catalogue.h"
#include "support/fake_record_services.h"

namespace vantor {
namespace {

// Runs the job on the calling thread, so the lists can be read as soon as this returns. A text
// that does not parse ends only this helper: ASSERT_TRUE returns from the function it stands in,
// and the calling test goes on.
void run_document(const std::string& text, uint64_t owner, uint8_t local) {
  JsonDocument document;
  json_document_new_empty(document);
  ASSERT_TRUE(json_document_parse(document, text.c_str(), text.size())) << text;
  CatalogueImportJob job(document, owner, local);
  import_job_run(&job);
  EXPECT_EQ(job.state.load(), kTaskDone);
}

class CatalogueImport : public ::testing::Test {
 protected:
  // Emptied before as well as after: a test of another suite may leave the
  // program's catalogue holding entries.
  void SetUp() override {
    // The first test finds this number again as the stamp of its stored record.
    services.online_now = 5000;
    empty();
  }
  void TearDown() override { empty(); }
  void empty() {
    // The reset empties each list but leaves it in its map, so the maps are cleared as well.
    // Otherwise an earlier test's entry would still be found and the checks for empty maps would
    // fail.
    record_catalogue_reset(catalogue);
    for (auto& map : catalogue->entry_lists) map.clear();
  }
  // The job is not told which catalogue to fill; what it stores turns up in this one, which all
  // tests of the program share.
  RecordCatalogue* catalogue = get_record_catalogue();
  test::FakeRecordServices services;
};

TEST_F(CatalogueImport, AWellFormedDocumentStoresOneRecordPerEntry) {
  // "AQID" decodes to 01 02 03.
  run_document(R"({"player__":{"encoded_data":"AQID","encoded_data_len":3},"progress_entries":[)"
               R"({"table_id__":0,"entry_idx_":2,"score_val":500},{"table_id__":1,"entry_idx_":0,"score_val":7},)"
               R"({"entry_idx_":1,"score_val":9},{"table_id__":1,"entry_idx_":4}]})",
               77, 0);
  const CatalogueResultList* first = find_entry_list(catalogue, 0, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->records.size(), 1u);
  const CatalogueRecord& r = first->records[0];
  EXPECT_EQ(r.value, 500u);
  EXPECT_EQ(r.timestamp, 5000u);
  EXPECT_EQ(r.is_own_entry, 0);
  EXPECT_EQ(r.name, "Unknown player");
  EXPECT_EQ(r.secondary_name, "unknown player");
  EXPECT_EQ(r.data_length, 3u);
  EXPECT_EQ(r.data[2], 3);
  ASSERT_NE(find_entry_list(catalogue, 1, 0), nullptr);
  // A missing value stores 0; a missing table is refused.
  ASSERT_NE(find_entry_list(catalogue, 1, 4), nullptr);
  EXPECT_EQ(find_entry_list(catalogue, 1, 4)->records[0].value, 0u);
  EXPECT_EQ(find_entry_list(catalogue, -1, 1), nullptr);
  EXPECT_EQ(catalogue->records_changed, 1);
}

TEST_F(CatalogueImport, MisshapenDocumentsStoreNothing) {
  // The shapes go wrong at different depths: the root is an array, the entries are an object, the
  // entries are empty, the elements are no objects.
  for (const char* text : {R"([1, 2])", R"({"progress_entries":{"table_id__":0}})", R"({"progress_entries":[]})",
                           R"({"progress_entries":[3, "x"]})"}) {
    run_document(text, 1, 0);
    for (const auto& map : catalogue->entry_lists) EXPECT_TRUE(map.empty()) << text;
  }
}

TEST_F(CatalogueImport, DataBlocksFollowTheirDeclaredLength) {
  const std::string b64_128(172, 'A');  // 129 bytes of zeros when decoded
  // The length is the one expected in the record, 0 when the block is dropped. Declaring 2 for the
  // three bytes of "AQID" keeps 2, and declaring 8 keeps 8.
  const struct {
    std::string player;
    uint32_t length;
  } cases[] = {
      {R"({"encoded_data":"AQID","encoded_data_len":0})", 0},
      {R"({"encoded_data":"AQID"})", 0},
      {R"({"encoded_data":"AQID","encoded_data_len":2})", 2},
      {R"({"encoded_data":"AQID","encoded_data_len":8})", 8},
      {R"({"encoded_data":"AQID","encoded_data_len":129})", 0},
      {R"({"encoded_data":")" + b64_128 + R"(","encoded_data_len":128})", 0},
  };
  // Each case stores under its own entry, so no case can read a record left by another.
  int32_t entry = 0;
  for (const auto& c : cases) {
    run_document(R"({"player__":)" + c.player + R"(,"progress_entries":[{"table_id__":3,"entry_idx_":)" +
                     std::to_string(entry) + R"(,"score_val":1}]})",
                 1, 1);
    const CatalogueResultList* list = find_entry_list(catalogue, 3, entry);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->records[0].data_length, c.length) << c.player;
    EXPECT_EQ(list->records[0].is_own_entry, 1);
    if (c.length >= 3) {
      EXPECT_EQ(list->records[0].data[1], 2);
    }
    // Only three bytes were decoded, so the rest of the declared eight must be zeros.
    if (c.length == 8) {
      EXPECT_EQ(list->records[0].data[5], 0);
    }
    ++entry;
  }
}

}  // namespace
}  // namespace vantor

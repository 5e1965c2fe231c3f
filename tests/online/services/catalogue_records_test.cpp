// The record catalogue's next-record search: the lowest record of the table
// and item strictly above the score, or none.
#include <gtest/gtest.h>

#include "online/services/online_services.h"

namespace vantor {
namespace {

CatalogueRecord record(int32_t table, int32_t item, int64_t score) {
  CatalogueRecord r;
  r.table = table;
  r.item = item;
  r.score = score;
  r.text = std::to_string(score);
  return r;
}

TEST(CatalogueRecordsTest, TheNextRecordAboveTheScoreInTheTableAndItem) {
  RecordCatalogue empty;
  CatalogueRecord out;
  EXPECT_FALSE(catalogue_find_next_record(&empty, 1, 2, &out, 0));
  EXPECT_FALSE(catalogue_find_next_record(nullptr, 1, 2, &out, 0));

  RecordCatalogue catalogue;
  // Out of order, with records of another table and another item between.
  for (const CatalogueRecord& r : {record(1, 2, 5000), record(1, 2, 1200), record(2, 2, 1300), record(1, 3, 1250),
                                   record(1, 2, 800), record(1, 2, 20000)})
    catalogue.records.push_back(r);
  struct Case {
    int64_t score;
    bool found;
    int64_t next;
  } cases[] = {{0, true, 800}, {799, true, 800}, {800, true, 1200}, {1201, true, 5000},
               {19999, true, 20000}, {20000, false, 0}, {-5, true, 800}};
  for (const Case& c : cases) {
    CatalogueRecord r;
    ASSERT_EQ(catalogue_find_next_record(&catalogue, 1, 2, &r, c.score), c.found) << c.score;
    if (c.found) {
      EXPECT_EQ(r.score, c.next) << c.score;
      EXPECT_EQ(r.text, std::to_string(c.next));
    }
  }
}

}  // namespace
}  // namespace vantor

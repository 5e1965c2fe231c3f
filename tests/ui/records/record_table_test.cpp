// The record table over a catalogue kept in memory: page requests fetch a
// wider window that later pages are served from, identical requests wait
// out the refresh interval, a window copy never reads past the records the
// window holds, and the readiness test waits for the answer and an age.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/constants.h"
#include "ui/records/record_table.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

struct Asked {
  int32_t list, first, count;
  bool operator==(const Asked&) const = default;
};

// A catalogue that answers each range request with the entries asked for,
// up to the list's length.
class Catalogue : public FakeUiGame {
 public:
  void catalogue_request_range(int32_t list, int32_t first, int32_t count, int32_t, int32_t) override {
    asked.push_back({list, first, count});
    result.records.clear();
    for (int32_t i = first; i < first + count && i <= length; ++i) result.records.push_back(record(i));
    ready = true;
  }
  void catalogue_request_friends(int32_t list, int32_t, int32_t) override { asked.push_back({list, -1, -1}); }
  bool catalogue_result_ready() override { return ready; }
  const CatalogueResultList* catalogue_result() override { return &result; }

  static CatalogueRecord record(int32_t position) {
    CatalogueRecord r;
    r.position = uint64_t(position);
    r.value = uint64_t(1000 - position);
    return r;
  }

  int32_t length = 1000;
  bool ready = false;
  CatalogueResultList result;
  std::vector<Asked> asked;
};

class UiRecordTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_game_services_set(&catalogue);
    ui_table_columns_init(&table);
  }
  void TearDown() override { ui_game_services_set(nullptr); }
  std::vector<int32_t> shown() {
    std::vector<int32_t> out;
    for (const CatalogueRecord& r : ui_table_column_items(&table)->items) out.push_back(int32_t(r.position));
    return out;
  }
  static std::vector<int32_t> run(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i) out.push_back(i);
    return out;
  }

  Catalogue catalogue;
  UiRecordTable table;
};

TEST_F(UiRecordTableTest, PagesAreServedFromTheWindowOfTheFirstRequest) {
  ui_record_table_request_range(&table, 5, 1, 10, 0, 0);
  EXPECT_EQ(catalogue.asked, (std::vector<Asked>{{5, 1, 70}}));
  EXPECT_EQ(table.pending, 1);
  EXPECT_TRUE(ui_table_column_is_empty(&table)) << "nothing before the answer";
  ui_record_table_update(&table, 0.1f);
  EXPECT_EQ(table.pending, 0);
  EXPECT_EQ(shown(), run(1, 10));
  // A later page inside the window is served without a request.
  ui_record_table_request_range(&table, 5, 41, 10, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 1u);
  EXPECT_EQ(shown(), run(41, 50));
  // The same page again within the refresh interval: nothing asked, the
  // call still noted.
  table.clock = 5.0f;
  ui_record_table_request_range(&table, 5, 41, 10, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 1u);
  EXPECT_FLOAT_EQ(table.last_call_time, 5.0f);
  // A page past the window is asked for, from 30 entries before it.
  ui_record_table_request_range(&table, 5, 100, 10, 0, 0);
  EXPECT_EQ(catalogue.asked.back(), (Asked{5, 70, 70}));
  // Expired: the same page is asked for again.
  ui_record_table_update(&table, 0.0f);
  table.clock += uc::kRecordTableRefreshInterval + 1.0f;
  ui_record_table_request_range(&table, 5, 100, 10, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 3u);
}

TEST_F(UiRecordTableTest, AWindowThatEndedServesEveryLaterPageWithWhatItHolds) {
  catalogue.length = 25;
  ui_record_table_request_range(&table, 5, 1, 10, 0, 0);
  ui_record_table_update(&table, 0.1f);
  EXPECT_EQ(table.window_end, 1);
  ui_record_table_request_range(&table, 5, 21, 10, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 1u);
  EXPECT_EQ(shown(), run(21, 25));
  ui_record_table_request_range(&table, 5, 400, 10, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 1u);
  EXPECT_TRUE(shown().empty()) << "a start past the records copies nothing";
}

TEST_F(UiRecordTableTest, AWindowCopyTakesOnlyRecordsTheWindowHolds) {
  table.window_first = 1;
  table.window.request_id = 7;
  table.window.list_flag = 1;
  for (int32_t i = 1; i <= 4; ++i) table.window.records.push_back(Catalogue::record(i));
  const struct {
    const char* name;
    int32_t first, count;
    std::vector<int32_t> shown;
  } cases[] = {
      {"from the base, more than it holds", 1, 10, run(1, 4)},
      {"count 0", 1, 0, {}},
      {"inside", 2, 2, run(2, 3)},
      {"the last record", 4, 5, run(4, 4)},
      {"just past the end", 5, 3, {}},
      {"far past the end", 900, 3, {}},
      {"before the base", 0, 3, {}},
      {"the largest count", 3, INT_MAX, run(3, 4)},
      {"a negative count", 1, -5, {}},
  };
  for (const auto& c : cases) {
    table.views[0].items.push_back(Catalogue::record(99));
    ui_table_fill_window(&table, c.first, c.count);
    table.current_view = 0;
    EXPECT_EQ(shown(), c.shown) << c.name;
    EXPECT_EQ(table.views[0].header_b, 7) << c.name;
    EXPECT_EQ(table.views[0].header_c, 1) << c.name;
  }
}

TEST_F(UiRecordTableTest, TheReadinessTestWaitsForTheAnswerAndTheAge) {
  const float age = uc::kRecordTableStaleAge;
  const struct {
    const char* name;
    uint8_t pending;
    float clock, last_call;
    uint8_t ready;
  } cases[] = {
      {"answered and old", 0, 10.0f, 0.0f, 1},
      {"pending", 1, 10.0f, 0.0f, 0},
      {"exactly the age", 0, age, 0.0f, 0},
      {"just past the age", 0, age + 0.25f, 0.0f, 1},
      {"just called", 0, 3.0f, 3.0f, 0},
  };
  for (const auto& c : cases) {
    table.pending = c.pending;
    table.clock = c.clock;
    table.last_call_time = c.last_call;
    EXPECT_EQ(ui_table_threshold_test(&table), c.ready) << c.name;
  }
}

TEST_F(UiRecordTableTest, ClearingAndInvalidatingForgetTheViews) {
  ui_record_table_request_range(&table, 5, 1, 10, 0, 0);
  ui_record_table_update(&table, 0.1f);
  ui_record_table_request_friends(&table, 0, 8, 0, 0);
  EXPECT_EQ(table.current_view, 2);
  ui_record_table_request_friends(&table, 0, 8, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 2u) << "a fresh identical request asks nothing";
  ui_record_table_invalidate(&table, 5);
  table.current_view = 0;
  EXPECT_TRUE(ui_table_column_is_empty(&table));
  EXPECT_FLOAT_EQ(table.views[0].request_time, 0.0f);
  EXPECT_EQ(table.views[2].list_id, 8) << "another list's view stays";
  // After the clear, the identical request goes out once the clock has
  // passed the interval.
  ui_record_table_clear(&table);
  table.clock = uc::kRecordTableRefreshInterval + 0.5f;
  ui_record_table_request_friends(&table, 0, 8, 0, 0);
  EXPECT_EQ(catalogue.asked.size(), 3u);
}

}  // namespace
}  // namespace vantor

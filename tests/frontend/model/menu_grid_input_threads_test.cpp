// The grid copies the online records in on the main thread while the
// import job stores new ones on the job worker: no record stored during a
// copy is lost, and the flags and lists are only touched under the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "../front_fixture.h"
#include "online/catalogue/record_catalogue.h"

namespace vantor::testing {
namespace {

TEST(MenuGridInputThreads, ARecordStoredDuringACopyIsCopiedNextTime) {
  FrontEnv env;
  RecordCatalogue* catalogue = get_record_catalogue();
  ASSERT_NE(catalogue, nullptr);
  record_catalogue_reset(catalogue);
  ControllerMenuObject g;
  g.mode_index = 1;
  for (int32_t column = 0; column < 8; ++column) g.item_map[column].element_index = column;
  constexpr uint64_t kStores = 4000;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (uint64_t i = 1; i <= kStores; ++i) {
      CatalogueRecord record;
      record.name = "friend " + std::to_string(i);
      record.secondary_name = "friend";
      record.value = i;
      catalogue->store_record(1, int32_t(i % 8), record);
    }
    done.store(true);
  });
  while (!done.load()) menu_grid_apply_catalogue(&g);
  worker.join();
  menu_grid_apply_catalogue(&g);
  // Each entry's last record is the highest one stored for it.
  for (int32_t column = 0; column < 8; ++column) {
    const uint64_t last = kStores - uint64_t((kStores - uint64_t(column)) % 8);
    EXPECT_EQ(g.item_map[column].value, last) << column;
    EXPECT_EQ(g.item_map[column].display_name, "friend " + std::to_string(last)) << column;
  }
  record_catalogue_reset(catalogue);
  for (auto& map : catalogue->entry_lists) map.clear();
}

}  // namespace
}  // namespace vantor::testing

// The play item in force over the sample core file: the grid's selected item
// names its data through the menu's table (past the table's end: no data,
// not the session's item); without a selection the block of id 0 (no
// session) is the answer.
#include <gtest/gtest.h>

#include <string>

#include "frontend/model/menu_object.h"
#include "frontend/model/play_item_handle.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_store.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

class PlayItemHandle : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    const std::vector<uint8_t> core = tools::core_file().write();
    dir.write("data/core.flsk", core);
    ASSERT_TRUE(data_start());
  }
  void TearDown() override {
    menu_object = nullptr;
    data_stop();
    test::game_root_unmount();
  }
  static const void* resolved(const DataHandle& h) { return data_handle_resolve(h); }
  test::TempDir dir;
};

TEST_F(PlayItemHandle, TheGridSelectionDecidesAndNamesItsOwnItem) {
  struct Case {
    int32_t mode;
    int32_t element;
    bool found;
  } cases[] = {{2, 0, true}, {2, 1, true}, {2, 2, true}, {2, 3, false}, {3, 2, true}};
  for (const Case& c : cases) {
    MenuObject menu;
    menu.mode = c.mode;
    menu.mode_index = c.mode - 1;
    menu.column_count = 1;
    menu.item_map[0].element_index = c.element;
    menu_object = &menu;
    DataHandle got;
    selected_play_item_handle(&got);
    DataHandle want;
    // The grid's own table: the one its items come from.
    params_table_handle_at(&want, uint32_t(menu.mode_index), c.element);
    EXPECT_EQ(resolved(got), resolved(want)) << c.mode << "/" << c.element;
    EXPECT_EQ(resolved(got) != nullptr, c.found) << c.mode << "/" << c.element;
    menu_object = nullptr;
  }
}

TEST_F(PlayItemHandle, WithoutASelectionOrSessionTheBlockOfIdZeroIsLookedUp) {
  MenuObject menu;  // a grid without items selects nothing
  menu_object = &menu;
  DataHandle got;
  selected_play_item_handle(&got);
  DataHandle want;
  data_handle_find_by_id(&want, 0);
  EXPECT_EQ(resolved(got), resolved(want));
  menu_object = nullptr;
  selected_play_item_handle(&got);
  EXPECT_EQ(resolved(got), resolved(want));
  data_handle_find_by_id(&want, tools::kCoreItemB);
  EXPECT_NE(resolved(want), nullptr);
}

}  // namespace
}  // namespace vantor

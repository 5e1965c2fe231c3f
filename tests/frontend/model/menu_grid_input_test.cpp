// The grid between layouts: the controller's steps over single items and
// 2 x 2 blocks with their repeat, and the online records copied into the
// items once the catalogue has settled.
#include <gtest/gtest.h>

#include "../front_fixture.h"
#include "online/catalogue/record_catalogue.h"
#include "ui/toolkit/ui_element.h"

namespace vantor::testing {
namespace {

namespace fc = front_constants;

// An operation that stays queued: the catalogue is still busy.
class Pending : public CatalogueOperation {
 public:
  void start() override {}
  void update() override {}
};

class MenuGridInputTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    g.column_count = 6;
    g.row_count = 2;
    g.last_content_row = 2;
    g.mode = 3;
    g.focus_flag = 1;
    // A block over columns 0-1, singles at (2, 1) and (4, 0).
    put(0, 0, 3);
    put(1, 0, 4);
    put(0, 1, 1);
    put(1, 1, 2);
    put(2, 1, 0);
    put(4, 0, 0);
  }
  void put(int32_t c, int32_t r, int32_t kind) {
    MenuGridItem& item = g.item_map[r * g.column_count + c];
    item.kind = kind;
    item.element_index = c;
  }
  static UiInputEvent pressed(uint32_t bits) {
    UiInputEvent e;
    e.reserved_word = bits;
    e.mask = bits;
    e.step_time = 0.016f;
    return e;
  }
  ControllerMenuObject g;
};

TEST_F(MenuGridInputTest, StepsTreatABlockAsOneItem) {
  struct Case {
    int32_t column, row;
    uint32_t bits;
    int32_t to_column, to_row;
  } cases[] = {
      {0, 0, fc::kDirectionRight, 2, 1},  // top-left quarter: two columns, onto the row below's item
      {1, 0, 0x10000, 2, 1},              // top-right quarter: one column
      {2, 1, fc::kDirectionLeft, 1, 1},
      {0, 1, fc::kDirectionLeft, 0, 1},   // clamped at the first column
      {4, 0, fc::kDirectionRight, 5, 0},  // an empty cell can be selected
      {5, 0, fc::kDirectionRight, 5, 0},
      {0, 0, fc::kDirectionDown, 0, 1},   // clamped at the last content row
      {2, 1, fc::kDirectionUp, 2, 0},
      {0, 1, fc::kDirectionUp, 0, 0},     // lower quarters step two rows up, clamped
      {2, 1, fc::kDirectionRight | fc::kDirectionLeft, 3, 1},  // right wins
  };
  for (const Case& k : cases) {
    g.selected_column = k.column;
    g.selected_row = k.row;
    sound_log().clear();
    EXPECT_EQ(controller_menu_on_input(&g, pressed(k.bits)), 1);
    EXPECT_EQ(g.selected_column, k.to_column) << k.column << "," << k.row << " " << k.bits;
    EXPECT_EQ(g.selected_row, k.to_row) << k.column << "," << k.row << " " << k.bits;
  }
  EXPECT_EQ(controller_menu_on_input(&g, pressed(0x2)), 0) << "a confirm press is left to the screen";
  g.focus_flag = 0;
  EXPECT_EQ(controller_menu_on_input(&g, pressed(fc::kDirectionRight)), 0);
  EXPECT_EQ(g.selected_row, 1);
}

// A page over the grid keeps the pads from it even when the flow gives the
// grid the focus meanwhile; once the page goes the grid follows its flag.
TEST_F(MenuGridInputTest, APageOverTheGridKeepsThePadsFromItWhateverItsFocus) {
  g.grid_element = new UiElement("grid");
  menu_object = &g;
  g.selected_column = 2;
  g.selected_row = 1;
  {
    GridInputPause pause;
    front_set_focus_flag(&g, 0);
    front_set_focus_flag(&g, 1);
    EXPECT_EQ(ui_element_is_pointer_target(g.grid_element), 0);
    EXPECT_EQ(controller_menu_on_input(&g, pressed(fc::kDirectionLeft)), 0);
    EXPECT_EQ(g.selected_column, 2);
  }
  EXPECT_NE(ui_element_is_pointer_target(g.grid_element), 0);
  EXPECT_EQ(controller_menu_on_input(&g, pressed(fc::kDirectionLeft)), 1);
  EXPECT_EQ(g.selected_column, 1);
  menu_object = nullptr;
}

TEST_F(MenuGridInputTest, AHeldDirectionRepeatsAfterTheDelayThenEveryPeriod) {
  g.column_count = 40;
  g.selected_column = 0;
  g.selected_row = 1;
  ASSERT_EQ(controller_menu_on_input(&g, pressed(fc::kDirectionRight)), 1);
  UiInputEvent held;
  held.mask = fc::kDirectionRight;
  int32_t moves = 0, last = g.selected_column;
  float t = 0.0f;
  std::vector<float> at;
  for (int i = 0; i < 100; ++i) {
    held.step_time = 0.01f;
    t += held.step_time;
    controller_menu_on_input(&g, held);
    if (g.selected_column != last) at.push_back(t), last = g.selected_column, ++moves;
  }
  ASSERT_GE(at.size(), 2u);
  EXPECT_GT(at[0], fc::kRepeatDelay);
  EXPECT_NEAR(at[1] - at[0], fc::kRepeatPeriod, 0.011f);
  // A large step still moves once.
  held.step_time = 5.0f;
  last = g.selected_column;
  controller_menu_on_input(&g, held);
  EXPECT_EQ(g.selected_column, last + 1);
}

TEST_F(MenuGridInputTest, RecordsAreCopiedOnlyOnceTheCatalogueHasSettled) {
  RecordCatalogue* catalogue = get_record_catalogue();
  ASSERT_NE(catalogue, nullptr);
  record_catalogue_reset(catalogue);
  g.mode_index = 2;
  CatalogueRecord best;
  best.name = "friend";
  best.value = 4200;
  best.data[0] = 9;
  best.data_length = 1;
  {
    CatalogueEntriesLock hold(catalogue);
    catalogue->entry_lists[2][4].records = {best};
  }
  record_catalogue_queue(catalogue, new Pending);
  catalogue->has_other_records = 1;
  menu_grid_apply_catalogue(&g);
  EXPECT_EQ(g.item_map[4].value, 0u) << "not settled: nothing copied";
  catalogue->operations.front()->state = 2;
  delete catalogue->operations.front();
  catalogue->operations.clear();
  menu_grid_apply_catalogue(&g);
  EXPECT_EQ(g.item_map[4].value, 4200u);
  EXPECT_EQ(g.item_map[4].display_name, "friend");
  EXPECT_EQ(g.item_map[4].data_length, 1u);
  EXPECT_EQ(g.item_map[0].value, 0u);
  EXPECT_EQ(g.catalogue_applied, 1);
  // Later copies wait for the catalogue to report changes.
  {
    CatalogueEntriesLock hold(catalogue);
    catalogue->entry_lists[2][4].records.clear();
  }
  menu_grid_apply_catalogue(&g);
  EXPECT_EQ(g.item_map[4].value, 4200u);
  catalogue->records_changed = 1;
  menu_grid_apply_catalogue(&g);
  EXPECT_EQ(g.item_map[4].value, 0u);
  EXPECT_EQ(g.item_map[4].display_name, "");
  EXPECT_EQ(catalogue->records_changed, 0);
  record_catalogue_reset(catalogue);
}

}  // namespace
}  // namespace vantor::testing

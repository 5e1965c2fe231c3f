// The scroll list asks its source for rows: new ones while it has fewer,
// refills for the rows it holds, a stop at the first row the source is not
// ready for, and the rows past a smaller count released. The stacks lay
// their children out one after the other.
#include <gtest/gtest.h>

#include <vector>

#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

class Rows : public UiRowSource {
 public:
  int32_t source_item_count() override { return count; }
  UiElement* create_row(int32_t index) override {
    if (index >= ready) return nullptr;
    created.push_back(index);
    return ui_spacer_create(100.0f, 10.0f);
  }
  int32_t update_row(UiElement*, int32_t index) override {
    if (index >= ready) return 0;
    refilled.push_back(index);
    return 1;
  }
  int32_t count = 0;
  int32_t ready = 1000;
  std::vector<int32_t> created, refilled;
};

class UiScrollListTest : public UiTest {};

TEST_F(UiScrollListTest, AReloadBuildsRefillsStopsAndReleasesRows) {
  Rows source;
  UiScrollList* list = ui_scroll_list_create(5.0f, 6.0f, 300.0f, 200.0f, &source);
  ui_scroll_list_reload(list);
  EXPECT_EQ(ui_scroll_list_row_count(list), 0) << "an empty source asks for no row";
  source.count = 3;
  source.ready = 2;
  ui_scroll_list_reload(list);
  EXPECT_EQ(source.created, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(ui_scroll_list_row_count(list), 2) << "the row the source is not ready for ends the reload";
  source.ready = 1000;
  ui_scroll_list_reload(list);
  EXPECT_EQ(source.refilled, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(source.created, (std::vector<int32_t>{0, 1, 2}));
  Vec4 p;
  ui_element_get_position(&p, list->rows[2]);
  EXPECT_FLOAT_EQ(p.y, 20.0f) << "rows stand one under the other";
  source.count = 1;
  ui_scroll_list_reload(list);
  EXPECT_EQ(ui_scroll_list_row_count(list), 1);
  EXPECT_EQ(ui_element_child_count(list), 1);
  ui_element_release(list);
}

TEST_F(UiScrollListTest, AVerticalStackCentresItsChildrenOnTheWidestWithAlignTwo) {
  for (int32_t align : {0, 2}) {
    auto* stack = new UiStack(0);
    stack->align = align;
    stack->spacing = 4.0f;
    UiSpacer* wide = ui_spacer_create(100.0f, 10.0f);
    UiSpacer* narrow = ui_spacer_create(40.0f, 20.0f);
    ui_element_add_child(stack, wide);
    ui_element_add_child(stack, narrow);
    ui_vstack_arrange(stack);
    Vec4 p;
    ui_element_get_position(&p, narrow);
    EXPECT_FLOAT_EQ(p.x, align == 2 ? 30.0f : 0.0f);
    EXPECT_FLOAT_EQ(p.y, 14.0f);
    EXPECT_FLOAT_EQ(stack->bounds[2], 100.0f);
    EXPECT_FLOAT_EQ(stack->bounds[3], 34.0f);
    ui_element_release(stack);
  }
}

}  // namespace
}  // namespace vantor

// The scrolling item list: filling a window from its source, taking items
// from the pool before asking for new ones (never past the source's
// items), recycling items as it scrolls, holding at both ends, and pointer
// drags that move it by the latest input's delta in every update. The
// stacks lay their children out one after the other.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"
#include "support/seeded_draws.h"

namespace vantor {
namespace {

// Items of height 10 (a spacer each), refilled unless refusing.
class Items : public UiScrollListSource {
 public:
  int32_t item_count() override { return count; }
  UiElement* create_item(int32_t index) override {
    created.push_back(index);
    return ui_spacer_create(100.0f, 10.0f);
  }
  uint8_t reuse_item(int32_t index, UiElement*) override {
    reused.push_back(index);
    return refuse ? 0 : 1;
  }
  int32_t count = 0;
  bool refuse = false;
  std::vector<int32_t> created, reused;
};

UiScrollList* list_of(Items* source, float window) {
  UiScrollList* list = ui_scroll_list_create(0.0f, 0.0f, 100.0f, window, source);
  const float a[2] = {0.0f, 0.0f}, b[2] = {100.0f, window};
  ui_scroll_list_set_clip(list, a, b);
  return list;
}

std::vector<float> tops(const UiScrollList* list) {
  std::vector<float> out;
  for (UiElement* item : list->placed) {
    Vec4 p;
    ui_element_get_position(&p, item);
    out.push_back(p.y);
  }
  return out;
}

UiInputEvent pointer(uint32_t held, float y, uint8_t tap = 0) {
  UiInputEvent e;
  e.marker_count = held;
  e.last_marker_position[1] = y;
  e.has_focus_marker = tap;
  return e;
}

class UiScrollListTest : public UiTest {};

TEST_F(UiScrollListTest, AFillPlacesWhatReachesIntoTheWindow) {
  const struct {
    const char* name;
    int32_t count;
    float window;
    uint8_t measure_all;
    float offset;
    int32_t placed;
    float scroll;
  } cases[] = {
      {"no items", 0, 30.0f, 0, 0.0f, 0, 0.0f},
      {"no items, measured", 0, 30.0f, 1, 5.0f, 0, -25.0f},
      {"a window of height 0 takes one item", 5, 0.0f, 0, 0.0f, 1, 0.0f},
      {"items touching the bottom edge count", 5, 30.0f, 0, 0.0f, 4, 0.0f},
      {"fewer items than the window", 2, 30.0f, 0, 0.0f, 2, 0.0f},
      {"measured, every item", 5, 30.0f, 1, 0.0f, 5, 20.0f},
  };
  for (const auto& c : cases) {
    Items source;
    source.count = c.count;
    UiScrollList* list = list_of(&source, c.window);
    list->measure_all = c.measure_all;
    ui_scroll_list_fill(list, 0, 1, c.offset);
    EXPECT_EQ(ui_scroll_list_placed_count(list), c.placed) << c.name;
    EXPECT_FLOAT_EQ(list->scroll_offset, c.scroll) << c.name;
    if (c.placed > 0) {
      EXPECT_EQ(list->last_index, c.placed - 1) << c.name;
    }
    // Nothing is left hanging: what was not placed waits in the pool.
    EXPECT_EQ(int32_t(source.created.size()), ui_scroll_list_placed_count(list) + int32_t(list->pool.size()))
        << c.name;
    ui_element_release(list);
  }
  // Rebuild 0 only moves the first index.
  Items source;
  source.count = 5;
  UiScrollList* list = list_of(&source, 30.0f);
  ui_scroll_list_fill(list, 0, 1, 0.0f);
  ui_scroll_list_fill(list, 3, 0, 0.0f);
  EXPECT_EQ(list->first_index, 3);
  EXPECT_EQ(ui_scroll_list_placed_count(list), 4);
  EXPECT_EQ(tops(list), (std::vector<float>{0.0f, 10.0f, 20.0f, 30.0f}));
  ui_element_release(list);
}

TEST_F(UiScrollListTest, PooledItemsAreReusedFirstAndNeverForAnIndexPastTheItems) {
  Items source;
  source.count = 3;
  UiScrollList* list = list_of(&source, 30.0f);
  ui_scroll_list_fill(list, 0, 1, 0.0f);
  ASSERT_EQ(source.created, (std::vector<int32_t>{0, 1, 2}));
  // A refill takes the pooled elements back for the same indices.
  ui_scroll_list_refill(list);
  EXPECT_EQ(source.created.size(), 3u);
  EXPECT_EQ(source.reused, (std::vector<int32_t>{0, 1, 2}));
  // Past the end nothing is taken, with items in the pool or without.
  source.reused.clear();
  ui_scroll_list_clear(list);
  EXPECT_EQ(ui_scroll_list_take_item(list, 3), nullptr);
  EXPECT_TRUE(source.reused.empty()) << "the source is not asked for an index past its items";
  // A source that refuses the reuse ends the fill, even below the count.
  source.refuse = true;
  ui_scroll_list_fill(list, 0, 1, 0.0f);
  EXPECT_EQ(ui_scroll_list_placed_count(list), 0);
  EXPECT_EQ(source.created.size(), 3u);
  ui_element_release(list);
}

TEST_F(UiScrollListTest, ScrollingRecyclesItemsAndHoldsAtBothEnds) {
  Items source;
  source.count = 10;
  UiScrollList* list = list_of(&source, 30.0f);
  ui_element_add_child(ui_manager_root_get(), list);
  // The first update fills the list by itself.
  list->update(0.0f);
  ASSERT_EQ(ui_scroll_list_placed_count(list), 4);
  // A ticker: constant speed, no stop; items leave at the top and come in
  // at the bottom on the elements that left.
  list->constant_speed = 1;
  list->velocity = 50.0f;
  list->update(0.5f);
  EXPECT_FLOAT_EQ(list->scroll_offset, 25.0f);
  EXPECT_EQ(list->first_index, 2);
  EXPECT_EQ(list->last_index, 5);
  EXPECT_EQ(source.created.size(), 6u) << "two pooled elements came back for indices 6 and 7 later";
  list->update(0.2f);
  EXPECT_EQ(list->last_index, 6);
  EXPECT_FALSE(source.reused.empty());
  EXPECT_EQ(source.created.size(), 6u);
  // At the end, stop at end takes back a motion past the last item's
  // bottom at the window's bottom.
  for (int i = 0; i < 20; ++i) list->update(0.2f);
  EXPECT_EQ(list->last_index, 9);
  const float held = list->scroll_offset;
  EXPECT_LE(held, 70.0f);
  list->update(0.2f);
  EXPECT_FLOAT_EQ(list->scroll_offset, held);
  // Towards earlier items: back to the first, held at its top.
  list->velocity = -1000.0f;
  list->update(1.0f);
  EXPECT_EQ(list->first_index, 0);
  EXPECT_FLOAT_EQ(list->scroll_offset, 0.0f);
  EXPECT_EQ(tops(list).front(), 0.0f);
  Vec4 p;
  ui_element_get_position(&p, list->content);
  EXPECT_FLOAT_EQ(p.y, -list->scroll_offset);
  ui_element_release(list);
}

TEST_F(UiScrollListTest, ADragMovesByTheLatestDeltaEachUpdateAndCoastsAfterTheRelease) {
  Items source;
  source.count = 10;
  UiScrollList* list = list_of(&source, 30.0f);
  list->update(0.0f);
  // The first held event starts the drag without a delta.
  UiInputEvent press = pointer(1, 100.0f);
  EXPECT_TRUE(list->handle_input(3, &press));
  EXPECT_EQ(list->dragging, 1);
  EXPECT_FLOAT_EQ(list->drag_delta, 0.0f);
  UiInputEvent move = pointer(1, 88.0f);
  EXPECT_TRUE(list->handle_input(6, &move));
  EXPECT_FLOAT_EQ(list->drag_delta, -12.0f);
  list->update(0.1f);
  EXPECT_FLOAT_EQ(list->scroll_offset, 12.0f);
  EXPECT_GT(list->velocity, 0.0f);
  // Until the next input the latest delta applies again in every update.
  list->update(0.1f);
  list->update(0.1f);
  EXPECT_FLOAT_EQ(list->scroll_offset, 36.0f);
  // A held event at the same place gives no delta: nothing moves any more.
  UiInputEvent still = pointer(1, 88.0f);
  EXPECT_TRUE(list->handle_input(6, &still));
  list->update(0.1f);
  EXPECT_FLOAT_EQ(list->scroll_offset, 36.0f);
  // A tap records the place and keeps the drag state.
  UiInputEvent tap = pointer(0, 50.0f, 1);
  EXPECT_TRUE(list->handle_input(6, &tap));
  EXPECT_EQ(list->dragging, 1);
  EXPECT_FLOAT_EQ(list->last_pointer[1], 50.0f);
  // The release ends the drag, not recording its place; the list coasts
  // until its speed falls below the stop speed.
  UiInputEvent release = pointer(0, 10.0f);
  EXPECT_FALSE(list->handle_input(5, &release));
  EXPECT_EQ(list->dragging, 0);
  EXPECT_FLOAT_EQ(list->last_pointer[1], 50.0f);
  list->velocity = 40.0f;
  const float before = list->scroll_offset;
  list->update(0.1f);
  EXPECT_GT(list->scroll_offset, before);
  EXPECT_LT(list->velocity, 40.0f);
  for (int i = 0; i < 200 && list->velocity != 0.0f; ++i) list->update(0.1f);
  EXPECT_EQ(list->velocity, 0.0f);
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


// The kept decay answers as std::pow does, for runs of one pair, pairs
// alternating and the odd values (zero of both signs, NaN, infinities).
TEST(UiScrollDecay, AnswersAsPowOnASeededTable) {
  const double bases[] = {0.05, 0.2, 0.5};
  const float odd[] = {0.0f, -0.0f, 1.0f / 60.0f, 1.0f / 30.0f, -0.25f, 1e-30f, 40.0f,
                       std::nanf(""), INFINITY, -INFINITY};
  test::SeededDraws draw{0x5c2011u};
  for (int i = 0; i < 4000; ++i) {
    const double base = bases[draw(3)];
    const float dt = draw(4) == 0 ? float(draw(100000)) * 1e-4f : odd[draw(sizeof odd / sizeof odd[0])];
    const int repeats = 1 + int(draw(3));
    for (int r = 0; r < repeats; ++r)
      ASSERT_EQ(std::bit_cast<uint64_t>(ui_scroll_decay(base, dt)), std::bit_cast<uint64_t>(std::pow(base, double(dt))))
          << base << " " << dt;
  }
}

}  // namespace
}  // namespace vantor

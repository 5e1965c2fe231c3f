// The list view: rows made once by the adapter and bound slot by slot, the
// selection kept below the shown rows, the highlight laid on the selected
// row only while the list holds the focus, navigation with its sounds, the
// neighbour chain, and the status block in place of the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bases/ui_input_event.h"
#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_player_card.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// Rows with a highlight box; every bind and every choice noted.
class Adapter : public UiListAdapter, public UiListListener {
 public:
  // The index is noted even when row is null. The text number is index + 1, so row 0 gets 1.
  void bind_row(UiValueRow* row, int32_t index) override {
    bound.push_back(index);
    if (row != nullptr) ui_value_row_set_text(row, index + 1);
  }
  int32_t row_count() override { return count; }
  // Hands the list pointer to the new row, so list must be set before the list view asks for rows;
  // make sees to that.
  UiValueRow* create_row(float width, float height, int32_t index) override {
    created.push_back(index);
    auto* row = new UiValueRow(0, kValueRowLabel | kValueRowHighlight, width, height, index, list);
    row->build();
    return row;
  }
  void row_chosen(UiValueRow* row) override { chosen.push_back(row->index); }
  void back(const UiInputEvent*) override { ++backs; }
  void focus_left() override { ++left; }

  // Set by make after the list is constructed. Assigning a fresh Adapter{} in the case loops sets
  // it back to null until the next make.
  UiListView* list = nullptr;
  int32_t count = 0;
  std::vector<int32_t> created, bound, chosen;
  int backs = 0, left = 0;
};

// A target that takes the focus or refuses it, with a neighbour of its own.
class Target : public UiFocusTarget {
 public:
  // The direction passed to neighbour is ignored: next is the answer on either side, which is
  // enough to build a chain by hand.
  explicit Target(bool accepts) : accepts(accepts) {}
  bool accepts_focus() override { return accepts; }
  UiFocusTarget* neighbour(int32_t) override { return next; }
  bool accepts;
  UiFocusTarget* next = nullptr;
};

class UiListViewTest : public UiTest {
 protected:
  // The order matters: the adapter learns its list before any row is created, and the size is set
  // before the fill, since the row height is the list height divided by the slots (90 / 3 = 30).
  // The one adapter object serves as both data source and listener.
  UiListView* make(uint16_t slots, int32_t count, float width = 400.0f, float height = 90.0f) {
    adapter.count = count;
    auto* list = new UiListView(&adapter, &adapter, slots, 0);
    adapter.list = list;
    ui_element_add_child(ui_manager_root_get(), list);
    ui_clip_panel_set_size(list, width, height);
    ui_list_view_fill_rows(list);
    return list;
  }
  // The focus holder is global and may still point at the fixture's targets or at a list, so
  // current and previous are cleared before the base tears down; the next test would otherwise
  // start with dangling pointers.
  void TearDown() override {
    ui_focus_reset(&ui_focus_holder);
    ui_focus_holder.previous = nullptr;
    UiTest::TearDown();
  }
  // The input bits travel in reserved_word. The result is the handler's own: 1 for accept, back
  // and a focus move, 0 for a plain selection move.
  static int32_t input(UiListView* list, uint32_t flags) {
    UiInputEvent e;
    e.reserved_word = flags;
    return ui_list_view_handle_input(list, &e);
  }
  static bool highlighted(UiValueRow* row) { return ui_element_get_visible_flag(row->highlight_box) != 0; }

  Adapter adapter;
  SoundRecorder sounds;
  // Other focus targets; they outlive the tear-down's focus reset.
  Target other{true}, before{true}, refusing{false}, accepting{true};
};

// Creation depends on the slot count, not on the item count: three slots with one item still make
// and bind three rows, but only one counts as shown.
TEST_F(UiListViewTest, RowsAreMadeOnceAndEverySlotIsBound) {
  const struct {
    const char* name;
    uint16_t slots;
    int32_t count;
    uint16_t shown;
  } cases[] = {
      {"no slots", 0, 4, 0},
      {"no items", 3, 0, 0},
      {"one item", 3, 1, 1},
      {"more items than slots", 3, 5, 3},
  };
  for (const auto& c : cases) {
    // Clears the notes of the case before, so created and bound hold this list's calls alone.
    adapter = Adapter{};
    UiListView* list = make(c.slots, c.count);
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < c.slots; ++i) slots.push_back(i);
    EXPECT_EQ(adapter.created, slots) << c.name;
    EXPECT_EQ(adapter.bound, slots) << c.name << ": slots past the items are bound too";
    // The shown count is the smaller of slots and items: 3 slots with 5 items show 3, and with 1
    // item show 1.
    EXPECT_EQ(list->shown_rows, c.shown) << c.name;
    EXPECT_EQ(list->selection, -1) << c.name;
    for (uint16_t i = 0; i < c.slots; ++i) {
      Vec4 p;
      ui_element_get_position(&p, list->rows[i]);
      // Three slots in a height of 90 put the rows at 0, 30 and 60.
      EXPECT_FLOAT_EQ(p.y, float(i) * 90.0f / float(c.slots)) << c.name;
      // A slot past the items has a row object in rows, yet row_at answers null for it.
      EXPECT_EQ(ui_list_view_row_at(list, i), i < c.shown ? list->rows[i] : nullptr) << c.name << " " << i;
    }
    // A refresh makes no rows and binds each slot once more; the selection
    // stays below the shown rows.
    list->selection = 4;
    // Selection 4 is pulled down to the last shown row: 2 with three shown, 0 with one and -1 with
    // none.
    ui_list_view_fill_rows(list);
    EXPECT_EQ(adapter.created, slots) << c.name;
    EXPECT_EQ(adapter.bound.size(), 2 * slots.size()) << c.name;
    EXPECT_EQ(list->selection, int16_t(c.shown) - 1) << c.name;
    ui_element_release(list);
  }
}

// Two things mark the selection: the list's own highlight_frame, which follows the focus, and the
// highlight box inside the selected row.
TEST_F(UiListViewTest, TheHighlightLiesOnTheSelectedRowWhileTheListHoldsTheFocus) {
  UiListView* list = make(3, 5);
  list->selection = 1;
  ui_focus_switch(&ui_focus_holder, &other);
  // The selection alone is not enough: this update runs with a valid selection but without the
  // focus.
  list->update(0.0f);
  EXPECT_FALSE(highlighted(list->rows[1])) << "another target holds the focus";
  // The list takes part in focus through its input_target member, so that is what gets switched
  // to, not the list itself. The frame shows at once; the row's box is checked after the next
  // update.
  ui_focus_switch(&ui_focus_holder, &list->input_target);
  EXPECT_EQ(list->focused, 1);
  EXPECT_EQ(ui_element_get_visible_flag(list->highlight_frame), 1);
  list->update(0.0f);
  EXPECT_TRUE(highlighted(list->rows[1]));
  float b[4];
  ui_element_get_bounds(b, list->highlight_frame);
  Vec4 p;
  ui_element_get_position(&p, list->highlight_frame);
  EXPECT_FLOAT_EQ(b[2] - b[0], 400.0f);
  EXPECT_FLOAT_EQ(b[3] - b[1], 30.0f);
  // The bounds are relative to the element, so its position is added. Row 1 runs from 30 to 60,
  // which puts its centre at 45.
  EXPECT_FLOAT_EQ(p.y + (b[1] + b[3]) * 0.5f, 30.0f + 15.0f) << "centred on row 1";
  // Losing the focus hides it and tells the listener.
  ui_focus_switch(&ui_focus_holder, &other);
  EXPECT_EQ(list->focused, 0);
  EXPECT_EQ(ui_element_get_visible_flag(list->highlight_frame), 0);
  // No update runs between the focus change and this check, so losing the focus must clear the
  // row's box by itself.
  EXPECT_FALSE(highlighted(list->rows[1]));
  EXPECT_EQ(adapter.left, 1);
  // With no selection nothing is placed.
  list->selection = -1;
  ui_focus_switch(&ui_focus_holder, &list->input_target);
  ui_focus_switch(&ui_focus_holder, &other);
  // Written again because gaining the focus may repair the selection, as the highlight test below
  // shows with 5 becoming 0.
  list->selection = -1;
  list->update(0.0f);
  for (UiValueRow* row : list->rows) EXPECT_FALSE(highlighted(row));
  ui_element_release(list);
}

// With three slots and five items the selection stops at row 2: it does not wrap, and the list
// does not scroll. In these cases sound 25 goes with a move, 26 with a stop at either end and 27
// with a choice. The test never gives the list the focus, so navigation does not depend on it.
TEST_F(UiListViewTest, NavigationMovesTheSelectionWithItsSounds) {
  const struct {
    const char* name;
    int32_t count;
    int16_t from;
    uint32_t flags;
    int16_t to;
    int32_t result;
    std::vector<uint32_t> sounds;
    std::vector<int32_t> chosen;
  } cases[] = {
      {"previous at the first row", 5, 0, kListPrevious, 0, 0, {26}, {}},
      {"previous", 5, 2, kListPrevious, 1, 0, {25}, {}},
      {"next", 5, 1, kListNext, 2, 0, {25}, {}},
      {"next at the last shown row", 5, 2, kListNext, 2, 0, {26}, {}},
      {"next from no selection", 5, -1, kListNext, 0, 0, {25}, {}},
      {"next with one item", 1, 0, kListNext, 0, 0, {26}, {}},
      {"accept", 5, 1, kListAccept, 1, 1, {27}, {1}},
      {"accept with no selection", 5, -1, kListAccept, -1, 1, {}, {}},
      {"any input without rows", 0, -1, kListNext | kListAccept, -1, 0, {}, {}},
      {"no bits", 5, 1, 0x1000, 1, 0, {}, {}},
  };
  for (const auto& c : cases) {
    adapter = Adapter{};
    UiListView* list = make(3, c.count);
    list->selection = c.from;
    // Drops whatever was recorded while the list was made, so that only the sounds of this one
    // input are compared.
    SoundRecorder::clear();
    // Accept without a selection is still consumed (1) but makes no sound and chooses nothing.
    // With no rows even accept gives 0.
    EXPECT_EQ(input(list, c.flags), c.result) << c.name;
    EXPECT_EQ(list->selection, c.to) << c.name;
    EXPECT_EQ(SoundRecorder::take(), c.sounds) << c.name;
    EXPECT_EQ(adapter.chosen, c.chosen) << c.name;
    ui_element_release(list);
  }
}

TEST_F(UiListViewTest, TheHighlightFollowsAMoveAndBackReturnsTheFocus) {
  UiListView* list = make(3, 5);
  // Takes the focus first so that the holder has somewhere to return to when the list gives it up.
  ui_focus_switch(&ui_focus_holder, &before);
  // Only rows 0 to 2 are shown, so 5 is out of range. On focus it becomes 0, not the last row as a
  // refill would make it.
  list->selection = 5;
  ui_focus_switch(&ui_focus_holder, &list->input_target);
  EXPECT_EQ(list->selection, 0) << "a selection past the rows is repaired on focus";
  list->update(0.0f);
  ASSERT_TRUE(highlighted(list->rows[0]));
  // The input handler moves the highlight itself: both rows are right without another update.
  input(list, kListNext);
  EXPECT_TRUE(highlighted(list->rows[1]));
  EXPECT_FALSE(highlighted(list->rows[0]));
  // Back while focused: sound 26, the listener told, the focus back where
  // it was.
  SoundRecorder::clear();
  EXPECT_EQ(input(list, kListBack), 1);
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{26}));
  EXPECT_EQ(adapter.backs, 1);
  // Back has handed the focus to the target that held it before, so the list is no longer focused
  // and the next back takes the silent path.
  EXPECT_EQ(ui_focus_holder.current, &before);
  // Not focused: no sound, the listener still told.
  EXPECT_EQ(input(list, kListBack), 1);
  EXPECT_TRUE(SoundRecorder::take().empty());
  EXPECT_EQ(adapter.backs, 2);
  ui_element_release(list);
}

// A neighbour that refuses the focus is passed over by asking it for its own neighbour in the same
// direction, until one accepts or the chain ends.
TEST_F(UiListViewTest, TheNeighbourChainSkipsTargetsThatRefuse) {
  UiListView* list = make(3, 2);
  refusing.next = &accepting;
  ui_list_view_set_neighbour(list, 1, &refusing);
  EXPECT_EQ(list->input_target.neighbour(1), &accepting);
  // Only side 1 was linked, so side 0 has nothing to offer and gives null.
  EXPECT_EQ(list->input_target.neighbour(0), nullptr);
  ui_focus_switch(&ui_focus_holder, &list->input_target);
  SoundRecorder::clear();
  // Reaches accepting through refusing, so the input uses the same chain as neighbour(1) and plays
  // the move sound.
  EXPECT_EQ(input(list, kListFocusAfter), 1);
  EXPECT_EQ(ui_focus_holder.current, &accepting);
  EXPECT_EQ(SoundRecorder::take(), (std::vector<uint32_t>{25}));
  // An empty list refuses the focus.
  UiListView* empty = make(3, 0);
  EXPECT_FALSE(empty->input_target.accepts_focus());
  ui_element_release(list);
  ui_element_release(empty);
}

// status_mode decides what is seen: mode 1 shows the container with the rows, while the other
// modes used here hide it. The rows are not thrown away, only hidden.
TEST_F(UiListViewTest, AStatusBlockTakesTheRowsPlace) {
  UiListView* list = make(3, 2);
  EXPECT_EQ(ui_element_get_visible_flag(list->container), 1);
  ui_status_panel_set_mode(list, 4);
  ASSERT_NE(list->status_stack, nullptr);
  EXPECT_EQ(ui_element_get_visible_flag(list->container), 0);
  EXPECT_EQ(ui_element_child_count(list->status_stack), 3) << "image, spacer, text";
  EXPECT_EQ(ui_element_get_child(list->status_stack, 0), list->status_image);
  EXPECT_EQ(std::string(ui_text_get_string(list->status_text)), get_message_text(uc::kListStatusMessages[4]));
  // The same mode again builds nothing.
  UiImage* image = list->status_image;
  // The unchanged image pointer proves the early exit; a rebuild would replace the block's
  // contents.
  ui_status_panel_set_mode(list, 4);
  EXPECT_EQ(list->status_image, image);
  // Back to the rows: the block hidden, its image gone.
  ui_status_panel_set_mode(list, 1);
  EXPECT_EQ(list->status_image, nullptr);
  // The stack object outlives the switch and is merely hidden, whereas status_image is reset to
  // null.
  EXPECT_EQ(ui_element_get_visible_flag(list->status_stack), 0);
  EXPECT_EQ(ui_element_get_visible_flag(list->container), 1);
  // A mode past the table is kept and builds nothing.
  ui_status_panel_set_mode(list, 12);
  EXPECT_EQ(list->status_mode, 12);
  EXPECT_EQ(list->status_image, nullptr);
  EXPECT_EQ(ui_element_get_visible_flag(list->container), 0);
  // A message always builds a new block, in mode 3 as well.
  ui_status_panel_show_message(list, 133);
  image = list->status_image;
  ui_status_panel_show_message(list, 133);
  EXPECT_NE(list->status_image, image);
  EXPECT_EQ(list->status_mode, 3);
  // Still three after two messages in a row: the new image, spacer and text replace the old ones
  // and are not added to them.
  EXPECT_EQ(ui_element_child_count(list->status_stack), 3);
  // The viewport is the list's bounds and clip.
  ui_clip_panel_set_size(list, 400.0f, 100.0f);
  float b[4];
  ui_element_get_bounds(b, list);
  EXPECT_EQ((std::vector<float>(b, b + 4)), (std::vector<float>{0.0f, 0.0f, 400.0f, 100.0f}));
  EXPECT_EQ((std::vector<float>(list->clip_rect, list->clip_rect + 4)),
            (std::vector<float>{0.0f, 0.0f, 400.0f, 100.0f}));
  ui_element_release(list);
}

// Each text change feeds the list's widest_label, and update then starts the part after the label
// at one common x for all rows.
TEST_F(UiListViewTest, TheLabelColumnIsAsWideAsTheWidestLabel) {
  UiListView* list = make(2, 2);
  ui_value_row_set_text(list->rows[0], 7);
  ui_value_row_set_text(list->rows[1], 1234);
  float b[4];
  ui_element_get_bounds(b, list->rows[1]->label);
  // Row 1 holds the longer text, so its label sets the column width although row 0 was given its
  // text first.
  EXPECT_FLOAT_EQ(list->widest_label, b[2] - b[0]);
  list->update(0.0f);
  Vec4 a, c;
  ui_element_get_position(&a, list->rows[0]->composite);
  ui_element_get_position(&c, list->rows[1]->composite);
  EXPECT_FLOAT_EQ(a.x, c.x);
  // Backward placement: a part ending at 200 starts at its width before it.
  UiValueRow* row = list->rows[0];
  UiSpacer* part = ui_spacer_create(40.0f, 10.0f);
  // The part is 40 wide and ends at 200, so it starts at 160. The return value lies a further
  // edge_inset to the left, where the next part placed backward can end.
  EXPECT_FLOAT_EQ(ui_value_row_place_backward(row, part, 200.0f, 0.0f), 200.0f - 40.0f - row->edge_inset());
  Vec4 q;
  ui_element_get_position(&q, part);
  EXPECT_FLOAT_EQ(q.x, 160.0f);
  ui_element_release(part);
  ui_element_release(list);
}

}  // namespace
}  // namespace vantor

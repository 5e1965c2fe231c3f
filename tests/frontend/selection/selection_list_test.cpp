// The selection lists: the source's flags (sized when the dialog is built,
// writes past them ignored, select-all over a grown list), the rows (ticks
// reach the source, recycled rows show their own entry, a missing icon and
// a missing text), the dialog's select-all and done, and the request and
// friend lists over the request layer and the platform friends list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "data/requests/request_entries.h"
#include "frontend/constants.h"
#include "frontend/selection/selection_dialogs.h"
#include "online/platform/platform_services.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_titled_panel.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

// A source of n items whose count a test can change.
class CountedSource : public SelectionItemSource {
 public:
  explicit CountedSource(int32_t n) : SelectionItemSource(200.0f), n(n) {}
  // Read afresh on each call, so raising n after reset_flags gives a source with more items than
  // flags.
  int32_t item_count() override { return n; }
  UiElement* create_item(int32_t index) override {
    // The row starts from the source's present flag, so a row built after a flag has changed shows
    // the change.
    return check_row_build_single(this, uint32_t(index), flag(index), "row", row_width);
  }
  // Claims the row was reused and leaves it untouched; the tests that look at recycled content use
  // FriendSource instead.
  uint8_t reuse_item(int32_t, UiElement*) override { return 1; }
  int32_t n;
};

// Reads through flag(), so n may be larger than the source's flag_count: the grown case below asks
// for four flags where two exist and expects 0 for the other two.
std::vector<uint8_t> flags_of(const SelectionItemSource& s, int32_t n) {
  std::vector<uint8_t> out;
  for (int32_t i = 0; i < n; ++i) out.push_back(s.flag(i));
  return out;
}

// The request entries and the platform friends list are shared by the whole process, so they are
// emptied both before and after a test.
class SelectionTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    request_entries_reset();
    friends_list.entries.clear();
    friends_list.enumeration_complete = 1;  // the refresh keeps the list as it is
  }
  void TearDown() override {
    request_entries_reset();
    friends_list.entries.clear();
    friends_list.enumeration_complete = 0;
    EntryTest::TearDown();
  }
  // Appends to the platform list. Call it before the source or dialog is made, since FriendSource
  // copies the list when constructed. The name and the display name differ, so a row that showed
  // the wrong one would fail its check.
  static void friends(std::vector<std::string> names) {
    for (const std::string& n : names) {
      TextRecord128 e;
      e.name = "key:" + n;
      e.display_name = n;
      friends_list.entries.push_back(e);
    }
  }
  // Hands the dialog a release event as if it came from the element, so no pointer position or
  // layout is needed.
  static void click(SelectionListDialog* dialog, UiElement* element) {
    dialog->on_child_event(element, kUiPointerReleaseInside, nullptr);
  }
};

TEST_F(SelectionTest, FlagsAreSizedWhenResetAndWritesPastThemAreIgnored) {
  struct Case {
    const char* name;
    int32_t count_at_reset;
    int32_t count_later;
    // The index -1 is taken by select-all, which is why the negative write below uses -5.
    std::vector<std::pair<int32_t, int32_t>> writes;  // set_flag; index -1: set_all_flags
    std::vector<uint8_t> flags;                       // over count_later items
  } cases[] = {
      {"empty source, select all", 0, 0, {{-1, 1}}, {}},
      {"a write past the count", 2, 2, {{1, 1}, {2, 1}, {-5, 1}}, {0, 1}},
      {"grown after the reset", 2, 4, {{-1, 1}}, {1, 1, 0, 0}},
      {"select all then none", 3, 3, {{-1, 1}, {-1, 0}}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedSource source(c.count_at_reset);
    // Sizes the flags to the count of this moment and clears them. In the grown case that is two
    // flags, so select-all after the count becomes 4 gives 1, 1, 0, 0.
    source.reset_flags();
    EXPECT_EQ(source.flag_count, uint32_t(c.count_at_reset));
    source.n = c.count_later;
    for (auto [index, value] : c.writes) {
      if (index == -1)
        source.set_all_flags(value);
      else
        source.set_flag(index, value);
    }
    EXPECT_EQ(flags_of(source, c.count_later), c.flags);
  }
}

TEST_F(SelectionTest, ARowsTickReachesItsSourceAndItsInitialStateIsStored) {
  CountedSource source(3);
  source.reset_flags();
  // Flag 2 is still 0 after the reset; building the row with an initial state of 1 is what sets
  // it.
  CheckRow* row = check_row_build_single(&source, 2, 1, "title", 200.0f);
  EXPECT_EQ(source.flag(2), 1);
  EXPECT_EQ(row->toggle->checked_state(), 1);
  EXPECT_EQ(ui_element_is_visible(row->toggle->on_image), 1);
  // The player's press flips the check box; the flag follows both ways.
  row->toggle->handle_input(kUiPointerReleaseInside, nullptr);
  EXPECT_EQ(source.flag(2), 0);
  row->set_checked(1);
  EXPECT_EQ(source.flag(2), 1);
  // The row is as wide as it was built for, as tall as its lines.
  float bounds[4];
  ui_element_get_bounds(bounds, row);
  EXPECT_EQ(bounds[2], 200.0f);
  EXPECT_GT(bounds[3], 0.0f);
  // The row was built without a dialog to hold it, so the test releases it itself.
  ui_element_release(row);
}

TEST_F(SelectionTest, RequestRowsShowTheStateTextAndAMissingIconLeavesOnlyTheSpacers) {
  EXPECT_STREQ(request_state_text(0), get_message_text(260));
  EXPECT_STREQ(request_state_text(1), get_message_text(261));
  EXPECT_STREQ(request_state_text(7), "-");
  // State 7 has no text of its own, so its row's detail falls back to the dash checked above, and
  // the icon name matches no picture.
  request_entries_replace({{7, "no_such_icon", "Aster", "a"}});
  RequestEntrySource source(300.0f);
  source.reset_flags();
  auto* row = dynamic_cast<CheckRow*>(source.create_item(0));
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(ui_text_get_string(row->title), "Aster");
  EXPECT_STREQ(ui_text_get_string(row->detail), "-");
  // Column: gap, line, gap, divider; the line: spacer, spacer, title, spacer, detail.
  ASSERT_EQ(row->content->children.size(), 4u);
  const UiElement* line = row->content->children[1];
  ASSERT_EQ(line->children.size(), 5u);
  EXPECT_EQ(line->children[2], row->title);
  EXPECT_EQ(line->children[4], row->detail);
  // There is one entry, so index 1 is just past the end and yields null, not an empty row.
  EXPECT_EQ(source.create_item(1), nullptr);
  ui_element_release(row);
}

TEST_F(SelectionTest, RecycledRowsShowTheirOwnEntryAndTick) {
  friends({"Aster", "Cobalt", "Ember"});
  FriendSource source(300.0f);
  source.reset_flags();
  source.set_flag(2, 1);
  auto* row = dynamic_cast<CheckRow*>(source.create_item(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->detail, nullptr);
  // One row is passed through the entries from last to first. Entry 2 is ticked, so the step to
  // entry 1 proves that reuse clears a tick left by the entry shown before, as well as changing
  // the title.
  for (int32_t index : {2, 1, 0}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(source.reuse_item(index, row), 1);
    EXPECT_EQ(ui_text_get_string(row->title), source.friends[size_t(index)].display_name);
    EXPECT_EQ(row->toggle->checked_state(), index == 2 ? 1 : 0);
  }
  // The copy was taken at construction: the platform list may change.
  friends_list.entries.clear();
  EXPECT_EQ(source.item_count(), 3);
  ui_element_release(row);
}

TEST_F(SelectionTest, SelectAllAlternatesItsLabelAndDoneSubmitsTheTickedRequests) {
  request_entries_replace({{0, "gift", "Aster sent a gift", "link/a"}, {1, "help", "Cobalt asks", "link/b"}});
  auto* dialog = request_dialog_open();
  ASSERT_EQ(dialog->source->flag_count, 2u);
  // The list places its rows during update; until then there are none in placed to look at.
  dialog->scroll_list->update(0.0f);
  EXPECT_EQ(ui_scroll_list_placed_count(dialog->scroll_list), 2);
  // Fetches the button's string at each call, so it follows the change from message 120 to 121 and
  // back.
  auto label = [&] { return std::string(ui_text_get_string(dialog->select_all_button->label)); };
  EXPECT_EQ(label(), get_message_text(120));
  click(dialog, dialog->select_all_button);
  EXPECT_EQ(flags_of(*dialog->source, 2), (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(label(), get_message_text(121));
  // The rebuilt rows show the flags.
  for (UiElement* e : dialog->scroll_list->placed) EXPECT_EQ(dynamic_cast<CheckRow*>(e)->toggle->checked_state(), 1);
  click(dialog, dialog->select_all_button);
  EXPECT_EQ(flags_of(*dialog->source, 2), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(label(), get_message_text(120));
  // Tick the second row and confirm.
  auto* second = dynamic_cast<CheckRow*>(dialog->scroll_list->placed.back());
  second->toggle->handle_input(kUiPointerReleaseInside, nullptr);
  click(dialog, dialog->done_button);
  // Both flags were cleared by the second click, so the second row's tick alone decides what is
  // sent: link/b without link/a.
  EXPECT_EQ(request_links_submitted(), std::vector<std::string>{"link/b"});
  // Done has taken the dialog off the modal stack, so the dialog pointer is not used again.
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(SelectionTest, DoneWithNothingTickedSubmitsNothingAndTheCloseControlSkipsDone) {
  request_entries_replace({{0, "gift", "Aster", "link/a"}});
  RequestSelectDialog* first = request_dialog_open();
  click(first, first->done_button);
  EXPECT_TRUE(request_links_submitted().empty());
  auto* dialog = request_dialog_open();
  // With the entry ticked, an empty result shows that the close control itself skips the submit.
  // Without the tick, done would have sent nothing either.
  dialog->source->set_all_flags(1);
  click(dialog, ui_titled_panel_get_marker(dialog->panel));
  EXPECT_TRUE(request_links_submitted().empty());
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(SelectionTest, APadMovesOverTheButtonsAndTheRowsAndTicksTheFocusedRow) {
  friends({"Aster", "Cobalt"});
  auto* dialog = friend_dialog_open();
  dialog->scroll_list->update(0.0f);
  // Sends one key as a list input event and returns whether the dialog took it.
  auto pad = [&](uint32_t key) {
    UiInputEvent event{};
    event.reserved_word = key;
    return dialog->handle_input(kUiInputList, &event);
  };
  EXPECT_EQ(dialog->focused, dialog->select_all_button);
  pad(kUiKeyDown);
  EXPECT_EQ(dialog->focused, dialog->done_button);
  pad(kUiKeyDown);
  // The focus order is select-all, done, first row, second row, then round again, so two presses
  // from done reach the second row.
  pad(kUiKeyDown);
  auto* second = dynamic_cast<CheckRow*>(dialog->scroll_list->placed.back());
  EXPECT_EQ(dialog->focused, second->toggle);
  // The focused check shows it in the pulse's colour; the other stays plain.
  auto* first = dynamic_cast<CheckRow*>(dialog->scroll_list->placed.front());
  // Ten steps of 0.05 carry the pulse half a second on, so its colour has moved from the plain 1.
  // The off image is the one to look at, as neither row is ticked yet.
  for (int i = 0; i < 10; ++i) {
    first->toggle->update(0.05f);
    second->toggle->update(0.05f);
  }
  EXPECT_NE(second->toggle->off_image->colour.y, 1.0f);
  EXPECT_EQ(first->toggle->off_image->colour.y, 1.0f);
  EXPECT_TRUE(pad(kUiKeyConfirm));
  EXPECT_EQ(flags_of(*dialog->source, 2), (std::vector<uint8_t>{0, 1}));
  pad(kUiKeyDown);  // round to select-all, which ticks everything
  EXPECT_EQ(dialog->focused, dialog->select_all_button);
  // One row is already ticked, and both end up ticked: select-all sets the flags to one value and
  // does not flip them row by row.
  pad(kUiKeyConfirm);
  EXPECT_EQ(flags_of(*dialog->source, 2), (std::vector<uint8_t>{1, 1}));
  // Up from select-all wraps to the last row. Focus is read from the dialog, not from second,
  // because the rows were rebuilt.
  pad(kUiKeyUp);
  EXPECT_EQ(dynamic_cast<RowToggle*>(dialog->focused)->checked_state(), 1);
}

TEST_F(SelectionTest, AFriendDialogWithNoFriendsStillSelectsAllAndCloses) {
  auto* dialog = friend_dialog_open();
  EXPECT_EQ(dialog->source->flag_count, 0u);
  dialog->scroll_list->update(0.0f);
  EXPECT_EQ(ui_scroll_list_placed_count(dialog->scroll_list), 0);
  // With no flags to set, the button still changes its label to message 121.
  click(dialog, dialog->select_all_button);
  EXPECT_STREQ(ui_text_get_string(dialog->select_all_button->label), get_message_text(121));
  click(dialog, dialog->done_button);
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(SelectionTest, TheDialogsFrameKeepsItsExtraHeightBelowTheBody) {
  auto* dialog = friend_dialog_open();
  float body[4];
  float frame[4];
  ui_element_get_bounds(body, dialog->body);
  ui_element_get_bounds(frame, dialog->panel->frame);
  // Heights are differences of two edges, so where the frame and the body sit does not matter,
  // only how much taller the frame is.
  EXPECT_FLOAT_EQ((frame[3] - frame[1]) - (body[3] - body[1]), vantor::frontend_constants::kSelectionExtraHeight);
  // Nothing in this test closes the dialog, so it is popped here and does not stay on the modal
  // stack.
  ui_modal_pop(dialog);
}

}  // namespace
}  // namespace vantor::testing

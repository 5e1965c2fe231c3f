// The dialog of list rows: the entries set on it fill its list's rows,
// even rows and odd rows in their two colours, the message box shows as
// many buttons as it is asked for, and rows whose cells are released show
// empty.
#include <gtest/gtest.h>

#include <memory>

#include "ui/constants.h"
#include "ui/dialogs/list_dialog.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

bool same(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

class UiListDialogTest : public UiTest {};

TEST_F(UiListDialogTest, EntriesFillTheRowsInTheirParityColours) {
  auto* dialog = new UiDialog;
  ui_dialog_build(dialog, 0, 1, 1);
  ui_element_add_child(ui_manager_root_get(), dialog);
  ui_message_box_layout(dialog, "RECORDS", "THE BEST OF THE WEEK", 2, 0, nullptr);
  ui_dialog_set_row(dialog, 0, "FIRST", nullptr, 120);
  ui_dialog_set_row(dialog, 1, "SECOND", "MORE", 80);
  EXPECT_EQ(dialog->row_count(), 2);
  ASSERT_EQ(dialog->list->rows.size(), 2u);
  EXPECT_EQ(dialog->list->shown_rows, 2);
  for (int i = 0; i < 2; ++i) {
    UiValueRow* row = dialog->list->rows[size_t(i)];
    ASSERT_NE(row->frame, nullptr);
    const int32_t entry = i % 2 == 0 ? uc::kDialogRowEvenColour : uc::kDialogRowOddColour;
    EXPECT_TRUE(same(row->frame->colour, ui_colour_palette[entry])) << i;
    EXPECT_EQ(ui_element_get_visible_flag(row->content), 1) << i;
  }
  for (int32_t i = 0; i < uc::kDialogButtons; ++i)
    EXPECT_EQ(ui_element_get_visible_flag(dialog->buttons[i]), i < 2 ? 1 : 0) << i;
  // Off the end of the entries nothing is set.
  ui_dialog_set_row(dialog, uc::kDialogRows, "PAST", nullptr, 1);
  EXPECT_EQ(dialog->row_count(), 2);
  // With their cells released, the rows show nothing but their frames.
  ui_dialog_clear_rows(dialog);
  ui_list_view_fill_rows(dialog->list);
  for (UiValueRow* row : dialog->list->rows) EXPECT_EQ(ui_element_get_visible_flag(row->content), 0);
  ui_element_release(dialog);
}

// The pad's cursor on the shown buttons: it starts on the first, left and
// right move it round them (the hidden third is never a stop), A presses
// the focused one.
TEST_F(UiListDialogTest, ThePadsCursorGoesRoundTheShownButtonsAndAPressesIt) {
  auto* dialog = new UiDialog;
  ui_dialog_build(dialog, 0, 1, 1);
  ui_element_add_child(ui_manager_root_get(), dialog);
  ui_message_box_layout(dialog, "RECORDS", "THE BEST OF THE WEEK", 2, 0, nullptr);
  ASSERT_EQ(dialog->focused, dialog->buttons[0]);
  EXPECT_EQ(ui_element_is_pointer_inside(dialog->buttons[0]), 1);
  struct Step {
    uint32_t key;
    int32_t focused;
  } steps[] = {{kUiKeyRight, 1}, {kUiKeyRight, 0}, {kUiKeyLeft, 1}, {kUiKeyLeft, 0}, {kUiKeyLeft, 1}};
  for (const Step& s : steps) {
    UiInputEvent e{};
    e.reserved_word = s.key;
    EXPECT_TRUE(dialog->handle_input(kUiInputList, &e));
    EXPECT_EQ(dialog->focused, dialog->buttons[s.focused]);
    EXPECT_EQ(ui_element_is_pointer_inside(dialog->buttons[s.focused]), 1);
    EXPECT_EQ(ui_element_is_pointer_inside(dialog->buttons[1 - s.focused]), 0);
  }
  // A presses the focused button: the cancel, which the dialog's handler sees.
  int32_t presses = 0;
  // The dialog's own handler of the button is replaced, so it is freed here.
  std::unique_ptr<UiEventHandler> routed(ui_element_get_handler(dialog->buttons[1]));
  ui_element_set_handler(dialog->buttons[1], new UiHandlerAdaptor(&presses, [](void* n, UiElement*, int32_t kind,
                                                                                const UiInputEvent*) {
                           if (kind == kUiPointerReleaseInside) ++*static_cast<int32_t*>(n);
                           return 1;
                         }));
  UiInputEvent ok{};
  ok.reserved_word = kUiKeyConfirm;
  EXPECT_TRUE(dialog->handle_input(kUiInputList, &ok));
  EXPECT_EQ(presses, 1);
  ui_element_release(dialog);
}

}  // namespace
}  // namespace vantor

// The dialog of list rows: the entries set on it fill its list's rows,
// even rows and odd rows in their two colours, the message box shows as
// many buttons as it is asked for, and rows whose cells are released show
// empty.
#include <gtest/gtest.h>

#include "ui/constants.h"
#include "ui/dialogs/list_dialog.h"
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

}  // namespace
}  // namespace vantor

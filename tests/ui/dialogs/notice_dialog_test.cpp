// The notice dialog: its texts, its two close events and the closed byte it
// leaves however it goes.
#include <gtest/gtest.h>

#include <memory>

#include "ui/dialogs/notice_dialog.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

using NoticeDialogTest = UiTest;

TEST_F(NoticeDialogTest, EveryWayOutSetsTheClosedByte) {
  SoundRecorder sounds;
  struct Case {
    const char* name;
    int way;  // 0 first close, 1 second close, 2 the stack cleared
    std::vector<uint32_t> sounds;
  };
  for (const Case& c : {Case{"first", 0, {27}}, Case{"second", 1, {26}}, Case{"cleared", 2, {}}}) {
    SCOPED_TRACE(c.name);
    ui_modal_clear();
    step();
    SoundRecorder::clear();
    auto closed = std::make_shared<uint8_t>(0);
    notice_dialog_open("label text", closed);
    ASSERT_EQ(ui_modal_count(), 1);
    auto* dialog = dynamic_cast<NoticeDialog*>(ui_modal_top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->label_text(), "label text");
    EXPECT_NE(dialog->title(), nullptr);
    EXPECT_NE(dialog->row(), nullptr);
    EXPECT_EQ(*closed, 0);
    if (c.way == 0) { EXPECT_EQ(dialog->close_first(), 1); }
    if (c.way == 1) { EXPECT_EQ(dialog->close_second(), 1); }
    if (c.way == 2) ui_modal_clear();
    EXPECT_EQ(ui_modal_count(), 0);
    EXPECT_EQ(SoundRecorder::take(), c.sounds);
    // The page goes with the next flush at the latest.
    step();
    EXPECT_EQ(*closed, 1);
  }
  // A dialog whose job holds no byte any more closes all the same.
  notice_dialog_open("x", nullptr);
  ui_modal_clear();
  step();
}

}  // namespace
}  // namespace vantor

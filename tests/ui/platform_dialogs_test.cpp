// The platform dialogs as list rows: their headings, labels, buttons and
// texts from the message texts, and their choices reaching the handlers
// they were made with; the list row's build.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/message_texts.h"
#include "ui/platform_dialogs.h"

namespace vantor {
namespace {

// The handlers are plain function pointers and cannot capture, so they log here; the order of
// entries shows which button reached which handler.
std::vector<std::string> g_calls;
int32_t restart(void* d) {
  g_calls.push_back("restart");
  return 1;
}
int32_t resume(void* d) {
  g_calls.push_back("continue");
  return 1;
}

class PlatformDialogs : public ::testing::Test {
 protected:
  PlatformDialogs() {
    // Each text spells its own id, so a heading of "m434" proves which text was read.
    for (int32_t id : {175, 434, 435, 436, 437, 557, 558, 559})
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
    g_calls.clear();
  }
  ~PlatformDialogs() override {
    // Open modals and message texts are global and would otherwise carry over into the next test.
    ui_modal_clear();
    message_texts_reset();
  }
};

TEST_F(PlatformDialogs, TheDeviceLostDialogsTwoChoices) {
  DeviceLostDialog d(&restart, &resume);
  EXPECT_EQ(d.heading, "m434");
  EXPECT_EQ(d.label, "m435");
  EXPECT_EQ(d.id, 44);
  // The first button has the higher id, yet it runs the first handler given, restart.
  EXPECT_EQ(d.first_button, 437);
  EXPECT_EQ(d.second_button, 436);
  EXPECT_EQ(d.button_count, 2);
  EXPECT_EQ(d.first_button_pressed(), 1);
  EXPECT_EQ(d.second_button_pressed(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"restart", "continue"}));
}

TEST_F(PlatformDialogs, TheContentDialogsTexts) {
  ContentLostDialog lost(&restart);
  EXPECT_EQ(lost.heading, "m557");
  EXPECT_EQ(lost.text_a, "m558");
  EXPECT_EQ(lost.text_b, "m175");
  lost.first_button_pressed();
  EXPECT_EQ(g_calls, std::vector<std::string>{"restart"});

  // The message is kept as given, while the heading and second text come from the message texts.
  auto error = std::make_unique<ContentErrorDialog>("Broken: X");
  EXPECT_EQ(error->heading, "m559");
  EXPECT_EQ(error->text_a, "Broken: X");
  EXPECT_EQ(error->text_b, "m175");
  // The push moves ownership away from error, so this raw pointer is for use only until the press
  // closes the page; after that just the count is read.
  ContentErrorDialog* page = error.get();
  ui_modal_push(std::move(error), 1);
  EXPECT_EQ(ui_modal_count(), 1);
  EXPECT_EQ(page->first_button_pressed(), 1);  // closes itself
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(PlatformDialogs, TheRowBuildsOnlyTheButtonsItIsGiven) {
  UiListRow row("h", 44, 10.0f);
  // An id of 0 means no button: the second keeps its own slot and the count is 1.
  ui_list_row_build(&row, 0, 12);
  EXPECT_EQ(row.button_count, 1);
  EXPECT_EQ(row.first_button, 0);
  EXPECT_EQ(row.second_button, 12);
  ui_list_row_set_label(&row, nullptr);
  EXPECT_EQ(row.label, "");
}

}  // namespace
}  // namespace vantor

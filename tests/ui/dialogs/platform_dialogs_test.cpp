// The platform dialogs as list rows: their headings, labels, buttons and
// texts from the message texts, and their choices reaching the handlers
// they were made with; the list row's build.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/dialogs/platform_dialogs.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/text/ui_text.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

std::vector<std::string> g_calls;
int32_t restart(void* d) {
  g_calls.push_back("restart");
  return 1;
}
int32_t resume(void* d) {
  g_calls.push_back("continue");
  return 1;
}

std::string str(const UiText* t) { return t ? ui_text_get_string(t) : "(none)"; }
std::string str(const UiElement* e) {
  if (auto* prompt = dynamic_cast<const UiButtonPrompt*>(e)) return str(prompt->label);
  return str(dynamic_cast<const UiText*>(e));
}

class PlatformDialogs : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (int32_t id : {12, 175, 434, 435, 436, 437, 557, 558, 559})
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
    g_calls.clear();
  }
  void TearDown() override {
    UiTest::TearDown();
    message_texts_reset();
  }
};

TEST_F(PlatformDialogs, TheDeviceLostDialogsTwoChoices) {
  DeviceLostDialog d(&restart, &resume);
  EXPECT_EQ(str(d.text), "m434");
  EXPECT_EQ(str(d.label), "m435");
  EXPECT_EQ(d.id, 44);
  EXPECT_EQ(d.width, 640.0f);
  EXPECT_EQ(d.first_button_text, 437);
  EXPECT_EQ(d.second_button_text, 436);
  EXPECT_EQ(str(d.first_button), "m437");
  EXPECT_EQ(str(d.second_button), "m436");
  EXPECT_EQ(d.button_count, 2);
  EXPECT_EQ(d.confirm(), 1);
  EXPECT_EQ(d.cancel(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"restart", "continue"}));
}

TEST_F(PlatformDialogs, TheContentDialogsTexts) {
  ContentLostDialog lost(&restart);
  EXPECT_EQ(str(lost.text), "m557");
  EXPECT_EQ(str(lost.caption), "m558");
  EXPECT_EQ(str(lost.body), "m175");
  lost.confirm();
  EXPECT_EQ(g_calls, std::vector<std::string>{"restart"});

  auto* page = new ContentErrorDialog("Broken: X");
  EXPECT_EQ(str(page->text), "m559");
  EXPECT_EQ(str(page->caption), "Broken: X");
  EXPECT_EQ(str(page->body), "m175");
  page->prepare();
  ASSERT_EQ(ui_modal_push(page, 1), 1);
  EXPECT_EQ(ui_modal_count(), 1);
  EXPECT_EQ(page->confirm(), 1);  // closes itself
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(PlatformDialogs, TheRowBuildsOnlyTheButtonsItIsGiven) {
  auto* row = new UiListRow("h", 44, 10.0f);
  ui_list_row_build(row, 0, 12);
  EXPECT_EQ(row->button_count, 1);
  EXPECT_EQ(row->first_button, nullptr);
  EXPECT_EQ(row->second_button_text, 12);
  EXPECT_EQ(str(row->second_button), "m12");
  ui_list_row_build(row, 434, 0);  // built once
  EXPECT_EQ(row->button_count, 1);
  row->row_set_title(nullptr);
  EXPECT_EQ(str(row->caption), "");
  ui_element_release(row);
}

}  // namespace
}  // namespace vantor

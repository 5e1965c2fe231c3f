// The platform dialogs as list rows: their headings, labels, buttons and
// texts from the message texts, and their choices reaching the handlers
// they were made with, also from the pad once pushed; the list row's build.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/dialogs/platform_dialogs.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

// Message texts go in as "m" plus their id, dialogs are built from them, and a string read back
// from a row tells which id it came from. The two handlers append their name to the list below, so
// its order shows which choice reached which handler. The first tests call confirm and cancel on
// the dialog itself; the last pushes dialogs onto the modal stack and sends them pad events.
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
// A prompt carries its text in its label, so it is tried first. An element that is neither a
// prompt nor a text casts to null and reads "(none)", as a missing button does, which keeps it
// apart from an empty text.
std::string str(const UiElement* e) {
  if (auto* prompt = dynamic_cast<const UiButtonPrompt*>(e)) return str(prompt->label);
  return str(dynamic_cast<const UiText*>(e));
}

class PlatformDialogs : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The dialogs take their texts while they are constructed, so these must be in place before a
    // test makes one.
    for (int32_t id : {12, 175, 434, 435, 436, 437, 557, 558, 559})
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
    g_calls.clear();
  }
  void TearDown() override {
    UiTest::TearDown();
    // The table is global; without the reset the "m" texts would reach tests of other suites.
    message_texts_reset();
  }
};

TEST_F(PlatformDialogs, TheDeviceLostDialogsTwoChoices) {
  DeviceLostDialog d(&restart, &resume);
  EXPECT_EQ(str(d.text), "m434");
  EXPECT_EQ(str(d.label), "m435");
  EXPECT_EQ(d.id, 44);
  EXPECT_EQ(d.width, 640.0f);
  // The ids run against the buttons: 437 goes on the first, 436 on the second.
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
  EXPECT_EQ(str(lost.first_button), "m175");
  EXPECT_EQ(lost.second_button, nullptr);
  lost.confirm();
  EXPECT_EQ(g_calls, std::vector<std::string>{"restart"});

  auto* page = new ContentErrorDialog("Broken: X");
  EXPECT_EQ(str(page->text), "m559");
  EXPECT_EQ(str(page->caption), "Broken: X");
  EXPECT_EQ(str(page->first_button), "m175");
  page->prepare();
  ASSERT_EQ(ui_modal_push(page, 1), 1);
  EXPECT_EQ(ui_modal_count(), 1);
  EXPECT_EQ(page->confirm(), 1);  // closes itself
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(PlatformDialogs, TheRowBuildsOnlyTheButtonsItIsGiven) {
  auto* row = new UiListRow("h", 44, 10.0f);
  // An id of 0 means no button: the first stays null, the count is 1 and 12 still goes to the
  // second place.
  ui_list_row_build(row, 0, 12);
  EXPECT_EQ(row->button_count, 1);
  EXPECT_EQ(row->first_button, nullptr);
  EXPECT_EQ(row->second_button_text, 12);
  EXPECT_EQ(str(row->second_button), "m12");
  ui_list_row_build(row, 434, 0);  // built once
  EXPECT_EQ(row->button_count, 1);
  // A null title empties the caption but keeps its element; a missing one would read "(none)".
  row->row_set_title(nullptr);
  EXPECT_EQ(str(row->caption), "");
  ui_element_release(row);
}

// Pushed as the platform pushes them, each dialog takes A and B and the
// screen below takes neither: A answers with the dialog's first choice, B
// with its second (a one-choice dialog keeps B to itself).
TEST_F(PlatformDialogs, APushedDialogTakesAAndBAndTheScreenBelowNothing) {
  auto* screen = new UiLayer;
  auto* below = new PadTaker;
  screen->add_child(below);
  ui_stage_show(screen, nullptr);
  step();
  const auto pad = [](uint32_t keys) {
    UiInputEvent e{};
    e.reserved_word = keys;
    return ui_input_dispatch(&e);
  };
  struct Case {
    const char* name;
    // A factory, so that the dialog is made inside the loop, after the previous one has been
    // cleared away.
    std::function<UiListRow*()> make;
    uint32_t key;
    std::vector<std::string> calls;
    bool closes;
  } cases[] = {
      {"storage removed, A", [] { return new DeviceLostDialog(&restart, &resume); }, kUiKeyConfirm, {"restart"}, false},
      {"storage removed, B", [] { return new DeviceLostDialog(&restart, &resume); }, kUiKeyBack, {"continue"}, false},
      {"content removed, A", [] { return new ContentLostDialog(&restart); }, kUiKeyConfirm, {"restart"}, false},
      {"content removed, B", [] { return new ContentLostDialog(&restart); }, kUiKeyBack, {}, false},
      {"content damaged, A", [] { return new ContentErrorDialog("X"); }, kUiKeyConfirm, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    below->keys.clear();
    UiListRow* dialog = c.make();
    dialog->prepare();
    ASSERT_EQ(ui_modal_push(dialog, 1), 1);
    step();
    // Up and Down must be taken without calling a handler. The case's own key comes last because
    // it may close the dialog, which could then no longer take the other two.
    for (uint32_t key : {kUiKeyUp, kUiKeyDown, c.key}) EXPECT_EQ(pad(key), 1);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_TRUE(below->keys.empty()) << "the screen below took a press";
    EXPECT_EQ(ui_modal_count(), c.closes ? 0 : 1);
    ui_modal_clear();
    step();
  }
}

}  // namespace
}  // namespace vantor

// The dialogs on the dialog base, the list row's base, the choice panel and
// the notices: which action each way of answering a dialog runs, what it
// sounds and that it pops itself; the row's back and button rules and its
// texts one under the other; the notice queue's order, close and
// replacement on the notices' own stages; the play notice's time-out and
// dismissal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "platform/system/user_slot.h"
#include "ui/bars/bar_panels.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/dialogs/choice_panel.h"
#include "ui/dialogs/info_dialog.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/dialogs/play_notice.h"
#include "ui/dialogs/ui_notice.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_row.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/ui_titled_panel.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

UiInputEvent keys(uint32_t bits) {
  UiInputEvent e;
  e.reserved_word = bits;
  return e;
}

void press(UiElement* e, int32_t kind, uint32_t bits) {
  const UiInputEvent event = keys(bits);
  e->handle_input(kind, &event);
}

class Dialogs : public UiContentTest {};

// A dialog that records which action ran; the actions close it as the
// message dialog's own do.
class Recorded : public UiMessageDialog {
 public:
  explicit Recorded(std::vector<std::string>* log) : UiMessageDialog(0, 1, "Title"), log_(log) {}
  int32_t on_accept() override {
    log_->push_back("accept");
    return UiMessageDialog::on_accept();
  }
  int32_t on_cancel() override {
    log_->push_back("cancel");
    return UiMessageDialog::on_cancel();
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(Dialogs, EveryWayOfAnsweringAMessageDialogRunsItsActionAndPopsIt) {
  struct Case {
    const char* name;
    int32_t buttons;  // 1: accept only, 2: accept and cancel
    std::function<void(Recorded*)> answer;
    std::vector<std::string> actions;
    std::vector<uint32_t> sounds;
  };
  const Case cases[] = {
      {"controller accept", 2, [](Recorded* d) { press(d, kUiInputList, kUiKeyConfirm); },
       {"accept"}, {27}},
      {"controller back", 2, [](Recorded* d) { press(d, kUiInputList, kUiKeyBack); },
       {"cancel"}, {26}},
      {"focus moved, then accept", 2,
       [](Recorded* d) {
         UiInputEvent down = keys(kUiKeyDown), ok = keys(kUiKeyConfirm);
         d->handle_input(kUiInputList, &down);
         d->handle_input(kUiInputList, &ok);
       },
       {"cancel"}, {25, 26}},
      {"focus moved down, then back up, then accept", 2,
       [](Recorded* d) {
         UiInputEvent down = keys(kUiKeyDown), up = keys(kUiKeyUp), ok = keys(kUiKeyConfirm);
         d->handle_input(kUiInputList, &down);
         d->handle_input(kUiInputList, &up);
         d->handle_input(kUiInputList, &ok);
       },
       {"accept"}, {25, 25, 27}},
      {"right leaves the focus on the upper button", 2,
       [](Recorded* d) {
         UiInputEvent right = keys(kUiKeyRight), ok = keys(kUiKeyConfirm);
         d->handle_input(kUiInputList, &right);
         d->handle_input(kUiInputList, &ok);
       },
       {"accept"}, {27}},
      {"accept button released inside", 2,
       [](Recorded* d) { d->accept_button->handle_input(kUiPointerReleaseInside, nullptr); }, {"accept"}, {27, 27}},
      {"cancel button pressed", 2, [](Recorded* d) { d->cancel_button->handle_input(kUiPointerPress, nullptr); },
       {"cancel"}, {26, 28}},
      {"one button, back", 1, [](Recorded* d) { press(d, kUiPointerReleaseInside, kUiKeyBack); },
       {"cancel"}, {26}},
      {"close marker", 1,
       [](Recorded* d) { d->on_child_event(ui_titled_panel_get_marker(d->panel), kUiPointerReleaseInside, nullptr); },
       {}, {}},
  };
  SoundRecorder sounds;
  for (const Case& c : cases) {
    std::vector<std::string> log;
    auto* dialog = new Recorded(&log);
    if (c.buttons == 2)
      ui_message_dialog_fill(dialog, "Text", "Yes", "No");
    else
      ui_message_dialog_fill(dialog, "Text", "OK", nullptr);
    ASSERT_EQ(ui_modal_push(dialog, 0), 1) << c.name;
    SoundRecorder::clear();
    c.answer(dialog);
    EXPECT_EQ(log, c.actions) << c.name;
    EXPECT_EQ(SoundRecorder::take(), c.sounds) << c.name;
    EXPECT_EQ(ui_modal_count(), 0) << c.name << ": the dialog popped itself";
    step();
  }
}

// In the pointer mode a modal page still takes the pad: A reaches the dialog
// through the input pump, with a current text panel and without one.
TEST_F(Dialogs, AModalPageTakesThePadAlsoInThePointerMode) {
  struct PointerGame : FakeUiGame {
    uint8_t pointer_mode() override { return 1; }
  } pointer;
  ui_game_services_set(&pointer);
  for (const bool panel : {false, true}) {
    SCOPED_TRACE(panel ? "with a text panel" : "without one");
    std::vector<std::string> log;
    auto* dialog = new Recorded(&log);
    ui_message_dialog_fill(dialog, "Text", "OK", nullptr);
    ASSERT_EQ(ui_modal_push(dialog, 0), 1);
    if (panel)
      ui_text_panel_create(0, nullptr, nullptr, 0, nullptr, 0);
    else
      ui_text_panel_destroy_current();
    step();
    UiInputEvent event = keys(kUiKeyConfirm);
    ui_text_panel_tick(&event);
    EXPECT_EQ(log, std::vector<std::string>{"accept"});
    ui_modal_clear();
    step();
  }
  ui_text_panel_destroy_current();
  ui_game_services_set(&game_);
}

// The element's bounds moved to its place on the screen.
void world_rect(UiElement* e, float* r) {
  float b[4];
  ui_element_get_bounds(b, e);
  const Mat44* w = ui_element_world_matrix(e);
  r[0] = b[0] + w->m[3][0];
  r[1] = b[1] + w->m[3][1];
  r[2] = b[2] + w->m[3][0];
  r[3] = b[3] + w->m[3][1];
}

TEST_F(Dialogs, TheMessageDialogStacksItsPartsAndCentresOnItsPanel) {
  auto* dialog = new UiMessageDialog(0, 0, nullptr);
  ui_message_dialog_set_text(dialog, "Text");
  ui_message_dialog_add_accept_cancel_buttons(dialog, "Yes", "No");
  ui_message_dialog_finish(dialog);
  EXPECT_EQ(dialog->state & kDialogBuilt, kDialogBuilt);
  // Margin, gap, text, gap, buttons, margin; the buttons one under the
  // other with one square gap, under the text and inside the panel.
  ASSERT_EQ(ui_element_child_count(dialog->body), 6);
  EXPECT_EQ(ui_element_get_child(dialog->body, 2), dialog->text);
  EXPECT_EQ(ui_element_get_child(dialog->body, 4), dialog->buttons);
  ASSERT_EQ(ui_element_child_count(dialog->buttons), 3);
  EXPECT_EQ(ui_element_get_child(dialog->buttons, 0), dialog->accept_button);
  EXPECT_EQ(ui_element_get_child(dialog->buttons, 2), dialog->cancel_button);
  EXPECT_NE(dynamic_cast<UiButtonA*>(dialog->accept_button), nullptr);
  EXPECT_NE(dynamic_cast<UiButtonA*>(dialog->cancel_button), nullptr);
  auto* gap = dynamic_cast<UiSpacer*>(ui_element_get_child(dialog->buttons, 1));
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->bounds[2] - gap->bounds[0], ui_constants::kDialogContentGap);
  EXPECT_EQ(gap->bounds[3] - gap->bounds[1], ui_constants::kDialogContentGap);
  // The button column is a plain stack: every row starts at its left edge.
  for (UiElement* row : {dialog->accept_button, static_cast<UiElement*>(gap), dialog->cancel_button}) {
    float b[4];
    ui_element_get_bounds(b, row);
    EXPECT_EQ(ui_element_matrix_ptr(row)->m[3][0] + b[0], 0.0f);
  }
  {
    float t[4], a[4], c[4], pan[4];
    world_rect(dialog->text, t);
    world_rect(dialog->accept_button, a);
    world_rect(dialog->cancel_button, c);
    world_rect(dialog->panel, pan);
    EXPECT_LE(a[3], c[1]) << "accept above cancel";
    EXPECT_LE(t[3], a[1]) << "under the text";
    for (const float* b : {a, c}) {
      EXPECT_GE(b[0], pan[0]);
      EXPECT_LE(b[2], pan[2]);
      EXPECT_LE(b[3], pan[3]);
    }
  }
  float d[4], p[4];
  ui_element_get_bounds(d, dialog);
  ui_element_get_bounds(p, dialog->panel);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d[i], p[i]);
  EXPECT_EQ(d[2] - d[0], ui_constants::kDialogPanelWidth);
  ui_element_release(dialog);
}

// Each set line stands in a row of its own, after its picture when it names
// one; unset lines leave no row.
TEST_F(Dialogs, TheInformationDialogShowsEachSetLineAfterItsPicture) {
  InfoDialogRecord record;
  record.title = "Kind";
  record.lines[0] = "first";
  record.lines[2] = "third";
  record.lines[3] = "fourth";
  record.pictures[0] = "ui/online/first.png";
  record.pictures[1] = "ui/online/unused.png";
  record.pictures[3] = "ui/online/fourth.png";
  record.buttons[0] = "Play";
  record.buttons[1] = "Close";
  UiMessageDialog* dialog = ui_info_dialog_create(record);
  ASSERT_NE(dialog->extra, nullptr);
  const struct {
    const char* line;
    bool picture;
  } rows[] = {{"first", true}, {"third", false}, {"fourth", true}};
  ASSERT_EQ(ui_element_child_count(dialog->extra), int32_t(std::size(rows)));
  for (size_t i = 0; i < std::size(rows); ++i) {
    UiElement* row = ui_element_get_child(dialog->extra, int32_t(i));
    ASSERT_EQ(ui_element_child_count(row), rows[i].picture ? 2 : 1) << i;
    EXPECT_EQ(dynamic_cast<UiImage*>(ui_element_get_child(row, 0)) != nullptr, rows[i].picture) << i;
    auto* text = dynamic_cast<UiText*>(ui_element_get_child(row, rows[i].picture ? 1 : 0));
    ASSERT_NE(text, nullptr) << i;
    EXPECT_STREQ(ui_text_get_string(text), rows[i].line) << i;
  }
  EXPECT_NE(dialog->accept_button, nullptr);
  EXPECT_NE(dialog->cancel_button, nullptr);
  ui_element_release(dialog);
}

TEST_F(Dialogs, ThePromptDialogAnswersItsControlsAndPlaysItsOpenSound) {
  SoundRecorder sounds;
  auto* dialog = new UiPromptDialog(0, "Title", 360.0f, 44);
  ui_prompt_dialog_set_text(dialog, "Text");
  dialog->add_buttons("Yes", "No");
  ui_prompt_dialog_finish(dialog);
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{44});
  // Gap, spacer, text, spacer, buttons, spacer.
  ASSERT_EQ(ui_element_child_count(dialog->body), 6);
  EXPECT_EQ(ui_element_get_child(dialog->body, 4), dialog->buttons);
  ASSERT_EQ(ui_modal_push(dialog, 0), 1);
  UiInputEvent back = keys(kUiKeyBack);
  EXPECT_EQ(ui_prompt_dialog_on_event(dialog, kUiInputList, &back), 1);
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{26});
  EXPECT_EQ(ui_modal_count(), 0);
  step();
  // Without buttons the row stays out of the tree and goes with the dialog.
  auto* bare = new UiPromptDialog(1, "Title", 360.0f, 201);
  ui_prompt_dialog_finish(bare);
  EXPECT_EQ(bare->buttons->parent, nullptr);
  EXPECT_EQ(ui_element_child_count(bare->body), 2);
  ui_element_release(bare);
}

// ---- The list row.

class Row : public UiListRow {
 public:
  explicit Row(int32_t kind) : UiListRow(kind, 0, "text", 44, 360.0f) {}
  int32_t confirm() override {
    calls.push_back("confirm");
    return 7;
  }
  int32_t cancel() override {
    calls.push_back("cancel");
    return 9;
  }
  std::vector<std::string> calls;
};

TEST_F(Dialogs, TheListRowsBaseCancelsOnBackAndItsButtonsConfirmOrCancel) {
  struct Case {
    int32_t kind;
    int32_t input;
    uint32_t bits;
    bool taken;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, kUiInputList, kUiKeyBack, true, {"cancel"}},
      {0, kUiPointerReleaseInside, kUiKeyBack, true, {"cancel"}},
      {0, kUiInputList, kUiKeyConfirm, false, {}},
      {0, kUiPointerPress, 0, true, {}},
      {1, kUiInputList, kUiKeyBack, false, {}},
  };
  for (const Case& c : cases) {
    Row row(c.kind);
    UiInputEvent e = keys(c.bits);
    EXPECT_EQ(row.handle_input(c.input, &e), c.taken) << c.kind << " " << c.input;
    EXPECT_EQ(row.calls, c.calls) << c.kind << " " << c.input;
  }
  auto* row = new Row(1);
  ui_list_row_build(row, 23, 24);
  ASSERT_NE(dynamic_cast<UiButtonPrompt*>(row->first_button), nullptr);
  EXPECT_EQ(row->button_count, 2);
  // The prompts answer their own buttons: accept confirms, back cancels.
  UiInputEvent ok = keys(kUiKeyConfirm), back = keys(kUiKeyBack);
  EXPECT_TRUE(row->first_button->handle_input(kUiInputList, &ok));
  EXPECT_FALSE(row->first_button->handle_input(kUiInputList, &back));
  EXPECT_TRUE(row->second_button->handle_input(kUiInputList, &back));
  EXPECT_EQ(row->calls, (std::vector<std::string>{"confirm", "cancel"}));
  ui_element_set_enabled(row->first_button, 0);
  EXPECT_EQ(row->button_activated(row->first_button), 1);
  EXPECT_EQ(row->calls.size(), 2u) << "a disabled button runs nothing";
  row->prepare();
  float r[4], h[4];
  ui_element_get_bounds(r, row);
  ui_element_get_bounds(h, row->highlight);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i], h[i]);
  // The label's font-4 bounds leave the label in its own font.
  ui_list_row_set_label(row, "label");
  ui_text_set_font(row->label, 2);
  float lb[4];
  ui_list_row_label_bounds(lb, row);
  EXPECT_EQ(row->label->font, 2);
  ui_element_release(row);
}

// A row's texts stand one under the other in its stack: what each shows
// ends above what the next one shows, whichever of them the row has (the
// wait rows' text and label, a notice's caption and body, the lobby's
// confirmation with body and label).
TEST_F(Dialogs, TheListRowsTextsDoNotOverlap) {
  struct Case {
    const char *text, *title, *label, *body;
  } cases[] = {
      {"Connecting", nullptr, "Please wait", nullptr},
      {nullptr, "Online", nullptr, "Sign in online to play online."},
      {nullptr, nullptr, "Leave the lobby?", "The session goes on without you."},
      {"Text", "Title", "Label", "Body gjy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : c.title != nullptr ? c.title : c.label);
    auto* row = new UiListRow(0, 1, c.text, 44, 360.0f);
    if (c.title != nullptr) row->row_set_title(c.title);
    if (c.body != nullptr) row->row_set_text(c.body);
    if (c.label != nullptr) ui_list_row_set_label(row, c.label);
    ui_list_row_build(row, 23, 0);
    row->prepare();
    std::vector<ShownBox> shown;
    for (int32_t i = 0; i < ui_element_child_count(row->text_stack); ++i) {
      auto* text = dynamic_cast<UiText*>(ui_element_get_child(row->text_stack, i));
      if (text == nullptr) continue;
      draw_pools_clear();
      text->draw();
      shown.push_back(shown_box(text->font, pool_commands()));
      ASSERT_LE(shown.back().y0, shown.back().y1);
    }
    EXPECT_GE(shown.size(), 2u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1].y1, shown[i].y0) << "text " << i;
    ui_element_release(row);
  }
}

TEST_F(Dialogs, TheChoicePanelGrowsItsRowOneButtonAtATime) {
  auto* panel = new UiChoicePanel;
  EXPECT_EQ(ui_element_child_count(panel->column), 1);
  EXPECT_EQ(panel->row->parent, nullptr);

  struct Taken : UiEventHandler {
    int32_t handle_event(UiElement*, int32_t, const void*) override { return 1; }
  };
  UiElement* first = ui_choice_panel_add_button(panel, "Yes", new Taken);
  EXPECT_EQ(panel->row->parent, panel->column);
  EXPECT_EQ(ui_element_child_count(panel->column), 3);
  EXPECT_EQ(ui_element_child_count(panel->row), 1);
  UiElement* second = ui_choice_panel_add_button(panel, "No", new Taken);
  UiElement* third = ui_choice_panel_add_button(panel, "Later", new Taken);
  EXPECT_EQ(ui_element_child_count(panel->row), 5) << "n buttons, n - 1 gaps";
  EXPECT_NE(dynamic_cast<UiButtonB*>(first), nullptr);
  Vec4 a, b, c;
  ui_element_get_position(&a, first);
  ui_element_get_position(&b, second);
  ui_element_get_position(&c, third);
  EXPECT_LT(a.x, b.x);
  EXPECT_LT(b.x, c.x);
  EXPECT_EQ(panel->top_offset(), panel->caption->top_offset());
  ui_element_release(panel);
}

// ---- Notices.

class Notices : public UiContentTest {
 protected:
  void run(int steps) {
    for (int i = 0; i < steps; ++i) step(0.1f);
  }
};

TEST_F(Notices, TheQueueShowsOneNoticeAtATimeAndEachLeavesAfterItsTime) {
  UiNotice* first = ui_notice_new(1, "saving", 0.3f);
  UiNotice* second = ui_notice_new(2, "loading", 0.0f);
  ui_notice_queue_post(first);
  ui_notice_queue_post(second);
  ui_notice_request_close(second, 0);  // before it started: it waits for its turn
  EXPECT_EQ(ui_notice_queue_size(), 2u);
  step(0.1f);
  EXPECT_EQ(ui_notice_current(), first);
  EXPECT_EQ(second->state, kNoticeCreated);
  run(20);
  EXPECT_EQ(first->state, kNoticeShown);
  EXPECT_EQ(ui_notice_current(), first) << "shown until asked to close";
  EXPECT_EQ(first->stage->stage->host, ui_manager_word_get());
  ui_notice_request_close(first, 1);
  run(3);
  EXPECT_EQ(first->state, kNoticeLeaving);
  EXPECT_EQ(ui_notice_extend(first), 0);
  run(20);
  // The first left its stage; the second came up and, asked to close with
  // no time of its own, went again at once.
  EXPECT_FALSE(ui_notice_queue_holds(first));
  EXPECT_EQ(ui_notice_queue_size(), 0u);
  EXPECT_EQ(ui_notice_current(), nullptr);
}

TEST_F(Notices, AClosedNoticeIsReplacedByTheNextAndExtendingRestartsItsTime) {
  UiNotice* first = ui_notice_new(1, "a", 0.2f);
  ui_notice_queue_post(first);
  run(15);
  ASSERT_EQ(first->state, kNoticeShown);
  EXPECT_LE(first->remaining_time, 0.0f);
  EXPECT_EQ(ui_notice_extend(first), 1);
  EXPECT_EQ(first->remaining_time, 0.2f);
  UiNotice* next = ui_notice_framed_new();
  ui_notice_queue_post(next);
  ui_notice_request_close(first, 1);
  run(30);
  EXPECT_EQ(ui_notice_current(), next);
  EXPECT_EQ(ui_notice_kind(next), 3);
  // Removing a notice that is not queued only forgets it as the current one.
  ui_notice_queue_remove(next);
  EXPECT_EQ(ui_notice_current(), nullptr);
}

// The saving notice stands in the header's band, drawn over its panels: a
// long text keeps right of the subtitle panel (and inside the safe area) by
// wrapping, a short one stays on one line.
TEST_F(Notices, ANoticeKeepsClearOfTheHeadersPanels) {
  UiPanelHost* host = ui_panel_host_get();
  char texts[3 * 128] = "Items";
  ui_panel_host_open(host, texts);
  run(10);
  auto* subtitle = dynamic_cast<UiSubtitlePanel*>(host->header_bar->subtitle_panel);
  ASSERT_NE(subtitle, nullptr);
  float b[4];
  ui_element_get_bounds(b, subtitle->frame);
  const float header_right = ui_element_world_matrix(subtitle->frame)->m[3][0] + b[2];
  const UiScreenRect& safe = ui_screen_rects_get()->rects[2];
  struct Case {
    const char* text;
    int lines;
  };
  for (const Case& c : {Case{"Saving. Please do not turn off your console.", 2}, Case{"Saving...", 1}}) {
    SCOPED_TRACE(c.text);
    UiNotice* notice = ui_notice_new(2, c.text, 0.0f);
    ui_notice_queue_post(notice);
    run(20);
    ASSERT_EQ(notice->state, kNoticeShown);
    EXPECT_GE(notice->bounds[0], header_right);
    EXPECT_LE(notice->bounds[2], safe.right);
    UiText* label = nullptr;
    for (int32_t i = 0; i < ui_element_child_count(notice->body); ++i)
      if (auto* t = dynamic_cast<UiText*>(ui_element_get_child(notice->body, i))) label = t;
    ASSERT_NE(label, nullptr);
    float l[4];
    ui_element_get_bounds(l, label);
    const float line = l[3] - l[1];
    ui_text_set_line_width(label, 10000.0f);
    ui_element_get_bounds(l, label);
    EXPECT_EQ(int(std::lround(line / (l[3] - l[1]))), c.lines);
    ui_notice_request_close(notice, 0);
    run(10);
  }
}

// The controller slots as the play notice reads them: one user whose
// dismiss control is held or not.
class HeldControl : public UserSlotSource {
 public:
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 2; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  const PadSlot* get_user_slot_entry(int32_t i) override { return i == 1 ? &slot : nullptr; }
  float gamepad_control_value(const PadSlot&, int control) override { return control == held ? 1.0f : 0.0f; }
  uint32_t platform_engagement_state() override { return 0; }
  PadSlot slot;
  int held = -1;
};

TEST_F(Notices, ThePlayNoticeTimesOutOrIsDismissedWhilePlayRuns) {
  SoundRecorder sounds;
  HeldControl slots;
  user_slot_source_set(&slots);
  ui_play_notice_show();
  UiPlayNotice* notice = ui_play_notice_current();
  ASSERT_NE(notice, nullptr);
  ui_play_notice_show();
  EXPECT_EQ(ui_play_notice_current(), notice) << "one notice at a time";
  step();
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{44});
  EXPECT_FALSE(notice->handle_input(kUiInputList, nullptr)) << "nothing held";
  slots.held = 14;
  game_.suspended = 1;
  EXPECT_FALSE(notice->handle_input(kUiInputList, nullptr)) << "play suspended";
  game_.suspended = 0;
  EXPECT_TRUE(notice->handle_input(kUiInputList, nullptr));
  EXPECT_EQ(ui_play_notice_dismissed(), 1);
  EXPECT_EQ(ui_play_notice_is_shown(), 0);
  step();
  step();
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{27}) << "the dismissal sounds as it leaves";
  // A notice nobody dismisses goes by itself after its time, silently.
  slots.held = -1;
  ui_play_notice_show();
  EXPECT_EQ(ui_play_notice_dismissed(), 0);
  for (int i = 0; i < 400 && ui_play_notice_is_shown(); ++i) step(0.05f);
  EXPECT_EQ(ui_play_notice_is_shown(), 0);
  step();
  SoundRecorder::take();
  user_slot_source_set(nullptr);
}

TEST_F(Notices, TheGameFlowNoticeDialogsArePushedRows) {
  ui_notice_dialog_a_push();
  auto* row = dynamic_cast<UiListRow*>(ui_modal_top());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->kind, 1);
  EXPECT_EQ(row->id, 44);
  EXPECT_STREQ(ui_text_get_string(row->body), get_message_text(388));
  ui_notice_dialog_b_push();
  auto* second = dynamic_cast<UiListRow*>(ui_modal_top());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->kind, 0);
  EXPECT_EQ(ui_modal_count(), 2);
  // Each closes by its one button.
  ASSERT_NE(second->first_button, nullptr);
  EXPECT_EQ(second->second_button, nullptr);
  second->button_activated(second->first_button);
  EXPECT_EQ(ui_modal_top(), row);
  row->button_activated(row->first_button);
  EXPECT_EQ(ui_modal_count(), 0);
}

}  // namespace
}  // namespace vantor

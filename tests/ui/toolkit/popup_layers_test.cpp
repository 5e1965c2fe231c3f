// The action queue's views, the pop-ups' notices in the registry, the pop-ups and
// one-time tips over a player record, and the stage-host screen.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "core/objects/element_registry.h"
#include "core/text/message_texts.h"
#include "core/text/text_constants.h"
#include "core/text/text_copy.h"
#include "data/records/player_record.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/constants.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/toolkit/stage_host_screen.h"
#include "ui/notices/message_notice.h"
#include "ui/notices/notice_page.h"
#include "ui/widgets/ui_list_row.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_substage.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// The game over a real record set: the tips word, the pending mask and the
// counter records are the record image's own fields.
class RecordGame : public FakeUiGame {
 public:
  RecordGame() { record_set_construct(set); }
  uint32_t mode_word() override { return mode; }
  int32_t active_user_index() override { return user; }
  bool tips_shown_mask(int32_t u, uint32_t* mask) override {
    if (u < 0 || u > 3) return false;
    *mask = set.records[size_t(u)].u32(rec::tips_shown_mask);
    return true;
  }
  void tips_shown_mask_set(int32_t u, uint32_t mask) override {
    set.records[size_t(u)].set_u32(rec::tips_shown_mask, mask);
  }
  void record_save_pending(int32_t u) override { set.pending_mask |= 1u << uint32_t(u); }
  int32_t counter_record_count() override { return 10; }
  bool counter_record(int32_t u, int32_t i, uint32_t* first, uint32_t* second) override {
    ++counter_reads;
    const PlayerRecord& r = set.records[size_t(u)];
    *first = r.u32(PlayerRecord::cursor(uint32_t(i)));
    *second = r.u32(PlayerRecord::cursor(uint32_t(i)) + 4);
    return true;
  }

  PlayerRecordSet set;
  uint32_t mode = 1;
  int32_t user = 0;
  int counter_reads = 0;
};

class PopupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui_game_services_set(&record_game);
  }
  void TearDown() override {
    ui_modal_clear();
    step();
    UiTest::TearDown();
  }
  uint32_t tips_word(int32_t u) { return record_game.set.records[size_t(u)].u32(rec::tips_shown_mask); }
  // Closes the top modal page and lets the flush delete it.
  void close_top() {
    ui_modal_pop(nullptr);
    step();
  }
  RecordGame record_game;
};

void plain(int32_t, int32_t) {}
const ActionRecord kRows[] = {{10, 20, &plain}, {11, 21, &plain}};

TEST_F(PopupTest, TheHeaderShowsNewestFourthAndPreviousTitles) {
  action_table_install(kRows, 2);
  ActionQueue* q = action_queue_get();
  action_queue_clear(q);
  char texts[3 * kText128];
  frontend_header_texts(q, texts);
  EXPECT_STREQ(texts, uc::kHeaderFirstText);
  EXPECT_STREQ(texts + 2 * kText128, uc::kHeaderThirdText);
  struct Case {
    std::vector<int32_t> actions;
    std::string newest, previous;
  };
  for (const Case& c : {Case{{10}, get_message_text(20), ""}, Case{{10, 11}, get_message_text(21), get_message_text(20)},
                        Case{{10, 77}, get_message_text(0), get_message_text(20)}}) {
    action_queue_clear(q);
    for (int32_t a : c.actions) action_queue_append(q, a, 0);
    frontend_header_texts(q, texts);
    EXPECT_EQ(std::string(texts), c.newest);
    EXPECT_STREQ(texts + kText128, uc::kHeaderFourthText);
    EXPECT_EQ(std::string(texts + 2 * kText128), c.previous);
  }
  // The panel host gets the newest title and, as its subtitle, the previous one.
  action_queue_clear(q);
  action_queue_append(q, 10, 0);
  action_queue_append(q, 11, 0);
  frontend_header_show(q);
  UiPanelHost* host = ui_panel_host_get();
  ASSERT_NE(host, nullptr);
  EXPECT_STREQ(host->header_bar->title, get_message_text(21));
  EXPECT_STREQ(host->header_bar->subtitle, get_message_text(20));
  EXPECT_EQ(host->open, 1);
  action_queue_clear(q);
  action_table_install(nullptr, 0);
}

TEST_F(PopupTest, TheOverlayEmptiesTheQueueAndShowsItsLayer) {
  for (int32_t kind : {1, 2}) {
    ActionQueue* q = action_queue_get();
    action_queue_append(q, 10, 0);
    action_queue_append(q, 11, 0);
    ui_overlay_show(q, kind, nullptr);
    EXPECT_EQ(action_queue_count(q), 0);
    step();
    step();
    UiStage* stage = ui_stage_current()->stage;
    UiLayer* shown = stage->root != nullptr ? stage->root : stage->incoming;
    if (shown == nullptr) shown = stage->pending;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(dynamic_cast<UiOverlayLayer*>(shown) != nullptr, kind == 1) << kind;
  }
  EXPECT_EQ(message5_handler(nullptr, 5), 1);
  EXPECT_EQ(ui_shared_word_get(), uc::kSharedWordValue);
  EXPECT_EQ(message5_handler(nullptr, 4), 0);
  EXPECT_EQ(answer_zero(), 0);
  EXPECT_TRUE(global_list_empty());
}

TEST_F(PopupTest, APopupsNoticeHoldsPlayByItsStyleAndTheCloseButtonTakesThePad) {
  notice_host_active = 1;
  struct Case {
    const char* name;
    uint8_t style, title;
    bool button;
    bool holds;
  };
  const Case cases[] = {
      {"a message with its title", 1, 1, true, true},
      {"a plain message", 0, 0, false, false},
      {"flagged without a button", 1, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupLayer* popup = popup_layer_create("a_key", c.style, c.title, 1.0f);
    auto* notice = dynamic_cast<UiMessageNoticePage*>(popup->content);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(ui_modal_count(), 0) << "a notice over the screen, not a modal page";
    EXPECT_EQ(notice->owner, popup);
    EXPECT_EQ(popup->parent, notice) << "the pop-up goes with its notice";
    EXPECT_EQ(notice->close_button != nullptr, c.button);
    EXPECT_EQ(element_registry_any_blocking(), c.holds ? 1 : 0);
    UiInputEvent confirm{};
    confirm.reserved_word = kUiKeyConfirm;
    EXPECT_EQ(notice->handle_input(kUiInputList, &confirm), c.button);
    if (!c.button) element_registry_visit_all();
    EXPECT_EQ(element_registry_any_blocking(), 0) << "closing, it holds nothing before its update";
    step();
    EXPECT_EQ(element_registry_member_count(), 0);
    EXPECT_EQ(element_registry_any_blocking(), 0);
    step();
  }
  notice_host_active = 0;
}

TEST_F(PopupTest, ATipShowsOncePerRecordAndIsRecordedWhenClosed) {
  // Tip 14 has no title; it shows as a row with the title message and its text.
  ASSERT_TRUE(tip_popup_show_once(14));
  auto* row = dynamic_cast<UiListRow*>(ui_modal_top());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text, nullptr);
  EXPECT_NE(row->caption, nullptr);
  EXPECT_NE(row->body, nullptr);
  EXPECT_EQ(tips_word(0), 0u) << "shown is not seen";
  // The user who is active when it closes gets the bit.
  record_game.user = 1;
  close_top();
  EXPECT_EQ(tips_word(0), 0u);
  EXPECT_EQ(tips_word(1), 1u << 14);
  EXPECT_EQ(record_game.set.pending_mask, 1u << 1);
  EXPECT_FALSE(tip_popup_show_once(14));
  EXPECT_EQ(ui_modal_count(), 0);

  // The bit travels with the record image: a reloaded record still knows it.
  PlayerRecordSet reloaded;
  record_set_construct(reloaded);
  reloaded.records[1].bytes = record_game.set.records[1].bytes;
  record_game.set = reloaded;
  EXPECT_FALSE(tip_popup_show_once(14));
  record_game.user = 0;
  EXPECT_TRUE(tip_popup_show_once(14)) << "another record has not seen it";
  close_top();

  // An id the table lacks shows nothing; the second layout shows a row too.
  EXPECT_FALSE(tip_popup_show_once(2));
  record_game.mode = 2;
  ASSERT_TRUE(tip_popup_show_once(1));
  EXPECT_NE(dynamic_cast<UiListRowB*>(ui_modal_top()), nullptr);
  EXPECT_NE(dynamic_cast<UiListRow*>(ui_modal_top())->text, nullptr) << "the title goes to the row's text";
  close_top();
  EXPECT_EQ(tips_word(0), (1u << 14) | (1u << 1));
}

// A or B closes a tip with the notices' sounds; any other key leaves it up.
// While it is up the screen below gets nothing, and once it is closed the
// screen has the pad again.
TEST_F(PopupTest, AOrBClosesATipAndTheScreenBelowHasThePadAgain) {
  SoundRecorder sounds;
  auto* page = new UiLayer;
  auto* below = new PadTaker;
  page->add_child(below);
  ui_stage_show(page, nullptr);
  step();
  step();
  const auto pad = [](uint32_t keys) {
    UiInputEvent e{};
    e.reserved_word = keys;
    return ui_input_dispatch(&e);
  };
  ASSERT_EQ(pad(kUiKeyDown), 1);
  ASSERT_EQ(below->keys, std::vector<uint32_t>{kUiKeyDown}) << "the screen takes the pad";
  struct Case {
    const char* name;
    uint32_t key;
    uint32_t sound;
  };
  for (const Case& c : {Case{"A", kUiKeyConfirm, uc::kSoundAccept}, Case{"B", kUiKeyBack, uc::kSoundBack}}) {
    SCOPED_TRACE(c.name);
    below->keys.clear();
    record_game.set.records[0].set_u32(rec::tips_shown_mask, 0);
    ASSERT_TRUE(tip_popup_show_once(14));
    UiElement* row = ui_modal_top();
    step();
    SoundRecorder::clear();
    EXPECT_EQ(pad(kUiKeyUp), 1);
    EXPECT_EQ(ui_modal_top(), row) << "another key leaves the tip up";
    EXPECT_TRUE(SoundRecorder::take().empty());
    EXPECT_EQ(pad(c.key), 1);
    EXPECT_EQ(ui_modal_count(), 0);
    EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{c.sound});
    EXPECT_TRUE(below->keys.empty()) << "the tip held the pad";
    step();
    EXPECT_EQ(tips_word(0), 1u << 14) << "closed is seen";
    EXPECT_EQ(pad(c.key), 1);
    EXPECT_EQ(below->keys, std::vector<uint32_t>{c.key});
  }
  // The second layout's row closes the same way.
  record_game.mode = 2;
  ASSERT_TRUE(tip_popup_show_once(1));
  ASSERT_NE(dynamic_cast<UiListRowB*>(ui_modal_top()), nullptr);
  step();
  EXPECT_EQ(pad(kUiKeyBack), 1);
  EXPECT_EQ(ui_modal_count(), 0);
  step();
  EXPECT_EQ(tips_word(0), (1u << 14) | (1u << 1));
}

// The tips the screens ask for show, with texts of their own: keyed
// messages apart from the online services' notices (380 to 386).
TEST_F(PopupTest, TheScreensTipsShowWithTextsOfTheirOwn) {
  const auto keyed = [](int32_t id) {
    for (const MessageKey* k = default_message_keys; k->id != 0; ++k)
      if (k->id == id) return true;
    return false;
  };
  for (int32_t tip : {7, 8, 10, 16}) {
    ASSERT_TRUE(tip_popup_show_once(tip)) << tip;
    close_top();
  }
  const auto own_text = [&](int32_t tip, int32_t id) {
    EXPECT_TRUE(keyed(id)) << tip << " " << id;
    EXPECT_FALSE(id >= 380 && id <= 386) << tip << " " << id;
  };
  for (const uc::TipRecord* r = uc::tip_table; r->tip != 0; ++r) {
    if (r->body_message != 0) own_text(r->tip, r->body_message);
    own_text(r->tip, r->caption_message);
  }
}

TEST_F(PopupTest, TipsWithoutABitOrWithoutAUserFollowTheirRules) {
  // Tip 40 owns no bit: it counts as never seen, and closing it sets nothing.
  ASSERT_TRUE(tip_popup_show_once(40));
  close_top();
  EXPECT_EQ(tips_word(0), 0u);
  EXPECT_EQ(record_game.set.pending_mask, 1u);
  EXPECT_TRUE(tip_popup_show_once(40));
  // No user when it closes: nothing recorded anywhere.
  record_game.set.pending_mask = 0;
  record_game.user = -1;
  close_top();
  EXPECT_EQ(record_game.set.pending_mask, 0u);
  // No user at all: nothing shown.
  EXPECT_FALSE(tip_popup_show_once(1));
  EXPECT_EQ(ui_modal_count(), 0);
}

TEST_F(PopupTest, TheCounterPopupShowsOnceTheSecondWordCatchesUp) {
  PlayerRecord& r = record_game.set.records[2];
  struct Case {
    const char* name;
    int32_t user, index;
    uint32_t first, second;
    bool shown;
  };
  const Case cases[] = {
      {"equal", 2, 3, 5, 5, true},        {"above", 2, 3, 5, 6, true},
      {"below", 2, 3, 6, 5, false},       {"first zero", 2, 3, 0, 0, true},
      {"unsigned", 2, 3, 1, 0xFFFFFFFF, true},
      {"no user", -1, 3, 0, 0, false},    {"index past the table", 2, 10, 0, 0, false},
      {"negative index", 2, -1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record_game.user = c.user;
    r.set_u32(PlayerRecord::cursor(3), c.first);
    r.set_u32(PlayerRecord::cursor(3) + 4, c.second);
    PopupLayer* open = popup_layer_create("open", 0, 0, 1.0f);
    EXPECT_EQ(element_registry_any_blocking(), 0);
    progress_popup_show("a_key", c.index, 1.0f);
    // Showing it hides the notices that were open; the new one has the
    // close button and holds play.
    EXPECT_EQ(ui_element_get_visible_flag(open->content), c.shown ? 0 : 1);
    EXPECT_EQ(element_registry_member_count(), c.shown ? 2 : 1);
    EXPECT_EQ(element_registry_any_blocking(), c.shown ? 1 : 0);
    element_registry_visit_all();
    step();
    step();
  }
  EXPECT_EQ(element_registry_member_count(), 0);
}

// A stage host that logs what it is told.
class LoggingHost : public StageHostScreen {
 public:
  void on_play_suspended() override { log.push_back("suspended"); }
  void on_play_resumed() override { log.push_back("resumed"); }
  std::vector<std::string> log;
};

TEST_F(PopupTest, TheStageHostReportsEachChangeOnceAndFollowsThePanelHost) {
  auto* a = new LoggingHost;
  stage_host_build(a);
  EXPECT_EQ(stage_host_current, a);
  const std::vector<uint8_t> frames = {0, 1, 1, 0, 0, 1};
  for (uint8_t s : frames) {
    record_game.suspended = s;
    stage_host_update(a);
  }
  EXPECT_EQ(a->log, (std::vector<std::string>{"suspended", "resumed", "suspended"}));

  // Sub-stages 0 to 2 give way to the panel host's title, subtitle and footer.
  UiPanelHost* host = ui_panel_host_get();
  ASSERT_NE(host, nullptr);
  stage_host_update(a);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ui_element_get_visible_flag(a->stages[i]), 1) << i;
  UiElement title_panel;
  host->header_bar->title_panel = &title_panel;
  stage_host_update(a);
  EXPECT_EQ(ui_element_get_visible_flag(a->stages[0]), 0);
  EXPECT_EQ(ui_element_get_visible_flag(a->stages[1]), 1);
  host->header_bar->title_panel = nullptr;

  ui_substage_set_value(a->stages[4], 7);
  EXPECT_EQ(stage_host_stage_value(a, 4), 7);
  EXPECT_EQ(stage_host_stage_value(a, 5), 0);
  EXPECT_EQ(stage_host_stage_value(a, -1), 0);
  EXPECT_EQ(ui_element_get_visible_flag(a->texts[0]), 0);
  EXPECT_EQ(ui_element_get_depth_offset(a->texts[0]), uc::kStageHostFirstTextState);

  auto* b = new LoggingHost;
  EXPECT_EQ(stage_host_current, b);
  stage_host_delete(a, 1);
  EXPECT_EQ(stage_host_current, b) << "a newer screen stays current";
  stage_host_delete(b, 1);
  EXPECT_EQ(stage_host_current, nullptr);
}

TEST(ProgressRatioTest, UnsignedDifferencesInSinglePrecision) {
  EXPECT_EQ(progress_ratio(10, 10, 20), 0.0f);
  EXPECT_EQ(progress_ratio(20, 10, 20), 1.0f);
  EXPECT_EQ(progress_ratio(15, 10, 20), 0.5f);
  EXPECT_GT(progress_ratio(5, 10, 20), 1.0e17f) << "below the start wraps";
}

}  // namespace
}  // namespace vantor

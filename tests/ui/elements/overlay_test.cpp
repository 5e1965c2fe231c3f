// The persistent overlay with its message log and countdown: the log's cap,
// order and clearing, the countdown's text and low state at the boundary
// times, the overlay's place in the tree and in the online services'
// listeners (it leaves them when it goes), and its log lines formatted from
// the language files' texts with one string argument only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "ui/elements/message_log.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/elements/ui_countdown.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

std::string line(const UiMessageLog* log, size_t i) { return log->lines[i]->text; }

// The fake game that also keeps the online services' listener list.
class ListeningGame : public FakeUiGame {
 public:
  void online_listener_add(UiOnlineListener* l) override { listeners.push_back(l); }
  void online_listener_remove(UiOnlineListener* l) override { std::erase(listeners, l); }
  std::vector<UiOnlineListener*> listeners;
};

class Overlay : public UiContentTest {
 protected:
  void SetUp() override {
    ui_game_services_set(&listening_);
    ui_frame_counter_set(0);
    ui_setup();
    ui_setup_fonts_and_persistent_element();
  }
  ListeningGame listening_;
};

TEST_F(Overlay, TheLogKeepsTheLastTwentyLinesNewestLastAndShowsWhatItHolds) {
  UiMessageLog* log = ui_overlay_get()->log;
  ASSERT_NE(log, nullptr);
  for (int i = 1; i <= 21; ++i) ui_message_log_add_line(log, ("line " + std::to_string(i)).c_str());
  ASSERT_EQ(ui_message_log_line_count(log), 20);
  EXPECT_EQ(line(log, 0), "line 2");
  EXPECT_EQ(line(log, 19), "line 21");
  EXPECT_EQ(ui_scroll_list_placed_count(log->list), 20);
  ui_message_log_add_line(log, std::string(300, 'x').c_str());
  EXPECT_EQ(line(log, 19), std::string(255, 'x'));
  // A line's time is the log clock when it came.
  log->update(0.5f);
  log->update(0.5f);
  ui_message_log_add_line(log, "late");
  EXPECT_EQ(log->lines.back()->time, log->clock);
  // Cleared, the list shows no line at once.
  ui_message_log_clear(log);
  EXPECT_EQ(log->item_count(), 0);
  EXPECT_EQ(ui_scroll_list_placed_count(log->list), 0);
  ui_message_log_clear(log);
  // A row past the lines shows the empty text and still answers 1.
  ui_message_log_add_line(log, "one");
  UiElement* row = log->list->placed.front();
  EXPECT_EQ(log->reuse_item(1, row), 1);
  EXPECT_STREQ(ui_text_get_string(static_cast<UiText*>(ui_element_get_child(row, 0))), "");
  // Showing or hiding the log starts it empty.
  ui_overlay_show_log(ui_overlay_get(), 1);
  EXPECT_EQ(ui_message_log_line_count(log), 0);
}

TEST_F(Overlay, TheCountdownFormatsRoundedUpSecondsAndIsLowAtItsWarningTime) {
  UiCountdown* c = ui_overlay_get()->countdown;
  ASSERT_NE(c, nullptr);
  struct Case {
    float time;
    float warning;
    const char* minutes;
    const char* seconds;
    uint8_t low;
  };
  const Case cases[] = {
      {0.0f, 0.0f, "0", "00", 1}, {0.5f, 0.0f, "0", "01", 0},  {59.0f, 10.0f, "0", "59", 0},
      {59.5f, 10.0f, "1", "00", 0}, {60.0f, 10.0f, "1", "00", 0}, {10.0f, 10.0f, "0", "10", 1},
      {9.99f, 10.0f, "0", "10", 1}, {125.0f, 0.0f, "2", "05", 0},
  };
  for (const Case& k : cases) {
    ui_countdown_set_warning(c, k.warning);
    ui_countdown_set_time(c, k.time);
    EXPECT_STREQ(ui_text_get_string(c->parts[0]), k.minutes) << k.time;
    EXPECT_STREQ(ui_text_get_string(c->parts[2]), k.seconds) << k.time;
    EXPECT_EQ(ui_countdown_is_low(c), k.low) << k.time;
  }
  // Low at 0.0 with no warning time: base colour at scale 1.
  ui_countdown_set_warning(c, 0.0f);
  ui_countdown_set_time(c, 0.0f);
  c->update(0.0f);
  EXPECT_EQ(c->parts[0]->colour.x, ui_colour_palette[0].x);
  EXPECT_EQ(c->display->local_transform.m[0][0], 1.0f);
  // Raised above the warning time, the last throb stays.
  ui_countdown_set_warning(c, 5.0f);
  ui_countdown_set_time(c, 4.5f);
  c->update(0.0f);
  const float throbbed = c->display->local_transform.m[0][0];
  EXPECT_GT(throbbed, 1.0f);
  ui_countdown_set_time(c, 30.0f);
  c->update(0.0f);
  EXPECT_EQ(c->display->local_transform.m[0][0], throbbed);
}

TEST_F(Overlay, ItTicksOnlyWhileRunningAndKeepsItsCornersOnTheSafeArea) {
  UiPersistentOverlay* o = ui_overlay_get();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->parent, ui_manager_word_get());
  EXPECT_EQ(o->layer, 6);
  EXPECT_EQ(ui_element_get_visible_flag(o->countdown), 0);
  EXPECT_EQ(ui_element_get_visible_flag(o->log), 0);
  ui_overlay_set_countdown_time(o, 0.5f);
  step(0.75f);
  EXPECT_EQ(o->countdown->time, 0.5f) << "not running";
  o->countdown_running = 1;
  EXPECT_EQ(ui_overlay_countdown_running(o), 1);
  step(0.75f);
  EXPECT_EQ(o->countdown->time, 0.0f);
  EXPECT_EQ(ui_overlay_countdown_over(o), 1);
  EXPECT_EQ(ui_overlay_countdown_running(o), 0);
  float area[4], b[4];
  game_.screen_rect(2, area);
  ui_element_get_bounds(b, o->countdown);
  Vec4 p;
  ui_element_get_position(&p, o->countdown);
  EXPECT_EQ(p.x + b[2], area[2]);
  EXPECT_EQ(o->log_top, area[3] - ui_constants::kLogHeight);
}

// An observer that records what it is handed.
class Observer : public UiOnlineListener {
 public:
  int32_t forward_notice(const UiOnlineNotice* record) override {
    seen.push_back(record != nullptr ? record->name : "(null)");
    return 5;
  }
  std::vector<std::string> seen;
};

TEST_F(Overlay, NotificationsBecomeLinesWithOneStringArgumentAndTheOverlayLeavesTheListeners) {
  UiPersistentOverlay* o = ui_overlay_get();
  ASSERT_EQ(listening_.listeners, std::vector<UiOnlineListener*>{o});
  Observer observer;
  o->observer = &observer;
  // Texts of the language files that ask for more than the name.
  std::snprintf(message_texts[170].text, sizeof message_texts[170].text, "%%d %%s %%s %%n %%%% on");
  std::snprintf(message_texts[172].text, sizeof message_texts[172].text, "notice: %%s");
  UiOnlineNotice record;
  record.name = "Ada";
  ui_overlay_log_message_170(o, &record);
  ui_overlay_log_message_172(o, &record);
  o->log_formatted(&record);
  ASSERT_EQ(ui_message_log_line_count(o->log), 3);
  EXPECT_EQ(line(o->log, 0), "%d Ada %s %n % on");
  EXPECT_EQ(line(o->log, 1), "notice: Ada");
  EXPECT_EQ(line(o->log, 2), "Ada");
  // 170 and 171 hand the observer no record; the forward hands it on.
  EXPECT_EQ(observer.seen, std::vector<std::string>{"(null)"});
  EXPECT_EQ(o->forward_notice(&record), 5);
  o->observer = nullptr;
  EXPECT_EQ(o->forward_notice(&record), 0);
  message_texts_reset();
  ui_teardown();
  EXPECT_TRUE(listening_.listeners.empty()) << "a notification after the overlay went would reach freed memory";
  EXPECT_EQ(ui_persistent_element_get(), nullptr);
}

}  // namespace
}  // namespace vantor

// The profile entry screen's play and status buttons and the rush dialogs:
// play only with an allowance above 0, payments that leave nothing changed
// when short, and rushes that charge only for work still running.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/records/player_record_statistics.h"
#include "../economy_fixture.h"
#include "core/text/message_texts.h"
#include "core/objects/hashes.h"
#include "core/text/keyed_texts.h"
#include "core/text/text_services.h"
#include "ui/widgets/ui_titled_panel.h"
#include "frontend/constants.h"
#include "ui/elements/ui_radial_wipe.h"
#include "ui/text/ui_text.h"
#include "core/text/action_queue.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor::testing {
namespace {

TEST_F(EntryTest, PlayStartsOnlyForAnOwnedEntryWithAllowanceAboveZero) {
  struct Case {
    uint32_t state;
    int32_t allowance;
    EntryPlayPress press;
  };
  const Case cases[] = {
      {3, 1, EntryPlayPress::Played},          {3, 5, EntryPlayPress::Played},
      {3, 0, EntryPlayPress::AllowanceDialog}, {3, -1, EntryPlayPress::AllowanceDialog},
      {0, 1, EntryPlayPress::Nothing},         {1, 1, EntryPlayPress::Nothing},
      {2, 1, EntryPlayPress::Nothing},         {4, 1, EntryPlayPress::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " allowance " << c.allowance);
    flow_globals_reset();
    ui_modal_clear();
    step();  // the popped dialogs go
    selected_item = 4;
    selected_entry_index = 2;
    entry_set(2, c.state, 0, 0);
    record().set_i32(rec::charges, c.allowance);
    record().set_i32(rec::selected_profile_entry, -1);
    EXPECT_EQ(entry_play_pressed(), c.press);
    const bool played = c.press == EntryPlayPress::Played;
    EXPECT_EQ(flow_id == 1, played);
    EXPECT_EQ(record().i32(rec::selected_profile_entry), played ? 2 : -1);
    EXPECT_EQ(top<AllowanceDialog>() != nullptr, c.press == EntryPlayPress::AllowanceDialog);
  }
}

TEST_F(EntryTest, AnUnlockPaysItsPriceOrOpensTheShortfallNotice) {
  entry_set(0, 1, 0, 0);
  record().set_i32(rec::credits, 99);
  entry_buy_or_upgrade(nullptr);
  EXPECT_EQ(state_of(0), 1u);
  EXPECT_EQ(record().i32(rec::credits), 99);
  ASSERT_NE(top<ShortfallDialog>(), nullptr);
  EXPECT_TRUE(top<ShortfallDialog>()->has_entry_data);
  EXPECT_EQ(top<ShortfallDialog>()->entry_data.unlock_price, 100);
  ui_modal_clear();

  // Exactly the price pays and leaves 0.
  record().set_i32(rec::credits, 100);
  entry_buy_or_upgrade(nullptr);
  EXPECT_EQ(record().i32(rec::credits), 0);
  EXPECT_EQ(state_of(0), 2u);
  EXPECT_EQ(deadline_of(0), kFixtureNow + 5 * 60);
  EXPECT_EQ(ui_modal_top(), nullptr);
}

// The dialog's texts: a message's text set for the test, given back at the end.
class MessageTextSet {
 public:
  MessageTextSet(int32_t id, const char* text) : id_(id) {
    std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "%s", text);
  }
  ~MessageTextSet() { message_texts[id_].text[0] = '\0'; }

 private:
  int32_t id_;
};

// The tree holds a text element showing that string.
bool holds_text(UiElement* e, const char* text) {
  if (auto* t = dynamic_cast<UiText*>(e); t && std::string(ui_text_get_string(t)) == text) return true;
  for (UiElement* c : e->children)
    if (holds_text(c, text)) return true;
  return false;
}

TEST_F(EntryTest, AnUpgradeWhileAnotherRunsOffersTheBusyRushAndTakesNoCoins) {
  namespace fc = frontend_constants;
  const MessageTextSet title(495, "BUSY_KEY");
  const MessageTextSet waits(501, "%s waits for %s");
  const MessageTextSet finish(500, "finish %s?");
  const MessageTextSet target_name(fc::kEntryNameMessages[0], "Zero");
  const MessageTextSet busy_name(fc::kEntryNameMessages[4], "Four");
  keyed_text_map_slot(keyed_text_map_get()->texts, string_hash31("BUSY_KEY")) = "Busy title";
  entry_set(0, 3, 0, 0);
  entry_set(4, 4, 1, kFixtureNow + 60);
  record().set_i32(rec::credits, 1000);
  entry_buy_or_upgrade(nullptr);
  EXPECT_EQ(record().i32(rec::credits), 1000);
  EXPECT_EQ(state_of(0), 3u);
  BusyEntryRushDialog* dialog = top<BusyEntryRushDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->target_index, 0);
  EXPECT_EQ(dialog->busy_index, 4);
  // Titled by the keyed text of message 495; the first line names the target
  // then the busy entry, the second the busy entry; the target's picture.
  EXPECT_TRUE(holds_text(dialog, "Busy title"));
  ASSERT_NE(dialog->text, nullptr);
  EXPECT_STREQ(ui_text_get_string(dialog->text), "Zero waits for Four\nfinish Four?");
  EXPECT_NE(dialog->image, nullptr);
  // One option, labelled with the busy entry's next level's rush price, and
  // a close control.
  ASSERT_NE(dialog->accept_button, nullptr);
  EXPECT_EQ(dialog->cancel_button, nullptr);
  EXPECT_TRUE(holds_text(dialog->accept_button, "50"));
  EXPECT_NE(ui_titled_panel_get_marker(dialog->panel), nullptr);

  ui_modal_clear();
  entry_set(4, 3, 1, 0);
  entry_buy_or_upgrade(nullptr);
  EXPECT_EQ(record().i32(rec::credits), 800);
  EXPECT_EQ(state_of(0), 4u);
  EXPECT_EQ(deadline_of(0), kFixtureNow + 10 * 60);
  keyed_text_map_release();
}

// The images of the tree, leaving out the running work's wipe.
void collect_images(UiElement* e, const UiElement* skip, std::vector<UiImage*>* out) {
  if (e == skip) return;
  if (auto* image = dynamic_cast<UiImage*>(e)) out->push_back(image);
  for (UiElement* c : e->children) collect_images(c, skip, out);
}

TEST_F(EntryTest, TheScreenNamesItsEntryAndShowsItsPicture) {
  const int32_t name = frontend_constants::kEntryNameMessages[0];
  std::snprintf(message_texts[name].text, sizeof message_texts[name].text, "m%d", name);
  entry_set(0, 3, 1, 0);
  ProfileEntryScreen* screen = entry_screen_create(0);
  EXPECT_TRUE(holds_text(screen, get_message_text(name)));
  // One picture, the entry's, in its frame on the panel.
  std::vector<UiImage*> images;
  collect_images(screen, screen->work_wipe, &images);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0], screen->picture);
  EXPECT_EQ(ui_element_get_parent(screen->picture), screen->picture_frame);
  EXPECT_TRUE(ui_element_is_visible(screen->picture));
  EXPECT_EQ(screen->content, screen->panel);
  screen->destroy(1);
  message_texts[name].text[0] = '\0';
}

// The pad reaches both buttons and the close control: up and down move a
// lit focus to a button that acts, A presses it, B goes back.
TEST_F(EntryTest, ThePadMovesTheFocusOverTheButtonsThatActAndPressesIt) {
  enum Outcome { Unlocked, Upgraded, Played, WentBack };
  struct Case {
    const char* name;
    uint32_t state;
    uint32_t level;
    std::vector<uint32_t> keys;
    int32_t focus;  // 0 status, 1 play
    Outcome outcome;
  };
  const Case cases[] = {
      {"A presses the status button first", 1, 0, {kUiKeyConfirm}, 0, Unlocked},
      {"down stays off a play button that does not act", 1, 0, {kUiKeyDown, kUiKeyConfirm}, 0, Unlocked},
      {"down then A plays an owned entry", 3, 1, {kUiKeyDown, kUiKeyConfirm}, 1, Played},
      {"up comes back to the status button", 3, 1, {kUiKeyDown, kUiKeyUp, kUiKeyConfirm}, 0, Upgraded},
      {"at the last level the focus starts on play", 3, 2, {kUiKeyConfirm}, 1, Played},
      {"B goes back", 3, 1, {kUiKeyDown, kUiKeyBack}, 1, WentBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flow_globals_reset();
    ui_modal_clear();
    selected_item = 4;
    selected_entry_index = 0;
    entry_set(0, c.state, c.level, 0);
    record().set_i32(rec::credits, 1000);
    record().set_i32(rec::charges, 1);
    ActionQueue* queue = action_queue_get();
    action_queue_restart(queue, frontend_constants::kActionProfileEntryList, -1);
    action_queue_append(queue, frontend_constants::kActionProfileEntry, -1);
    ProfileEntryScreen* screen = entry_screen_create(0);
    for (uint32_t key : c.keys) {
      UiInputEvent event{};
      event.reserved_word = key;
      EXPECT_TRUE(screen->handle_input(kUiInputList, &event));
    }
    EXPECT_EQ(screen->focus, c.focus);
    EXPECT_EQ(ui_element_is_pointer_inside(screen->status_button) != 0, c.focus == 0);
    EXPECT_EQ(ui_element_is_pointer_inside(screen->play_button) != 0, c.focus == 1);
    EXPECT_EQ(state_of(0), c.outcome == Unlocked ? 2u : c.outcome == Upgraded ? 4u : c.state);
    EXPECT_EQ(flow_id == 1, c.outcome == Played);
    EXPECT_EQ(action_queue_count(queue), c.outcome == WentBack ? 1 : 2);
    screen->destroy(1);
  }
}

TEST_F(EntryTest, TheStatusButtonOfRunningWorkOpensTheRushDialogAndDisablesPlay) {
  // Level 1: the unlock's rush is 30, the upgrade to level 2's is 50.
  for (auto [state, price] : {std::pair{2u, "30"}, {4u, "50"}}) {
    ui_modal_clear();
    entry_set(0, state, 1, kFixtureNow + 60);
    ProfileEntryScreen* screen = entry_screen_create(0);
    EXPECT_FALSE(ui_element_is_enabled(screen->play_button));
    ui_element_set_enabled(screen->play_button, 1);
    entry_buy_or_upgrade(screen);
    EXPECT_FALSE(ui_element_is_enabled(screen->play_button)) << state;
    EntryRushDialog* rush = top<EntryRushDialog>();
    ASSERT_NE(rush, nullptr) << state;
    EXPECT_EQ(rush->entry_index, 0);
    // The entry's picture, and one option labelled with its rush price.
    EXPECT_NE(rush->image, nullptr);
    EXPECT_EQ(rush->cancel_button, nullptr);
    EXPECT_NE(ui_titled_panel_get_marker(rush->panel), nullptr);
    ASSERT_NE(rush->accept_button, nullptr);
    EXPECT_TRUE(holds_text(rush->accept_button, price)) << state;
    screen->destroy(1);
  }
}

TEST_F(EntryTest, ARushChargesOnlyForWorkStillRunning) {
  struct Case {
    uint32_t state_at_confirm;
    uint32_t balance;
    uint32_t state_after;
    uint32_t level_after;
    uint32_t balance_after;
    bool closed;
    bool shortfall;
  };
  // Level 1: the unlock's rush is 30, the upgrade to level 2's is 50.
  const Case cases[] = {
      {2, 30, 3, 1, 0, true, false},   // unlock finished: owned at its level
      {4, 50, 3, 2, 0, true, false},   // upgrade finished: one level higher
      {4, 70, 3, 2, 20, true, false},
      {2, 29, 2, 1, 29, false, true},  // short: nothing changes, the dialog stays
      {4, 49, 4, 1, 49, false, true},
      {3, 50, 3, 1, 50, true, false},  // the work ended while the dialog was open
      {1, 50, 1, 1, 50, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state_at_confirm << " balance " << c.balance);
    ui_modal_clear();
    entry_set(1, c.state_at_confirm == 3 || c.state_at_confirm == 1 ? 2 : c.state_at_confirm, 1, kFixtureNow + 60);
    auto* dialog = new EntryRushDialog(1);
    ASSERT_EQ(ui_modal_push(dialog, 0), 1);
    store_be32(entry(1) + rec::pe_state, c.state_at_confirm);
    record().set_u32(rec::tokens, c.balance);
    stats_changed_clear();
    entry_rush_dialog_confirm(dialog);
    EXPECT_EQ(stats_changed(), c.balance_after != c.balance);
    EXPECT_EQ(state_of(1), c.state_after);
    EXPECT_EQ(level_of(1), c.level_after);
    EXPECT_EQ(record().u32(rec::tokens), c.balance_after);
    EXPECT_EQ(top<ShortfallDialog>() != nullptr, c.shortfall);
    // Short: the notice opens above the dialog, which stays.
    EXPECT_EQ(ui_modal_count(), c.shortfall ? 2 : (c.closed ? 0 : 1));
  }
  // A level-up from the last level has nothing to finish: nothing is charged.
  ui_modal_clear();
  entry_set(1, 4, 2, kFixtureNow + 60);
  auto* last = new EntryRushDialog(1);
  ASSERT_EQ(ui_modal_push(last, 0), 1);
  record().set_u32(rec::tokens, 100);
  EXPECT_FALSE(entry_rush_dialog_confirm(last));
  EXPECT_EQ(record().u32(rec::tokens), 100u);
  EXPECT_EQ(level_of(1), 2u);
  EXPECT_EQ(ui_modal_count(), 0);
}

// The status line follows a running timer second by second, and the end of
// the work turns the screen to the finished entry.
TEST_F(EntryTest, TheStatusLineCountsTheTimerDownUntilTheWorkEnds) {
  // Level 1's unlock runs 5 minutes, the upgrade to level 2 20 minutes.
  for (auto [state, total] : {std::pair{2u, 300.0}, {4u, 1200.0}}) {
    SCOPED_TRACE(state);
    ui_modal_clear();
    selected_entry_index = 0;
    services.now = kFixtureNow;
    entry_set(0, state, 1, kFixtureNow + 90);
    ProfileEntryScreen* screen = entry_screen_create(0);
    const std::string at_start = ui_text_get_string(screen->info_text);
    EXPECT_NE(at_start.find(format_duration_hms(90)), std::string::npos) << at_start;
    // The wipe over the picture shows how much of the work is done.
    UiWipeProgressPanel* wipe = screen->work_wipe;
    ASSERT_NE(wipe, nullptr);
    EXPECT_TRUE(ui_element_is_visible(wipe));
    wipe->update(0.0f);
    EXPECT_FLOAT_EQ(wipe->wipe->progress, float((total - 90.0) / total));
    EXPECT_TRUE(ui_element_is_visible(wipe->images[1]));
    EXPECT_TRUE(ui_element_is_visible(wipe->images[2]));
    screen->update(0.0f);
    EXPECT_EQ(ui_text_get_string(screen->info_text), at_start);
    services.now += 1;
    screen->update(0.0f);
    const std::string later = ui_text_get_string(screen->info_text);
    EXPECT_NE(later.find(format_duration_hms(89)), std::string::npos) << later;
    EXPECT_FALSE(ui_element_is_enabled(screen->play_button));
    store_be32(entry(0) + rec::pe_state, 3);
    store_be64(entry(0) + rec::pe_deadline, 0);
    screen->update(0.0f);
    EXPECT_STREQ(ui_text_get_string(screen->info_text), "");
    EXPECT_TRUE(ui_element_is_enabled(screen->play_button));
    EXPECT_FALSE(ui_element_is_visible(wipe));
    screen->destroy(1);
  }
}

}  // namespace
}  // namespace vantor::testing

// The menu list screens and what is built on them: a press on an item
// reaches only that item, the close control runs back_chosen and then the
// step back, the pause lists' items post their events or open the quit
// confirmation, the confirmation's two options, the profile entry list's
// choice and the hold-to-resume countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/menus/hold_resume_screen.h"
#include "frontend/menus/pause_lists.h"
#include "frontend/menus/profile_entry_list_screen.h"
#include "frontend/model/front_end_actions.h"
#include "frontend/screens/front_pages.h"
#include "frontend/screens/screen_pattern.h"
#include "core/text/message_texts.h"
#include "core/text/text_services.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "game/play/play_phase.h"
#include "render/scene/scene_mode.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_buttons.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

class LoggingMenu : public MenuListScreen {
 public:
  LoggingMenu(int32_t n, std::vector<std::string>* log) : MenuListScreen(0), n(n), log(log) {}
  int32_t item_count() override { return n; }
  const char* item_label(int32_t) override { return "item"; }
  void item_chosen(int32_t index) override { log->push_back("item " + std::to_string(index)); }
  void back_chosen() override { log->push_back("back chosen"); }
  bool on_back() override {
    log->push_back("go back");
    return true;
  }
  int32_t n;
  std::vector<std::string>* log;
};

class MenuListsTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    front_end_action_table_install();
    action_queue_clear(action_queue_get());
  }
  void TearDown() override {
    action_queue_clear(action_queue_get());
    action_table_install(nullptr, 0);
    play_phase_block_reset();
    EntryTest::TearDown();
  }
  static void press(MenuListScreen* menu, UiElement* element, int32_t kind = kUiPointerReleaseInside) {
    menu_list_screen_on_event(menu, element, kind, nullptr);
  }
};

TEST_F(MenuListsTest, AnItemPressReachesOnlyThatItemAndTheCloseControlRunsBackChosenFirst) {
  std::vector<std::string> log;
  auto* menu = screen_create<LoggingMenu>(4, &log);
  ASSERT_EQ(menu->items.size(), 4u);
  press(menu, menu->items[2]);
  press(menu, menu->items[1], kUiPointerPress);
  press(menu, menu->close_control);
  EXPECT_EQ(log, (std::vector<std::string>{"item 2", "back chosen", "go back"}));
  ui_element_release(menu);
  log.clear();
  auto* empty = screen_create<LoggingMenu>(0, &log);
  EXPECT_TRUE(empty->items.empty());
  press(empty, empty->close_control);
  EXPECT_EQ(log, (std::vector<std::string>{"back chosen", "go back"}));
  ui_element_release(empty);
}

// The pad's focus shows on the first item from the start; a press on an item
// leaves its index in the menu's own queue entry, and the menu built again by
// a step back takes its focus from there.
TEST_F(MenuListsTest, TheFocusStartsOnTheFirstItemAndComesBackToTheItemLeftBy) {
  std::vector<std::string> log;
  action_queue_append(action_queue_get(), 14, 0);
  auto* menu = screen_create<LoggingMenu>(3, &log);
  EXPECT_EQ(menu->focus, 0);
  EXPECT_EQ(ui_element_is_pointer_inside(menu->items[0]), 1);
  press(menu, menu->items[2]);
  EXPECT_EQ(action_queue_get()->entries[action_queue_get()->count - 1].extra, 2);
  ui_element_release(menu);
  struct Case {
    int32_t extra, focus;
  } cases[] = {{2, 2}, {1, 1}, {0, 0}, {3, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    auto* again = screen_create<LoggingMenu>(3, &log);
    again->page_restore_extra(c.extra);
    EXPECT_EQ(again->focus, c.focus);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ui_element_is_pointer_inside(again->items[size_t(i)]), i == c.focus ? 1 : 0);
    ui_element_release(again);
  }
  auto* empty = screen_create<LoggingMenu>(0, &log);
  EXPECT_EQ(empty->focus, -1);
  ui_element_release(empty);
}

TEST_F(MenuListsTest, ThePauseListsItemsPostTheirEventsAndOnlyTheLongOneQuits) {
  struct Case {
    const char* name;
    bool long_list;
    int32_t item;
    int32_t action;  // the newest queued action, -1 none
    int dialogs;
  } cases[] = {
      {"long list, first item", true, 0, 60, 0},  {"long list, second item", true, 1, 59, 0},
      {"long list, quit", true, 2, -1, 1},        {"long list, past the items", true, 3, -1, 0},
      {"short list, first item", false, 0, 60, 0}, {"short list, second item", false, 1, 59, 0},
      {"short list, third index", false, 2, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuListScreen* menu = c.long_list ? static_cast<MenuListScreen*>(play_pause_list_create(14))
                                       : static_cast<MenuListScreen*>(short_pause_menu_create(45));
    EXPECT_EQ(menu->items.size(), c.long_list ? 3u : 2u);
    menu->item_chosen(c.item);
    EXPECT_EQ(action_queue_last_action(action_queue_get()), c.action);
    EXPECT_EQ(ui_modal_count(), c.dialogs);
    if (c.dialogs != 0) { EXPECT_NE(top<QuitPlayDialog>(), nullptr); }
    ui_modal_clear();
    action_queue_clear(action_queue_get());
    ui_element_release(menu);
  }
  ShortPauseMenuScreen* short_menu = short_pause_menu_create(45);
  play_phase_block().active_user_slot = -1;
  EXPECT_EQ(short_menu->user(), -1);
  active_user_slot_set(0);
  ui_element_release(short_menu);
}

TEST_F(MenuListsTest, TheQuitDialogsSecondOptionOnlyClosesItAndItsFirstEmptiesTheQueue) {
  SoundRecorder sounds;
  action_queue_append(action_queue_get(), 24, 1);
  auto* dialog = new QuitPlayDialog;
  ui_modal_push(dialog, 0);
  SoundRecorder::clear();
  dialog->on_cancel();
  EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{26});
  EXPECT_EQ(ui_modal_count(), 0);
  EXPECT_EQ(action_queue_count(action_queue_get()), 1);
  dialog = new QuitPlayDialog;
  ui_modal_push(dialog, 0);
  SoundRecorder::clear();
  dialog->on_accept();
  EXPECT_EQ(SoundRecorder::take().front(), 27u);
  EXPECT_EQ(ui_modal_count(), 0);
  EXPECT_EQ(action_queue_count(action_queue_get()), 0);
}

TEST_F(MenuListsTest, TheEntryListRemembersAnAvailableTileAndRaisesItsEvent) {
  const uint32_t states[6] = {0, 1, 3, 3, 5, 4};
  for (int i = 0; i < 6; ++i) entry_set(i, states[i], 0, 0);
  ProfileEntryListScreen* screen = entry_list_screen_create(33);
  struct Case {
    int tile;
    int32_t kind;
    bool chosen;
  } cases[] = {{0, kUiPointerReleaseInside, false}, {4, kUiPointerReleaseInside, false},
               {3, kUiPointerPress, false},        {3, kUiPointerReleaseInside, true},
               {1, kUiPointerReleaseInside, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    selected_entry_index = -1;
    action_queue_clear(action_queue_get());
    EXPECT_EQ(ui_element_is_enabled(screen->tiles[c.tile]), states[c.tile] != 0 && states[c.tile] != 5 ? 1 : 0);
    entry_list_screen_on_event(screen, screen->tiles[c.tile], c.kind, nullptr);
    EXPECT_EQ(selected_entry_index, c.chosen ? c.tile : -1);
    EXPECT_EQ(action_queue_last_action(action_queue_get()), c.chosen ? 56 : -1);
  }
  ui_element_release(screen);
}

// The header over the entry list names the entries, as over their shop.
TEST_F(MenuListsTest, TheEntryListIsHeadedByTheEntries) {
  namespace fc = frontend_constants;
  EXPECT_EQ(id_table_lookup(fc::kActionProfileEntryList), fc::kEntryShopRowMessage);
}

// The pads pass the tiles by (each takes only the pointer) and reach the
// screen, whose A chooses the focused tile.
TEST_F(MenuListsTest, TheEntryTilesLeaveThePadsToTheListWhoseAChoosesTheFocusedTile) {
  for (int i = 0; i < 6; ++i) entry_set(i, 3, 0, 0);
  ProfileEntryListScreen* screen = entry_list_screen_create(33);
  selected_entry_index = -1;
  UiInputEvent confirm{};
  confirm.reserved_word = kUiKeyConfirm;
  for (ProfileEntryTile* tile : screen->tiles) EXPECT_FALSE(tile->handle_input(kUiInputList, &confirm));
  EXPECT_EQ(selected_entry_index, -1);
  EXPECT_TRUE(screen->handle_input(kUiInputList, &confirm));
  EXPECT_EQ(selected_entry_index, 0);
  EXPECT_EQ(action_queue_last_action(action_queue_get()), 56);
  ui_element_release(screen);
}

// Each tile tells its entry's state: not available, the unlock price, the
// time left of running or levelling work (counting by the clock), the level
// of an owned entry with its tinted picture; the first levelling entry is
// the lowest one.
TEST_F(MenuListsTest, TheEntryTilesShowEachEntrysStateAndTimeLeft) {
  EXPECT_EQ(entry_list_first_levelling(), -1);
  const uint32_t states[6] = {0, 1, 2, 3, 4, 4};
  for (int i = 0; i < 6; ++i) entry_set(i, states[i], 2, kFixtureNow + 90);
  services.now = kFixtureNow;
  const Vec4 saved = ui_colour_palette[23];
  ui_colour_palette[23] = Vec4{0.5f, 0.25f, 0.125f, 1.0f};
  ProfileEntryListScreen* screen = entry_list_screen_create(33);
  ui_colour_palette[23] = saved;
  auto hms = [](uint32_t s) { return std::string(format_duration_hms(s)); };
  const struct {
    int tile;
    std::string status;
    uint8_t enabled;
    bool tinted;
  } cases[] = {
      {0, get_message_text(353), 0, false},
      {1, "100", 1, false},
      {2, std::string(get_message_text(499)) + " " + hms(90), 1, false},
      {3, std::string(get_message_text(113)) + " 2", 1, true},
      {4, std::string(get_message_text(498)) + " " + hms(90), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    const ProfileEntryTile* tile = screen->tiles[c.tile];
    EXPECT_EQ(ui_text_get_string(tile->status_text), c.status);
    EXPECT_EQ(ui_element_is_enabled(tile), c.enabled);
    EXPECT_EQ(tile->picture->colour.x == 0.5f && tile->picture->colour.z == 0.125f, c.tinted);
  }
  EXPECT_EQ(entry_list_first_levelling(), 4);
  services.now += 1;
  screen->update(0.0f);
  EXPECT_EQ(ui_text_get_string(screen->tiles[2]->status_text), std::string(get_message_text(499)) + " " + hms(89));
  ui_element_release(screen);
}

TEST_F(MenuListsTest, TheHoldToResumeCountdownRunsWhilePressedAndResumesOnceBelowZero) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, float>> steps;  // an event (0: none) then an update of dt
    uint8_t running;
    bool resumed;
  } cases[] = {
      {"press and release within one update", {{kUiPointerPress, 0.0f}, {kUiPointerReleaseInside, 5.0f}}, 0, false},
      {"a release outside does not cancel", {{kUiPointerPress, 1.0f}, {kUiPointerReleaseOutside, 1.5f}}, 0, true},
      {"a second press does not restart", {{kUiPointerPress, 1.5f}, {kUiPointerPress, 0.6f}}, 0, true},
      {"exactly zero left waits one more update", {{kUiPointerPress, 2.0f}}, 1, false},
      {"held", {{kUiPointerPress, 1.0f}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play_phase_block().play_phase = kPhasePaused;
    HoldToResumeScreen* screen = hold_resume_screen_create(31);
    EXPECT_EQ(ui_element_get_visible_flag(screen->countdown_text), 0);
    for (auto [event, dt] : c.steps) {
      hold_resume_screen_on_event(screen, screen->input_catcher, event, nullptr);
      screen->update(dt);
    }
    EXPECT_EQ(screen->countdown_running, c.running);
    EXPECT_EQ(play_phase_block().play_phase.load() != kPhasePaused, c.resumed);
    ui_element_release(screen);
  }
}

// On a pad A is the press and letting it go the release: held long enough
// it resumes, let go early it cancels, and a new press starts afresh.
TEST_F(MenuListsTest, TheHoldToResumeCountdownAnswersAPadsA) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, float>> steps;  // the buttons held, a newly pressed A, then an update of dt
    uint8_t running;
    bool resumed;
  } cases[] = {
      {"held long enough", {{1, 1.0f}, {0, 1.5f}}, 0, true},
      {"let go early", {{1, 1.0f}, {2, 0.5f}}, 0, false},
      {"let go, then pressed again", {{1, 1.5f}, {2, 0.0f}, {1, 1.5f}}, 1, false},
      {"held, not long enough", {{1, 1.0f}, {0, 0.5f}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play_phase_block().play_phase = kPhasePaused;
    HoldToResumeScreen* screen = hold_resume_screen_create(31);
    for (auto [what, dt] : c.steps) {
      // 1: A newly pressed; 0: still held; 2: let go.
      UiInputEvent event{};
      event.mask = what == 2 ? 0u : kUiKeyConfirm;
      event.reserved_word = what == 1 ? kUiKeyConfirm : 0u;
      EXPECT_TRUE(screen->input_catcher->handle_input(kUiInputList, &event));
      screen->update(dt);
    }
    EXPECT_EQ(screen->countdown_running, c.running);
    EXPECT_EQ(play_phase_block().play_phase.load() != kPhasePaused, c.resumed);
    ui_element_release(screen);
  }
}

TEST_F(MenuListsTest, TheSceneResetAnswersOneAlsoInModeZero) {
  scene_mode_forget();
  EXPECT_EQ(scene_reset_action(0), 1);
  EXPECT_EQ(scene_reset_action(5), 1);
  EXPECT_EQ(scene_mode_get(), 0);
}

}  // namespace
}  // namespace vantor::testing

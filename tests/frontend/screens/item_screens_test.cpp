// The item screens over a small grid: the details panel's badge rows,
// start and records paths and its one-time unlock notice; the ranking base
// with its rows and sign-in states; the item play screen's awards, next
// award text and consumable columns; the front screen base.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/player_record_statistics.h"
#include "core/text/action_queue.h"
#include "core/text/number_format.h"
#include "data/records/player_record_play.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "data/records/progress_tables.h"
#include "../front_fixture.h"
#include "../screen_band.h"
#include "core/text/message_texts.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/screens/front_screen.h"
#include "ui/bars/ui_panel_host.h"
#include "frontend/economy/consumable_screen.h"
#include "frontend/screens/item_screens.h"
#include "game/data/data_records.h"
#include "game/data/data_store.h"
#include "game/flow/state_requests.h"
#include "kiln/xam/xam_users.h"
#include "online/catalogue/record_catalogue.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/services/online_services.h"
#include "online/constants.h"
#include "online/platform/platform_step.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "ui/dialogs/item_callout.h"
#include "ui/records/record_table.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/text/text_panel.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/ui_titled_panel.h"
#include "ui/text/ui_text.h"
#include "../../ui/ui_content_support.h"
#include "../../ui/ui_test_support.h"
#include "frontend/model/front_end_actions.h"
#include "frontend/screens/economy_dialogs.h"
#include "support/fake_record_services.h"

namespace vantor::testing {
namespace {


// The screens read process-wide state, so the fixture sets the menu object, the action state, the
// queue, the descriptor source and the game services for each test and puts them back afterwards.
// It does not cover menu_scene or the sign-in slots: a test that changes those restores them
// itself.
class ItemScreensTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    // No shared parameter block: an earlier test's handle must not resolve
    // into this arena's records.
    saved_params_ = data_store().global_params;
    data_store().global_params = DataHandle{};
    ui_game_services_set(&game_);
    ui_frame_counter_set(0);
    ui_setup();
    grid_->table = catalogue({{}, {}, {}});
    grid_->menu_grid_set_mode(3, 13);
    menu_object = grid_.get();
    // The selected table comes from the same mode index that table() returns, so entry() writes to
    // the table that was selected here.
    selected_table_set(grid_->mode_index);
    descriptors().clear();
    for (int i = 0; i < 3; ++i) {
      // Descriptors are keyed by the address of the catalogue entry, so this loop can run only
      // once the grid has its table. A requirement of 0 is met by any total, which keeps the start
      // path open until a test raises it.
      GridItemDescriptor d;
      d.name_key = "item";
      d.thresholds[0] = 300;  // third
      d.thresholds[1] = 200;
      d.thresholds[2] = 100;  // first
      d.required_points = 0;
      descriptors()[catalogue_entry_data(grid_.get(), i)] = d;
    }
    // The tests edit descriptor(i) after a screen exists and expect its next input or step to
    // follow the edit, so the lookup has to go through this source and not through a copy taken
    // earlier.
    grid_item_descriptor_source_set(&from_table);
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    action_state.current_id = 3;  // the grid
    action_queue_clear(action_queue_get());
    action_queue_set_flag(action_queue_get(), 0);
    // A stored total of -1 stands for no earlier visit, and the unlock notice stays quiet on it.
    action_queue_points_set(action_queue_get(), -1);
    // Sounds made during the set-up are dropped here, so a test's first take() holds just its own.
    sounds_.clear();
  }
  void TearDown() override {
    data_store().global_params = saved_params_;
    grid_item_descriptor_source_set(nullptr);
    item_play_consumables_shown_set(0);
    record_catalogue_reset(get_record_catalogue());
    action_queue_points_set(action_queue_get(), -1);
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    // The global points into grid_, so it is cleared before the grid is destroyed and never
    // dangles.
    menu_object = nullptr;
    grid_.reset();  // its element goes back to the UI tree first
    ui_teardown();
    ui_modal_clear();
    // game_ is a member and dies with the fixture, so the global pointer to it must not outlive
    // this call.
    ui_game_services_set(nullptr);
  }
  // Edits the live descriptor of item i. SetUp filled items 0 to 2, which are the grid's three
  // entries.
  GridItemDescriptor& descriptor(int i) { return descriptors()[catalogue_entry_data(grid_.get(), i)]; }
  uint32_t table() const { return uint32_t(grid_->mode_index); }
  // The returned entry is a view onto the player's record: it comes back by value, yet what is
  // written through it is found again by the next entry(n) call.
  ProgressEntry entry(int n) { return progress_entry_get(player(), table(), n); }
  // Marks entry n as recorded and stores its two badge indexes. They are written big-endian, and
  // -1 goes in as 0xFFFFFFFF and reads back as -1, which lets a test store an index out of range.
  void record_entry(int n, int32_t badge_a, int32_t badge_b) {
    entry(n).set_u8(pent::extra_flag, 1);
    store_be32(entry(n).data() + pent::ref_a, uint32_t(badge_a));
    store_be32(entry(n).data() + pent::ref_b, uint32_t(badge_b));
  }
  // Builds the screen from the descriptors and switches as they stand at this moment, so a test
  // sets those first. The caller gives the screen back with ui_element_release.
  static ItemPlayScreen* play_screen() {
    ElementParams params;
    element_params_init(&params, 0, 29);
    return new ItemPlayScreen(22, &params);
  }

  FakeUiGame game_;
  DataHandle saved_params_;
  // Held by pointer so that TearDown can destroy the grid while the UI tree still exists; a plain
  // member would be destroyed after ui_teardown.
  std::unique_ptr<CatalogueGrid> grid_ = std::make_unique<CatalogueGrid>();
  SoundRecorder sounds_;
};

// Several key bits may be joined in one event, as the records view test does; the other fields
// stay zero.
UiInputEvent keys(uint32_t bits) {
  UiInputEvent e{};
  e.reserved_word = bits;
  return e;
}

TEST_F(ItemScreensTest, TheBadgeRowsFollowTheEntryTheLimitAndTheRowBFlag) {
  // Badge indexes run from 0 to 5. Below them, -1 has a message of its own; 6 is past the end and
  // yields 0.
  EXPECT_EQ(grid_details_badge_message(-1, false), 136);
  EXPECT_EQ(grid_details_badge_message(0, false), 391);
  EXPECT_EQ(grid_details_badge_message(5, true), 142);
  EXPECT_EQ(grid_details_badge_message(6, true), 0);

  struct Case {
    const char* name;
    bool recorded;
    int32_t badge_a, badge_b;
    // With badge 2, a limit of 0 shows row A and a limit of 6 leaves it at -1.
    int32_t limit;
    uint8_t row_b_flag;
    uint8_t details_visible;
    int32_t shown_a, shown_b;  // after the refresh; -1 kept from construction
    // This is the text's own flag. It drops only when row B is flagged; an unrecorded entry hides
    // the details and leaves this flag at 1.
    uint8_t text_b_visible;
  } cases[] = {
      {"not recorded", false, 2, 4, 0, 0, 0, -1, -1, 1},
      {"both rows", true, 2, 4, 0, 0, 1, 2, 4, 1},
      {"row A over its limit", true, 2, 4, 6, 0, 1, -1, 4, 1},
      {"row B flagged", true, 2, 4, 0, 1, 1, 2, -1, 0},
      {"indexes out of range", true, 9, -1, 0, 0, 1, 9, -1, 1},
  };
  for (const Case& c : cases) {
    record_entry(0, c.badge_a, c.badge_b);
    // The badge indexes 2 and 4 stay stored, so the case shows that the recorded flag alone is
    // enough to hide the details.
    if (!c.recorded) entry(0).set_u8(pent::extra_flag, 0);
    descriptor(0).row_a_limit = c.limit;
    descriptor(0).row_b_flag = c.row_b_flag;
    // Creating the screen already runs the refresh, which is why the entry and the descriptor are
    // filled in first.
    GridItemDetailsScreen* s = grid_details_create(0);
    EXPECT_EQ(ui_element_get_visible_flag(s->details), c.details_visible) << c.name;
    EXPECT_EQ(s->shown_badge_a, c.shown_a) << c.name;
    EXPECT_EQ(s->shown_badge_b, c.shown_b) << c.name;
    EXPECT_EQ(ui_element_get_visible_flag(s->badge_text_b), c.text_b_visible) << c.name;
    // At most one picture per row is lit. For index 9 the row keeps shown_badge_a at 9, but no i
    // from 0 to 5 equals it, so all six pictures stay hidden.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(ui_element_get_visible_flag(s->badge_images_a[i]), c.details_visible && i == c.shown_a) << c.name;
      EXPECT_EQ(ui_element_get_visible_flag(s->badge_images_b[i]), c.details_visible && i == c.shown_b) << c.name;
    }
    ui_element_release(s);
  }
}

TEST_F(ItemScreensTest, TheStartPathRefusesBelowTheRequirementAndTheRecordsPathKeepsTheBadges) {
  // 3 points on the table: entry 1 holds the first award.
  uint8_t* flags = entry(1).data() + pent::flags;
  // Sets the award flag directly in the record's bytes, which brings the player's total to the 3
  // points the cases below are built around.
  progress_flags_set_tier1(flags);
  record_entry(0, 3, 1);
  GridItemDetailsScreen* s = grid_details_create(0);
  const UiInputEvent start = keys(kUiKeyConfirm);
  const struct {
    int32_t required;
    bool started;
  } cases[] = {{4, false}, {3, true}};  // equal to the total is not below
  // One screen serves both cases: the requirement is compared at the press, not at creation. With
  // a total of 3, a requirement of 4 refuses (3 < 4) and one of 3 starts.
  for (const auto& c : cases) {
    descriptor(0).required_points = c.required;
    // An accepted start raises the queue's flag and a busy queue takes no input, so the flag and
    // the state are put back before each press.
    action_queue_set_flag(action_queue_get(), 0);
    action_state.current_id = 3;
    SoundRecorder::clear();
    EXPECT_EQ(s->handle_input(1, &start), c.started) << c.required;
    EXPECT_EQ(action_queue_flag(action_queue_get()), c.started ? 1 : 0) << c.required;
    // A refusal plays exactly one sound, number 26, and an accepted start plays none from here.
    EXPECT_EQ(SoundRecorder::take(), c.started ? std::vector<uint32_t>{} : std::vector<uint32_t>{26});
  }
  // The records view (X, also with A): the badges for the view, the table asked for.
  descriptor(0).required_points = 0;
  // This word is the key under which the records view asks for its table, so 77 must turn up as
  // request_key below.
  descriptor(0).value_word = 77;
  action_queue_set_flag(action_queue_get(), 0);
  action_state.current_id = 3;
  // With both bits set the records key wins: the state goes to 10 and the confirm bit does not
  // start the item.
  const UiInputEvent records_view = keys(kUiKeyRecords | kUiKeyConfirm);
  EXPECT_TRUE(s->handle_input(1, &records_view));
  EXPECT_EQ(action_state.current_id, 10);
  EXPECT_EQ(get_static_table_columns()->request_key, 77);
  EXPECT_EQ(get_static_table_columns()->current_view, 2);
  // Badge A goes on while a profile entry pends, badge B while an option is open.
  EXPECT_EQ(records_view_badges().badge_a, entries_any_pending(player(), nullptr) ? 3 : -1);
  // The expected value is worked out from the same predicate because it depends on the player's
  // record; 3 and 1 are the badges stored at the top of this test.
  EXPECT_EQ(records_view_badges().badge_b, player_record_choice_allowed(player(), 0) ? 1 : -1);
  // Another kind than a list dispatch, or a busy queue, is not handled.
  EXPECT_FALSE(s->handle_input(3, &start));
  const UiInputEvent info = keys(kUiKeyInfo);
  // The records path moved the state to 10, and the information key is meant to be pressed on the
  // grid. It opens a dialog although the call returns false, so the return value alone does not
  // tell whether something happened.
  action_state.current_id = 3;
  EXPECT_FALSE(s->handle_input(1, &info)) << "the information path reports not handled";
  EXPECT_EQ(ui_modal_count(), 1);
  ui_element_release(s);
}

// The callout beside the grid asks the friends' records of the board the
// selected item names, not a fixed one.
TEST_F(ItemScreensTest, TheCalloutAsksTheFriendsOfTheSelectedItemsBoard) {
  // Answers that item 0 is selected and the member is ready, and notes each friends request
  // instead of sending it.
  struct AskingGame : FakeUiGame {
    bool grid_selected_item(UiGridItem* out) override {
      out->index = 0;
      return true;
    }
    bool online_member_ready() override { return true; }
    int32_t menu_mode_value() override { return 5; }
    void catalogue_request_friends(int32_t list, int32_t a, int32_t b) override { asked.push_back({list, a, b}); }
    std::vector<std::vector<int32_t>> asked;
  } asking;
  ui_table_columns_init(get_static_table_columns());  // no earlier answer still fresh
  descriptor(0).value_word = 77;
  GridItemDetailsScreen* s = grid_details_create(0);
  // Swapped in only after the screen exists, so that requests made while it is built do not land
  // in the list.
  ui_game_services_set(&asking);
  grid_details_select(s);
  ui_callout_refresh(s->dialog);
  // Comparing the whole list also proves that there was one request and no second. 77 is the
  // item's value word and 5 the mode value from the fake.
  EXPECT_EQ(asking.asked, (std::vector<std::vector<int32_t>>{{77, 5, 0}}));
  // asking is a local, so the global goes back to the fixture's services before it leaves scope,
  // and the release below runs against those.
  ui_game_services_set(&game_);
  ui_element_release(s);
}

TEST_F(ItemScreensTest, TheUnlockNoticeComparesThePreviousTotalWithTheNextRequirement) {
  // The notice opens when stored < required <= current and a total was stored before. For stored 2
  // and current 5, a requirement of 5 opens it (2 < 5 <= 5) and 6 does not. A stored 3 with a
  // requirement of 3 does not either, since that item was already open. The first visit would pass
  // the comparison too (-1 < 3 <= 5), so -1 has to be excluded separately.
  GridItemDetailsScreen* s = grid_details_create(0);
  // Entry 0 lacks flag bit 3: item 0 is the candidate.
  const struct {
    const char* name;
    int32_t stored;
    uint32_t current;
    int32_t required;
    bool notice;
  } cases[] = {
      {"first visit", -1, 5, 3, false},
      {"same total", 5, 5, 3, false},
      {"requirement at the stored total", 3, 5, 3, false},
      {"requirement at the current total", 2, 5, 5, true},
      {"requirement above the current total", 2, 5, 6, false},
  };
  for (const auto& c : cases) {
    ui_modal_clear();
    descriptor(0).required_points = c.required;
    // Each call overwrites the stored total, so every case has to set its own.
    action_queue_points_set(action_queue_get(), c.stored);
    EXPECT_EQ(grid_details_unlock_notice(s, c.current), c.notice) << c.name;
    EXPECT_EQ(ui_modal_count(), c.notice ? 1 : 0) << c.name;
    // The current total is stored whether or not a notice opened; otherwise the same unlock would
    // be found again on the next visit.
    EXPECT_EQ(action_queue_points_get(action_queue_get()), int32_t(c.current)) << c.name;
  }
  ui_element_release(s);
}

TEST_F(ItemScreensTest, TheStepAttachesThePanelOnlyWhileItCanShowAndRunsTheNoticeOnce) {
  // The front end stands in the grid's mode.
  MenuSceneFull scene;
  // The panel attaches only while the scene's mode is 3, the mode SetUp gave the grid.
  scene.mode = 3;
  menu_scene = &scene;
  GridItemDetailsScreen* s = grid_details_create(0);
  s->step();
  EXPECT_EQ(s->content_attached, 0) << "not shown on a stage yet";
  // The flag is set by hand in place of showing the screen on a stage.
  s->active = 1;
  // A stored total of 0 and a requirement of 0 fail the strict comparison, so the notice runs, and
  // is marked done, without opening a dialog.
  action_queue_points_set(action_queue_get(), 0);
  descriptor(0).required_points = 0;
  s->step();
  EXPECT_EQ(s->content_attached, 1);
  EXPECT_EQ(s->notice_done, 1);
  EXPECT_EQ(s->shown_descriptor, catalogue_entry_data(grid_.get(), 0));
  scene.mode = 1;
  // Detaching takes off only the content. The callout stays a child of the content, so putting the
  // content back in mode 3 brings the callout along without a second attach.
  s->step();
  EXPECT_EQ(s->content_attached, 0) << "another front-end mode detaches";
  EXPECT_EQ(ui_element_get_parent(s->content), nullptr);
  EXPECT_EQ(ui_element_get_parent(s->dialog), s->content) << "and the callout goes with the panel";
  scene.mode = 3;
  s->step();
  EXPECT_EQ(ui_element_get_parent(s->content), s);
  EXPECT_EQ(ui_element_get_parent(s->dialog), s->content);
  EXPECT_EQ(s->content_attached, 1);
  ui_element_release(s);

  // Table index 1 never runs the notice, yet marks it done: the points word stays.
  grid_->mode_index = 1;
  descriptor(0).required_points = 2;
  action_queue_points_set(action_queue_get(), 1);
  GridItemDetailsScreen* again = grid_details_create(0);
  again->active = 1;
  again->step();
  EXPECT_EQ(again->notice_done, 1);
  EXPECT_EQ(ui_modal_count(), 0);
  // A run of the notice would have stored the current total here, so the 1 that remains shows that
  // the step skipped it and did not merely find nothing to announce.
  EXPECT_EQ(action_queue_points_get(action_queue_get()), 1);
  ui_element_release(again);
  // scene is a local and the fixture does not clear this pointer.
  menu_scene = nullptr;
}

TEST_F(ItemScreensTest, AwardsCountEveryThresholdReachedAndTheTargetIsTheNext) {
  // Each threshold is compared on its own and equality counts, so a best of 100 earns one award.
  // In the last case the order is reversed: 250 reaches 100 and 200 but not 300, which gives 2.
  // Stopping at the first miss or relying on sorted thresholds would break on lists like this one.
  const struct {
    uint64_t best;
    uint32_t third, second, first;
    uint32_t awards;
  } cases[] = {
      {0, 300, 200, 100, 0}, {100, 300, 200, 100, 1}, {250, 300, 200, 100, 2},
      {300, 300, 200, 100, 3}, {250, 100, 200, 300, 2},  // out of order
  };
  for (const auto& c : cases) {
    entry(0).set_u64(pent::score, c.best);
    // The best value is read from table 0.
    progress_entry_get(player(), 0, 0).set_u64(pent::score, c.best);
    descriptor(0).thresholds[0] = c.third;
    descriptor(0).thresholds[1] = c.second;
    descriptor(0).thresholds[2] = c.first;
    EXPECT_EQ(item_awards_earned(), c.awards) << c.best;
  }
  // A best of 250 reaches 100 and 200, so the next target is 3000. It was chosen above 999 to show
  // that the text groups its digits, as \"3,000\".
  progress_entry_get(player(), 0, 0).set_u64(pent::score, 250);
  descriptor(0).thresholds[0] = 3000;
  descriptor(0).thresholds[1] = 200;
  descriptor(0).thresholds[2] = 100;
  auto* screen = play_screen();
  EXPECT_EQ(screen->awards_earned, 2u);
  EXPECT_EQ(std::string(ui_text_get_string(screen->target_text)).find("3,000") != std::string::npos, true);
  ASSERT_NE(item_ranking_screen_focused(screen), nullptr);
  EXPECT_EQ(item_ranking_screen_focused(screen), screen->play_button) << "the pads start on the play button";
  // Building the screen also writes the selected item, 0, into the player's cursor for this table.
  EXPECT_EQ(player().i32(PlayerRecord::cursor(table()) + rec::cursor_selected_level), 0);
  ui_element_release(screen);
}

TEST_F(ItemScreensTest, ConsumableColumnsStandOnlyForAllowedConsumablesWhileShown) {
  // A consumable of -1 marks a place that offers nothing. Tiles and buttons are indexed by place
  // and not by consumable, so consumable 2 is found at index 1 below.
  descriptor(0).consumable_count = 3;
  descriptor(0).consumables[0] = -1;
  descriptor(0).consumables[1] = 2;
  descriptor(0).consumables[2] = -1;
  for (uint8_t shown : {0, 1}) {
    // The switch is read while the screen is built; changing it later would not add columns to an
    // existing screen.
    item_play_consumables_shown_set(shown);
    auto* screen = play_screen();
    EXPECT_EQ(screen->consumable_tiles[0], nullptr);
    EXPECT_EQ(screen->consumable_tiles[2], nullptr);
    EXPECT_EQ(screen->consumable_tiles[1] != nullptr, shown != 0);
    EXPECT_EQ(screen->buy_buttons[1] != nullptr, shown != 0);
    int columns = 0;
    // Counts the stacks among the frame's children, so a place with -1 is shown to leave no column
    // at all, not even an empty one.
    for (UiElement* child : screen->consumable_frame->children) columns += dynamic_cast<UiStack*>(child) != nullptr;
    EXPECT_EQ(columns, shown != 0 ? 1 : 0);
    // A buy button offers the consumable its place lists.
    if (shown) {
      EXPECT_EQ(item_play_screen_on_event(screen, screen->buy_buttons[1], kUiPointerReleaseInside, nullptr), 1);
      auto* dialog = dynamic_cast<ConsumableBuyDialog*>(ui_modal_top());
      ASSERT_NE(dialog, nullptr);
      // The dialog carries the consumable's number, 2, and not the place, 1.
      EXPECT_EQ(dialog->index, 2);
      ui_modal_clear();
    }
    ui_element_release(screen);
  }
}

// The pads: up and down move the one lit focus over the buttons as they
// stand on the screen (the sign-in, the consumable's buy button over the
// play button, then the entries and the items) and stop at the ends; A
// flashes the focused button and presses it once the flash has run out,
// taking the pads' input until then.
TEST_F(ItemScreensTest, ThePadsMoveTheFocusOverTheButtonsInOrderAndAPressesAfterTheFlash) {
  // State 1 is a local sign-in, which gives the screen its sign-in button. The slot outlives the
  // test, so the old state is saved and written back at the end.
  SigninSlot* slot = signin_slot_get(user_records[0].slot);
  const uint32_t saved = slot->state;
  slot->state = 1;
  descriptor(0).consumable_count = 3;
  descriptor(0).consumables[0] = -1;
  descriptor(0).consumables[1] = 2;
  descriptor(0).consumables[2] = -1;
  item_play_consumables_shown_set(1);
  auto* screen = play_screen();
  UiButtonA* const signin = screen->signin_button;
  UiButtonA* const play = screen->play_button;
  UiButtonA* const buy = screen->buy_buttons[1];
  UiButtonA* const entries = screen->entries_button;
  UiButtonA* const items = screen->items_button;
  // This is the list's order, not the order of travel: play is listed before buy, yet the buy
  // button stands above it, so up from play reaches buy.
  EXPECT_EQ(screen->pad_buttons, (std::vector<UiButtonA*>{signin, play, buy, entries, items}));
  // The root panel's close marker stands in the title panel, out of the
  // pad's order (B presses it).
  ASSERT_NE(screen->close_control, nullptr);
  EXPECT_EQ(ui_element_get_parent(screen->close_control), screen->title_panel);
  const auto pad = [screen](uint32_t key) {
    UiInputEvent event{};
    event.reserved_word = key;
    return screen->handle_input(kUiInputList, &event);
  };
  // Key 0 sends nothing and only checks the starting focus. The walk tries both ends, where a
  // further press is still taken but moves nothing, and it finishes on buy, which the press below
  // relies on.
  const struct {
    uint32_t key;
    UiButtonA* focused;
  } moves[] = {{0, play},           {kUiKeyUp, buy},       {kUiKeyUp, signin},   {kUiKeyUp, signin},
               {kUiKeyDown, buy},   {kUiKeyDown, play},    {kUiKeyDown, entries}, {kUiKeyDown, items},
               {kUiKeyDown, items}, {kUiKeyUp, entries},   {kUiKeyUp, play},      {kUiKeyUp, buy}};
  for (const auto& m : moves) {
    if (m.key != 0) EXPECT_TRUE(pad(m.key)) << m.key;
    EXPECT_EQ(item_ranking_screen_focused(screen), m.focused) << m.key;
    // Checks all the buttons after each move, so a focus left lit on the previous one would fail.
    for (UiButtonA* b : screen->pad_buttons) EXPECT_EQ(ui_element_is_pointer_inside(b), b == m.focused ? 1 : 0);
  }
  // The confirm only starts the flash. The down key that follows is taken, yet the focus stays on
  // buy, so the delayed press cannot land on another button.
  EXPECT_TRUE(pad(kUiKeyConfirm));
  EXPECT_TRUE(pad(kUiKeyDown));
  EXPECT_EQ(item_ranking_screen_focused(screen), buy) << "taken while the press waits";
  // An update of zero seconds lets no time pass, so the press must still be waiting.
  screen->update(0.0f);
  EXPECT_EQ(ui_modal_top(), nullptr) << "pressed before the flash ran out";
  // Stops as soon as the dialog opens, so the test does not depend on the flash's exact length;
  // 200 steps of 0.05 s bound the wait at 10 seconds.
  for (int i = 0; i < 200 && ui_modal_top() == nullptr; ++i) screen->update(0.05f);
  auto* dialog = dynamic_cast<ConsumableBuyDialog*>(ui_modal_top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->index, 2);
  ui_modal_clear();
  ui_element_release(screen);
  slot->state = saved;
}

// A press on a consumable's tile buys it at once for its rush price (short,
// the notice names that consumable); from the next update an owned tile says
// so and takes no more presses.
TEST_F(ItemScreensTest, ThePlayButtonSendsToTheEntriesOrTheAllowanceFirstElsePlaysWithoutAnEntry) {
  // The entry is checked before the allowance: state 4 with an allowance of 0 goes to the entries
  // and not to the allowance dialog. States 0 and 5 do not hold the player back, so there the
  // allowance decides, and 1 is enough to play.
  const struct {
    uint32_t entry_state;  // of profile entry 2
    int32_t allowance;
    const char* outcome;
  } cases[] = {
      {0, 3, "play"}, {2, 3, "entries"}, {4, 0, "entries"}, {0, 0, "allowance"}, {5, 1, "play"},
  };
  front_end_action_table_install();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // Puts the selected item back to -1, so a 0 found after the press was set by this case.
    // Clearing the queue does the same for its last action.
    flow_globals_reset();
    action_queue_clear(action_queue_get());
    player().set_u32(PlayerRecord::profile(2) + rec::pe_state, c.entry_state);
    player().set_i32(rec::charges, c.allowance);
    // Points the screen at entry 2, whose state was just set. Playing drops this choice to -1; the
    // other two outcomes must leave it at 2 so that the player returns to it.
    player().set_i32(rec::selected_profile_entry, 2);
    auto* screen = play_screen();
    EXPECT_EQ(item_play_screen_on_event(screen, screen->play_button, kUiPointerReleaseInside, nullptr), 1);
    const std::string outcome = c.outcome;
    // The two comparisons must agree, so this also fails if the entries action is queued in a case
    // that should play or ask for the allowance.
    EXPECT_EQ(action_queue_last_action(action_queue_get()) == frontend_constants::kActionProfileEntryList,
              outcome == "entries");
    EXPECT_EQ(dynamic_cast<AllowanceDialog*>(ui_modal_top()) != nullptr, outcome == "allowance");
    EXPECT_EQ(selected_item_get(), outcome == "play" ? 0 : -1) << "the grid's item";
    EXPECT_EQ(player().i32(rec::selected_profile_entry), outcome == "play" ? -1 : 2);
    ui_modal_clear();
    ui_element_release(screen);
  }
  // The action table is process-wide, so it is taken out again before the next test.
  action_table_install(nullptr, 0);
  player().set_u32(PlayerRecord::profile(2) + rec::pe_state, 0);
  flow_globals_reset();
}

TEST_F(ItemScreensTest, ATilePressBuysItsConsumableOnceAndTheOwnedTileTakesNoMore) {
  test::FakeRecordServices prices;
  prices.params = RecordParams{};
  // With a price of 15, a purse of 14 is one short, 15 pays exactly and leaves 0, and 40 leaves
  // 25.
  prices.params->consumable_prices[2] = 15;
  descriptor(0).consumable_count = 2;
  descriptor(0).consumables[0] = -1;
  descriptor(0).consumables[1] = 2;
  item_play_consumables_shown_set(1);
  const struct {
    uint32_t rush;
    bool bought;
  } cases[] = {{14, false}, {15, true}, {40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rush);
    // An earlier case may have bought the consumable, and an owned one takes no press, so the
    // count starts from 0 each time.
    consumable_count_set(player(), 2, 0);
    player().set_u32(rec::tokens, c.rush);
    auto* screen = play_screen();
    UiElement* tile = screen->consumable_tiles[1];
    ASSERT_NE(tile, nullptr);
    // The tile's enabled state is brought up to date by update, so one runs before the state is
    // read.
    screen->update(0.0f);
    EXPECT_EQ(ui_element_is_enabled(tile), 1);
    // The pointer's gestures reach the tile itself, as the pointer router hands them.
    UiInputEvent gesture{};
    tile->handle_input(kUiPointerPress, &gesture);  // not a press yet
    EXPECT_EQ(player().u32(rec::tokens), c.rush);
    // Cleared after the first gesture, so the flag tells only what the release did. A refused
    // purchase must leave the statistics unmarked.
    stats_changed_clear();
    tile->handle_input(kUiPointerReleaseInside, &gesture);
    EXPECT_EQ(stats_changed(), c.bought);
    EXPECT_EQ(consumable_count(player(), 2), c.bought ? 1 : 0);
    EXPECT_EQ(player().u32(rec::tokens), c.bought ? c.rush - 15 : c.rush);
    auto* notice = dynamic_cast<ShortfallDialog*>(ui_modal_top());
    EXPECT_EQ(notice != nullptr, !c.bought);
    if (notice != nullptr) {
      EXPECT_EQ(notice->consumable, 2);
    }
    ui_modal_clear();
    // The tile turns into an owned one in this update, not in the press itself.
    screen->update(0.0f);
    EXPECT_EQ(ui_element_is_enabled(tile), c.bought ? 0 : 1);
    if (c.bought) {
      EXPECT_STREQ(ui_text_get_string(screen->consumable_labels[1]), get_message_text(503));
      // 100 tokens would pay for another, so the ignored press is down to ownership and not to a
      // short purse.
      player().set_u32(rec::tokens, 100);
      tile->handle_input(kUiPointerReleaseInside, &gesture);
      EXPECT_EQ(player().u32(rec::tokens), 100u);
      EXPECT_EQ(consumable_count(player(), 2), 1);
    }
    ui_element_release(screen);
  }
}

TEST_F(ItemScreensTest, TheRankingShowsTheCatalogueOnlyToUsersSignedInOnline) {
  SigninSlot* slot = signin_slot_get(user_records[0].slot);
  const uint32_t saved = slot->state;
  RecordCatalogue* catalogue = get_record_catalogue();
  // The ranking needs three things at once: an online sign-in (slot state 2), a ready catalogue
  // and at least one record. The second case holds two records but is not ready, so records alone
  // must not bring up rows.
  struct Case {
    const char* name;
    uint32_t slot_state;
    uint8_t ready;
    int records;
    uint32_t state;
    int rows;
    bool signin_button;
  } cases[] = {
      {"signed in locally", 1, 1, 2, kRankingSignedOut, 0, true},
      {"online, catalogue not ready", 2, 0, 2, kRankingWaiting, 0, false},
      {"online, ready but empty", 2, 1, 0, kRankingWaiting, 0, false},
      {"online with records", 2, 1, 2, kRankingShown, 2, false},
  };
  // All three items share the board number, so the check below does not hang on which of them is
  // selected.
  for (int i = 0; i < 3; ++i) descriptor(i).value_word = 4242;
  for (const Case& c : cases) {
    slot->state = c.slot_state;
    record_catalogue_reset(catalogue);
    auto* screen = play_screen();
    // The screen is refreshed right after it was built, and the single operation expected below
    // shows that the two together ask just once.
    screen->refresh();
    // Online, the screen asks the selected item's board (its record set)
    // from its first rank.
    ASSERT_EQ(catalogue->operations.size(), c.signin_button ? 0u : 1u) << c.name;
    if (!c.signin_button) {
      // Used only up to the reset that follows, which empties the catalogue.
      auto* read = dynamic_cast<RangeReadTask*>(catalogue->operations.front());
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->board_id, 4242u);
      EXPECT_EQ(read->first_rank, 1);
    }
    // The read's answer, as the pump would have delivered it.
    record_catalogue_reset(catalogue);
    for (int i = 0; i < c.records; ++i) {
      CatalogueRecord r;
      r.secondary_name = "player" + std::to_string(i);
      r.value = 1234567 * uint64_t(i + 1);
      catalogue->primary_results.records.push_back(r);
    }
    catalogue->results_ready = c.ready;
    // The second refresh picks up the answer; the first one could only send the question.
    screen->refresh();
    EXPECT_EQ(screen->ranking_state, c.state) << c.name;
    EXPECT_EQ(ui_scroll_list_placed_count(screen->ranking_list), c.rows) << c.name;
    EXPECT_EQ(screen->signin_button != nullptr, c.signin_button) << c.name;
    // The sign-in button is the page's own child, not the list panel's.
    if (c.signin_button) EXPECT_EQ(ui_element_get_parent(screen->signin_button), screen) << c.name;
    if (c.rows > 0) {
      // Rows are expected to be 2 whenever this runs, so the second placed row exists. It holds
      // player1 with 1234567 * 2 = 2469134.
      auto* second = dynamic_cast<RankingRow*>(*std::next(screen->ranking_list->placed.begin()));
      ASSERT_NE(second, nullptr);
      EXPECT_STREQ(ui_text_get_string(second->position_text), "2.");
      EXPECT_STREQ(ui_text_get_string(second->name_text), "player1");
      EXPECT_STREQ(ui_text_get_string(second->value_text), "2,469,134");
      // A refill shows another record and keeps the row.
      catalogue->primary_results.records[1].value = 0;
      // The index counts from 0 and the text from 1, so 4 shows as \"5.\"; a value of 0 is written
      // out and not left blank.
      EXPECT_EQ(ranking_row_fill(second, 4, catalogue->primary_results.records[1]), 1);
      EXPECT_STREQ(ui_text_get_string(second->position_text), "5.");
      EXPECT_STREQ(ui_text_get_string(second->value_text), "0");
      EXPECT_EQ(second->row_width, frontend_constants::kRankingListWidth);
    }
    ui_element_release(screen);
  }
  slot->state = saved;
}

TEST_F(ItemScreensTest, TheRankingButtonsActOnlyOnAPressAndTheBestScoreIsTheActiveUsers) {
  SigninSlot* slot = signin_slot_get(user_records[0].slot);
  const uint32_t saved = slot->state;
  slot->state = 1;
  auto* screen = play_screen();
  ASSERT_NE(screen->signin_button, nullptr);
  // The counter runs on through the whole process, so only differences from this reading mean
  // anything.
  const uint32_t shown = kiln::xam::SigninScreensShown();
  // The routine answers 1 in each case, so the count of sign-in screens is what tells a press from
  // the rest. It takes both the right element and code 5: the button with 1 or 4, or the screen or
  // null with 5, opens nothing.
  const struct {
    UiElement* element;
    int32_t code;
    uint32_t views;
  } cases[] = {{screen->signin_button, 1, 0}, {screen->signin_button, 4, 0}, {screen, 5, 0}, {nullptr, 5, 0},
               {screen->signin_button, 5, 1}};
  for (const auto& c : cases) {
    const uint32_t before = kiln::xam::SigninScreensShown();
    EXPECT_EQ(item_ranking_screen_on_event(screen, c.element, c.code, nullptr), 1) << c.code;
    EXPECT_EQ(kiln::xam::SigninScreensShown() - before, c.views) << c.code;
  }
  // The play screen's routine passes the button on, once the first sign-in
  // screen closed (one shows at a time).
  platform_notification_dispatch(online_constants::kNotifySystemUi, 0);
  EXPECT_EQ(item_play_screen_on_event(screen, screen->signin_button, kUiPointerReleaseInside, nullptr), 1);
  EXPECT_EQ(kiln::xam::SigninScreensShown() - shown, 2u);
  // Closes the second sign-in screen too, so that none is left open for a later test.
  platform_notification_dispatch(online_constants::kNotifySystemUi, 0);
  ui_element_release(screen);
  slot->state = saved;

  // The score goes to level 2 of table 0 only; level 1 has none and must read as 0.
  progress_entry_get(player(), 0, 2).set_u64(pent::score, 4321);
  EXPECT_EQ(level_best_score(2), 4321);
  EXPECT_EQ(level_best_score(1), 0);
}

// The item play screen over the sample's fonts, with texts of the
// sample's lengths: its panels (captions included) and every button stand
// between the header and the footer bars, and no two of its texts meet.
class ItemScreensLayoutTest : public ItemScreensTest {
 protected:
  // The texts go in before a test builds its screen, because the layout is measured with them.
  // Each copy is cut to the size of its message slot and always terminated.
  void SetUp() override {
    ItemScreensTest::SetUp();
    ui_setup_fonts_and_persistent_element();
    for (const auto& [id, text] : kTexts) std::snprintf(message_texts[id].text, kMessageTextSize, "%s", text);
  }
  void TearDown() override {
    // Walks the same table as SetUp, so an id added there is also emptied here.
    for (const auto& [id, text] : kTexts) message_texts[id].text[0] = 0;
    ItemScreensTest::TearDown();
  }
  static constexpr std::pair<int32_t, const char*> kTexts[] = {
      {86, "RANKINGS"}, {89, "START"},        {117, "SIGN IN"}, {125, "TARGET:"}, {167, "ENTRIES"},
      {168, "ITEMS"},   {191, "SIGN IN TO SEE THE RANKINGS."}, {192, "PLEASE WAIT..."}, {372, "BUY"}};
  // As a member it is built before SetUp and destroyed after TearDown, so the sample's files are
  // at hand while the fonts load and throughout the test.
  UiServicesScope services_{sample_game_root()};
};

TEST_F(ItemScreensLayoutTest, ThePanelsAndButtonsStandBetweenTheBarsAndTheTextsApart) {
  SigninSlot* slot = signin_slot_get(user_records[0].slot);
  const uint32_t saved = slot->state;
  descriptor(0).consumable_count = 3;
  descriptor(0).consumables[0] = -1;
  descriptor(0).consumables[1] = 2;
  descriptor(0).consumables[2] = -1;
  descriptor(0).description_key = "CLEAR THE FIELD BEFORE THE TIME RUNS OUT.";
  const struct {
    const char* name;
    uint32_t slot_state;  // 1: signed in locally, with the sign-in button
    uint8_t consumables;
  } cases[] = {{"signed out with a consumable", 1, 1}, {"signed out", 1, 0}, {"online with a consumable", 2, 1}};
  for (const auto& c : cases) {
    slot->state = c.slot_state;
    item_play_consumables_shown_set(c.consumables);
    auto* screen = play_screen();
    screen->refresh();
    // The positions are only worth measuring after this pass, as refresh may have changed the rows
    // and texts.
    screen->layout();
    // The panels come first and in this order because rows[0] to rows[2] are used again below; the
    // buttons are appended behind them.
    std::vector<NamedElement> rows = {{"ranking panel", screen->list_panel},
                                      {"title panel", screen->title_panel},
                                      {"consumable frame", screen->consumable_frame}};
    for (size_t i = 0; i < screen->pad_buttons.size(); ++i)
      rows.push_back({"button " + std::to_string(i), screen->pad_buttons[i]});
    expect_between_bars(rows, c.name);
    std::vector<NamedElement> texts = {{"status", screen->status_text},
                                       {"description", screen->description_text},
                                       {"target", screen->target_text}};
    for (UiTitledPanel* panel : {screen->list_panel, screen->title_panel})
      if (auto* label = dynamic_cast<UiFramedLabel*>(panel->frame); label != nullptr && label->title != nullptr)
        texts.push_back({"caption", label->title});
    // A place without a consumable has no label, so null entries are passed over.
    for (UiText* label : screen->consumable_labels)
      if (label != nullptr) texts.push_back({"price", label});
    expect_apart(texts, c.name);
    // The buttons under the panels stand apart from them and from each other.
    const NamedElement under[] = {
        {"play", screen->play_button}, {"entries", screen->entries_button}, {"items", screen->items_button}};
    // Three panels against three buttons make nine pairs. The sign-in and buy buttons are left
    // out, since they stand inside panels.
    for (const NamedElement& panel : {rows[0], rows[1], rows[2]})
      for (const NamedElement& button : under)
        EXPECT_FALSE(rects_meet(screen_rect_of(panel.element), screen_rect_of(button.element)))
            << c.name << ": " << panel.name << " meets the " << button.name << " button";
    expect_apart({under[0], under[1], under[2]}, c.name);
    // The sign-in button stands under the notice, inside the list panel.
    if (screen->signin_button != nullptr) {
      // Shared edges count as inside, so a button flush with the panel's border passes.
      const ScreenRect panel = screen_rect_of(screen->list_panel), button = screen_rect_of(screen->signin_button);
      EXPECT_TRUE(panel.left <= button.left && button.right <= panel.right && panel.top <= button.top &&
                  button.bottom <= panel.bottom)
          << c.name << ": the sign-in button " << rect_text(button) << " leaves the list panel";
      EXPECT_FALSE(rects_meet(screen_rect_of(screen->status_text), button)) << c.name;
    }
    ui_element_release(screen);
  }
  slot->state = saved;
}

// The grid's details page in the grid's mode, for an item with both badge
// rows: its caption frame and badge label stand between the bars, and its
// texts and badge pictures apart.
TEST_F(ItemScreensLayoutTest, TheDetailsPanelsStandBetweenTheBarsAndTheirTextsApart) {
  const std::pair<int32_t, const char*> texts[] = {
      {449, "ITEM INFO"}, {450, "BADGES"}, {393, "SILVER BADGE"}, {141, "BRONZE BADGE"}};
  // These ids are not in the fixture's table, so the test fills them itself and empties them at
  // its end.
  for (const auto& [id, text] : texts) std::snprintf(message_texts[id].text, kMessageTextSize, "%s", text);
  MenuSceneFull scene;
  scene.mode = 3;
  menu_scene = &scene;
  // Badges 2 and 4 light the pictures with the same indexes, which are the ones measured below; a
  // change here has to be made there as well.
  record_entry(0, 2, 4);
  GridItemDetailsScreen* s = grid_details_create(0);
  s->active = 1;
  // The content attaches only in a step with the screen active and the scene in mode 3. Until then
  // the panels have no place on the screen to measure.
  s->step();
  ASSERT_EQ(s->content_attached, 1);
  expect_between_bars({{"caption frame", s->info_frame}, {"badge label", s->badge_label}}, "details");
  expect_apart({{"caption", s->caption},
                {"badge label", s->badge_label_text},
                {"badge A", s->badge_text_a},
                {"badge B", s->badge_text_b},
                {"badge A picture", s->badge_images_a[2]},
                {"badge B picture", s->badge_images_b[4]}},
               "details");
  EXPECT_FALSE(rects_meet(screen_rect_of(s->info_frame), screen_rect_of(s->badge_label)));
  ui_element_release(s);
  menu_scene = nullptr;
  for (const auto& [id, text] : texts) message_texts[id].text[0] = 0;
}

// Counts the steps that update passes on, which makes a halted screen visible as a count that
// stands still.
class StepCounter : public FrontScreen {
 public:
  using FrontScreen::FrontScreen;
  void step(float) override { ++steps; }
  int steps = 0;
};

TEST_F(ItemScreensTest, AFrontScreenStepsUntilHaltedAndTitlesOnlyKindOneWithAKind) {
  auto* screen = new StepCounter(7, "counter", 1);
  UiPanelHost* host = ui_panel_host_get();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->footer_bar, nullptr);
  // The footer starts in a mode set by hand, so the value read after the build is the one the
  // page's panel refresh put there.
  ui_panel_host_set_footer_mode(host, 1);
  // The build ends with the page's panel refresh: the host takes its footer.
  EXPECT_TRUE(screen->build());
  EXPECT_EQ(host->footer_bar->footer_mode, frontend_constants::kFrontPanelStyle);
  // No session and no online kind: neither title nor panel info.
  EXPECT_TRUE(screen->params.name.empty());
  EXPECT_EQ(screen->params.header_description, nullptr);
  EXPECT_EQ(screen->params.footer_mode, frontend_constants::kFrontPanelStyle);
  EXPECT_EQ(screen->params.header_mode, 1);
  screen->update(0.1f);
  screen->update(0.1f);
  // Two updates before the halt and one after it must leave the count at 2: a halted screen still
  // accepts update but no longer steps.
  front_screen_halt(screen);
  screen->update(0.1f);
  EXPECT_EQ(screen->steps, 2);
  EXPECT_EQ(screen->front_screen_status(), 0);
  ui_element_release(screen);
}

// A level record read as an item: an empty description key is none and a
// consumable list longer than the screens' six places keeps its first six.
TEST(ItemDescriptorTest, ALevelRecordGivesItsScreenFields) {
  // Without a source the descriptor is read from the level record itself. This test has no
  // fixture, so it clears any source on its own.
  grid_item_descriptor_source_set(nullptr);
  // Seven ids for six places: the 7 at the end must be dropped, while the -1 entries keep their
  // places.
  int32_t ids[7] = {-1, 2, -1, 4, 5, 6, 7};
  PlayItemRecord r{};
  r.name = "level";
  r.description = "";
  r.mode_id = 5;
  r.threshold_top = 300;
  r.threshold_middle = 200;
  r.threshold_low = 100;
  r.row_a_limit = 6;
  r.required_points = 250;
  // The array only refers to ids, which therefore has to live as long as the record is read.
  r.consumables = DataArray{ids, 7};
  GridItemDescriptor d;
  ASSERT_TRUE(grid_item_descriptor(&r, &d));
  EXPECT_STREQ(d.name_key, "level");
  EXPECT_EQ(d.description_key, nullptr);
  EXPECT_EQ(d.kind, 5);
  // The lowest threshold is the first award and the top one the third, so 100 and 300 change ends
  // between the record and the descriptor's list.
  EXPECT_EQ(item_first_award(d), 100u);
  EXPECT_EQ(item_third_award(d), 300u);
  EXPECT_EQ(d.row_a_limit, 6);
  EXPECT_EQ(d.required_points, 250);
  // Asserted before the next line reads six elements from the list.
  ASSERT_EQ(d.consumable_count, kItemConsumableSlots);
  EXPECT_EQ(std::vector<int32_t>(d.consumables, d.consumables + 6), (std::vector<int32_t>{-1, 2, -1, 4, 5, 6}));

  r.description = "LEVEL_DESCRIPTION";
  // d still holds the first result, so this call has to overwrite it: the count must fall from 6
  // to 0 and the description change from null to the new key.
  r.consumables = DataArray{};
  ASSERT_TRUE(grid_item_descriptor(&r, &d));
  EXPECT_STREQ(d.description_key, "LEVEL_DESCRIPTION");
  EXPECT_EQ(d.consumable_count, 0);
  // A null record is reported by the return value and is not read.
  EXPECT_FALSE(grid_item_descriptor(nullptr, &d));
}

}  // namespace
}  // namespace vantor::testing

// The consumables: units bought in rush at, below and above the price with
// nothing changed when short, the tile labels, the texts kept off the online
// notices, the choice and its use when play goes on, and the buy dialog.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "data/records/player_record_statistics.h"
#include "core/session/game_session.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/flow/action_table.h"
#include "frontend/constants.h"
#include "frontend/economy/choice_tile.h"
#include "frontend/economy/consumable_screen.h"
#include "game/flow/player_table.h"
#include "game/play/play_session.h"
#include "online/services/online_services.h"
#include "game/play/play_state.h"
#include "online/constants.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "ui/text/ui_text.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_stack.h"
#include "../economy_fixture.h"
#include "../screen_band.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;
namespace oc = online_constants;

class ConsumableTest : public HeldPlayTest {
 protected:
  void SetUp() override {
    HeldPlayTest::SetUp();
    services.params = RecordParams{};
    for (int i = 0; i < 6; ++i) services.params->consumable_prices[i] = 5 * (i + 1);
    for (int id : {fc::kConsumableHeldMessage, fc::kConsumableBuyMessage, fc::kConsumableOwnedMessage})
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
    record().set_u8(rec::consumables_shown, 1);
  }
  void TearDown() override {
    delete screen;
    HeldPlayTest::TearDown();
    message_texts_reset();
  }
  ConsumableScreen* open() {
    delete screen;
    screen = consumable_screen_create(0);
    return screen;
  }
  int32_t count(int i) { return consumable_count(record(), i); }
  std::string label(int i) { return ui_text_get_string(screen->tiles[i]->label); }
  void press(UiElement* element) { consumable_screen_on_event(screen, element, kUiPointerReleaseInside, nullptr); }

  // An online session whose results are played in teams.
  bool join_team_session() {
    OnlineServices* online = get_online_services();
    if (online == nullptr) return false;
    session = game_session_create(nullptr, 1);
    online->record.game_session = session;
    tiles.result_mode = 2;
    player_tiles_table_set(&tiles);
    return true;
  }
  void leave_team_session() {
    player_tiles_table_set(nullptr);
    get_online_services()->record.game_session = nullptr;
    game_session_delete(session, 1);
    session = nullptr;
  }

  ConsumableScreen* screen = nullptr;
  GameSession* session = nullptr;
  PlayerTable tiles;
};

TEST_F(ConsumableTest, ATileWithoutUnitsBuysOneInRushOrOpensTheShortfall) {
  struct Case {
    uint32_t rush;
    bool bought;
  };
  // Consumable 1 costs 10 rush.
  for (const Case& c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
    SCOPED_TRACE(c.rush);
    ui_modal_clear();
    step();
    consumable_count_set(record(), 1, 0);
    record().set_u32(rec::tokens, c.rush);
    record().set_i32(rec::credits, 500);
    open();
    stats_changed_clear();
    press(screen->tiles[1]);
    EXPECT_EQ(stats_changed(), c.bought);
    EXPECT_EQ(count(1), c.bought ? 1 : 0);
    EXPECT_EQ(record().u32(rec::tokens), c.bought ? c.rush - 10 : c.rush);
    EXPECT_EQ(record().i32(rec::credits), 500);
    EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
    ShortfallDialog* notice = top<ShortfallDialog>();
    ASSERT_EQ(notice != nullptr, !c.bought);
    if (notice != nullptr) {
      EXPECT_EQ(notice->kind, 1);
      EXPECT_EQ(notice->consumable, 1);
    }
    EXPECT_EQ(label(1), c.bought ? "m42" : "m240");
  }
}

TEST_F(ConsumableTest, TheLabelsFollowTheUnitsWhileTheRecordShowsThem) {
  const int32_t counts[6] = {0, 1, 3, -1, 0, 2};
  for (int i = 0; i < 6; ++i) consumable_count_set(record(), i, counts[i]);
  open();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(label(i), counts[i] != 0 ? "m42" : "m240") << i;
  record().set_u8(rec::consumables_shown, 0);
  consumable_labels_update(screen);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(label(i), "") << i;
}

// A record that has never had a consumable gets six disabled tiles: a
// press buys nothing and opens nothing.
TEST_F(ConsumableTest, TilesAreDisabledUntilTheRecordHasHadAConsumable) {
  for (uint8_t shown : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(shown));
    ui_modal_clear();
    record().set_u8(rec::consumables_shown, shown);
    consumable_count_set(record(), 0, 0);
    record().set_u32(rec::tokens, 100);
    open();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ui_element_is_enabled(screen->tiles[i]), shown) << i;
    press(screen->tiles[0]);
    EXPECT_EQ(count(0), shown);
    EXPECT_EQ(record().u32(rec::tokens), shown ? 95u : 100u);
    EXPECT_EQ(ui_modal_count(), 0);
  }
}

// The tiles' and descriptions' texts are none of the online services'
// notices (a lost session or link).
TEST(ConsumableTexts, StayOffTheOnlineNotices) {
  std::vector<int32_t> ids(std::begin(fc::kConsumableTextMessages), std::end(fc::kConsumableTextMessages));
  ids.push_back(fc::kConsumableHeldMessage);
  for (int32_t id : ids)
    for (uint32_t notice : {oc::kMessageSessionFailed, oc::kMessageLinkLostA, oc::kMessageLinkLostB})
      EXPECT_NE(uint32_t(id), notice) << id;
}

TEST_F(ConsumableTest, TheChoiceTogglesAndIsSpentWhenPlayGoesOn) {
  consumable_count_set(record(), 2, 1);
  consumable_count_set(record(), 0, 2);
  open();
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
  press(screen->tiles[2]);
  EXPECT_EQ(record().i32(rec::chosen_consumable), 2);
  EXPECT_EQ(screen->tiles[2]->selected, 1);
  press(screen->tiles[2]);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);

  // Nothing chosen: play resumes and no count changes.
  press(screen->play_button);
  EXPECT_EQ(play_phase_block().play_phase.load(), kPhaseRunning);
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(0), 2);

  // Consumable 2 gives points; its one unit is spent.
  play_phase_block().play_phase = kPhaseHeld;
  open();
  press(screen->tiles[2]);
  const int64_t before = play_state().records[0].score;
  press(screen->play_button);
  EXPECT_EQ(play_phase_block().play_phase.load(), kPhaseRunning);
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(count(0), 2);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
  EXPECT_GE(play_state().records[0].score, before);
  // Closed, the tiles do nothing more.
  press(screen->tiles[0]);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
  EXPECT_EQ(count(0), 2);
}

// The framed panel is the page's content, kept on the content point; the
// pad's focus shows on one element at a time, left and right going round
// the tiles, down to the play control and up back to the tile it left.
TEST_F(ConsumableTest, ThePadMovesAVisibleFocusOverTheTilesAndThePlayControl) {
  open();
  ASSERT_NE(screen->panel, nullptr);
  EXPECT_EQ(screen->content, static_cast<UiElement*>(screen->panel));
  EXPECT_EQ(screen->image_button, nullptr);  // offline: its event shows nothing
  auto lit = [this]() -> UiElement* {
    UiElement* found = nullptr;
    for (UiElement* e : {static_cast<UiElement*>(screen->tiles[0]), static_cast<UiElement*>(screen->tiles[1]),
                         static_cast<UiElement*>(screen->tiles[2]), static_cast<UiElement*>(screen->tiles[3]),
                         static_cast<UiElement*>(screen->tiles[4]), static_cast<UiElement*>(screen->tiles[5]),
                         static_cast<UiElement*>(screen->play_button)})
      if (ui_element_is_pointer_inside(e) != 0) {
        EXPECT_EQ(found, nullptr) << "two lit";
        found = e;
      }
    return found;
  };
  EXPECT_EQ(lit(), screen->tiles[0]);
  const struct {
    uint32_t key;
    int expected;  // a tile, or 6 for the play control
  } moves[] = {{kUiKeyRight, 1}, {kUiKeyLeft, 0}, {kUiKeyLeft, 5}, {kUiKeyRight, 0}, {kUiKeyLeft, 5},
               {kUiKeyDown, 6},  {kUiKeyLeft, 6}, {kUiKeyDown, 6}, {kUiKeyUp, 5}};
  for (const auto& m : moves) {
    SCOPED_TRACE(::testing::Message() << "key " << m.key << " to " << m.expected);
    UiInputEvent e{};
    e.reserved_word = m.key;
    EXPECT_TRUE(screen->handle_input(kUiInputList, &e));
    EXPECT_EQ(lit(), m.expected == 6 ? static_cast<UiElement*>(screen->play_button) : screen->tiles[m.expected]);
  }
}

// The play field is held under the screen: every text, tile and control
// stands inside the panel and is drawn over it, the caption above the tiles.
TEST_F(ConsumableTest, EverythingStandsInsideThePanelOverIt) {
  open();
  step();
  expect_inside_panel_over_it(
      screen, screen->panel,
      {screen->caption, screen->tile_row, screen->chosen_marker, screen->description_frame, screen->description_text,
       screen->play_button});
  EXPECT_LT(screen_rect_of(screen->caption).bottom, screen_rect_of(screen->tile_row).top);
  EXPECT_LT(screen_rect_of(screen->tile_row).bottom, screen_rect_of(screen->play_button).top);
}

// In an online game played in teams the picture button stands beside the
// play control: the pad reaches it from there and its press raises the
// event of the teams' outcome. Offline there is none.
void no_screen(int32_t, int32_t) {}
TEST_F(ConsumableTest, OnlineInTeamsThePictureButtonRaisesTheOutcomesEvent) {
  static const std::vector<ActionRecord> rows = [] {
    std::vector<ActionRecord> r;
    for (int32_t i = 0; i < 70; ++i) r.push_back({i, 100 + i, &no_screen});
    return r;
  }();
  action_table_install(rows.data(), rows.size());
  action_queue_clear(action_queue_get());
  ASSERT_TRUE(join_team_session());
  open();
  ASSERT_NE(screen->image_button, nullptr);
  EXPECT_EQ(ui_element_get_parent(screen->image_button), screen);
  for (uint32_t key : {kUiKeyDown, kUiKeyRight}) {
    UiInputEvent e{};
    e.reserved_word = key;
    screen->handle_input(kUiInputList, &e);
  }
  EXPECT_NE(ui_element_is_pointer_inside(screen->image_button), 0);
  EXPECT_EQ(ui_element_is_pointer_inside(screen->play_button), 0);
  UiInputEvent confirm{};
  confirm.reserved_word = kUiKeyConfirm;
  screen->handle_input(kUiInputList, &confirm);
  EXPECT_EQ(action_queue_last_action(action_queue_get()), frontend_constants::kActionOutcomeTiles);
  EXPECT_EQ(phase(), kPhaseHeld);
  UiInputEvent left{};
  left.reserved_word = kUiKeyLeft;
  screen->handle_input(kUiInputList, &left);
  EXPECT_NE(ui_element_is_pointer_inside(screen->play_button), 0);

  leave_team_session();
  action_queue_clear(action_queue_get());
  action_table_install(nullptr, 0);
}

// A press of the pad's A reaches the same routine as the pointer's on the
// focused element: on a tile it buys, then toggles; on the play control
// play goes on with the choice spent. The tiles leave the pad to the page.
TEST_F(ConsumableTest, ThePadsAAndThePointerPressTheSameElements) {
  consumable_count_set(record(), 1, 0);
  record().set_u32(rec::tokens, 100);
  open();
  UiInputEvent confirm{};
  confirm.reserved_word = kUiKeyConfirm;
  UiInputEvent right{};
  right.reserved_word = kUiKeyRight;
  EXPECT_FALSE(screen->tiles[0]->handle_input(kUiInputList, &confirm));
  screen->handle_input(kUiInputList, &right);
  screen->handle_input(kUiInputList, &confirm);
  EXPECT_EQ(count(1), 1);
  EXPECT_EQ(record().u32(rec::tokens), 90u);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
  EXPECT_TRUE(screen->tiles[1]->handle_input(kUiPointerReleaseInside, nullptr));
  EXPECT_EQ(record().i32(rec::chosen_consumable), 1);
  EXPECT_EQ(screen->tiles[1]->selected, 1);
  UiInputEvent down{};
  down.reserved_word = kUiKeyDown;
  screen->handle_input(kUiInputList, &down);
  screen->handle_input(kUiInputList, &confirm);
  EXPECT_EQ(phase(), kPhaseRunning);
  EXPECT_EQ(count(1), 0);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
}

// B plays on whatever has the focus, with the choice spent.
TEST_F(ConsumableTest, ThePadsBPlaysOn) {
  consumable_count_set(record(), 3, 2);
  open();
  press(screen->tiles[3]);
  UiInputEvent back{};
  back.reserved_word = kUiKeyBack;
  EXPECT_TRUE(screen->handle_input(kUiInputList, &back));
  EXPECT_EQ(phase(), kPhaseRunning);
  EXPECT_EQ(count(3), 1);
  // Gone on, a second B spends nothing more.
  hold();
  screen->handle_input(kUiInputList, &back);
  EXPECT_EQ(phase(), kPhaseHeld);
  EXPECT_EQ(count(3), 1);
}

// Tips in a word of their own, for user 0.
class TipsGame : public FakeUiGame {
 public:
  int32_t active_user_index() override { return 0; }
  bool tips_shown_mask(int32_t, uint32_t* out) override {
    *out = mask;
    return true;
  }
  void tips_shown_mask_set(int32_t, uint32_t value) override { mask = value; }
  uint32_t mask = 0;
};

// Tip 15 is offered once a consumable was held; while it shows, a press
// landing on the backdrop plays on only once something is chosen, and the
// picture button is not built. Tip 14 is offered at every opening.
TEST_F(ConsumableTest, TheBackdropPlaysOnUnlessTheTipShowsAndNothingIsChosen) {
  struct Case {
    const char* name;
    uint8_t held_before;
    uint32_t tips_before;
    uint8_t tip_shown;
  };
  const Case cases[] = {
      {"nothing held yet: tip 15 not offered", 0, 0, 0},
      {"held before: tip 15 shows", 1, 0, 1},
      {"tip 15 seen before", 1, 1u << 15, 0},
  };
  TipsGame tips;
  ui_game_services_set(&tips);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_modal_clear();
    step();
    hold();
    tips.mask = c.tips_before;
    record().set_u8(rec::consumables_shown, c.held_before);
    consumable_count_set(record(), 2, 1);
    open();
    EXPECT_EQ(screen->tip_shown, c.tip_shown);
    // Tip 14, and tip 15 when it showed.
    EXPECT_EQ(ui_modal_count(), 1 + c.tip_shown);
    ASSERT_NE(screen->backdrop, nullptr);
    consumable_screen_on_event(screen, screen->backdrop, kUiPointerPress, nullptr);
    EXPECT_EQ(phase(), c.tip_shown ? kPhaseHeld : kPhaseRunning);
    if (c.tip_shown) {
      press(screen->tiles[2]);
      consumable_screen_on_event(screen, screen->backdrop, kUiPointerPress, nullptr);
      EXPECT_EQ(phase(), kPhaseRunning);
      EXPECT_EQ(count(2), 0);
    }
  }
  ui_modal_clear();
  step();
  ui_game_services_set(&game_);
}

// The picture button stays out while tip 15 shows, even online in teams.
TEST_F(ConsumableTest, ThePictureButtonIsNotBuiltWhileTipFifteenShows) {
  ASSERT_TRUE(join_team_session());
  TipsGame tips;
  ui_game_services_set(&tips);
  for (uint32_t before : {0u, 1u << 15}) {
    SCOPED_TRACE(before);
    ui_modal_clear();
    step();
    tips.mask = before;
    open();
    EXPECT_EQ(screen->image_button == nullptr, before == 0);
  }
  ui_modal_clear();
  step();
  ui_game_services_set(&game_);
  leave_team_session();
}

TEST_F(ConsumableTest, TheBuyDialogBuysOnlyWhatIsNotHeld) {
  struct Case {
    int32_t held;
    uint32_t rush;
    bool closes;
    uint32_t rush_after;
    int32_t held_after;
  };
  // Consumable 3 costs 20 rush; a count other than 1 is not held here.
  const Case cases[] = {
      {1, 100, true, 100, 1}, {0, 20, true, 0, 1}, {0, 19, false, 19, 0}, {2, 25, true, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "held " << c.held << " rush " << c.rush);
    ui_modal_clear();
    step();
    consumable_count_set(record(), 3, c.held);
    record().set_u32(rec::tokens, c.rush);
    ConsumableBuyDialog* dialog = consumable_buy_dialog_create(3);
    ASSERT_NE(dialog, nullptr);
    // Unheld, the dialog says what it costs and what the player has.
    const std::string text = ui_text_get_string(dialog->text);
    if (c.held != 1) {
      EXPECT_NE(text.find(" 20 "), std::string::npos) << text;
      EXPECT_NE(text.find(" " + std::to_string(c.rush) + " "), std::string::npos) << text;
    }
    ui_modal_push(dialog, 0);
    stats_changed_clear();
    dialog->on_accept();
    // Only a purchase raises the record check.
    EXPECT_EQ(stats_changed(), c.rush_after != c.rush);
    step();
    EXPECT_EQ(record().u32(rec::tokens), c.rush_after);
    EXPECT_EQ(count(3), c.held_after);
    EXPECT_EQ(top<ShortfallDialog>() != nullptr, !c.closes);
    EXPECT_EQ(ui_modal_count(), c.closes ? 0 : 2);
  }
  EXPECT_EQ(consumable_buy_dialog_create(6), nullptr);
}

}  // namespace
}  // namespace vantor::testing

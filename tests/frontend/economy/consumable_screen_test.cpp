// The consumables: units bought in rush at, below and above the price with
// nothing changed when short, the tile labels, the texts kept off the online
// notices, the choice and its use when play goes on, and the buy dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/economy/choice_tile.h"
#include "frontend/economy/consumable_screen.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "online/constants.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "ui/text/ui_text.h"
#include "../economy_fixture.h"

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

  ConsumableScreen* screen = nullptr;
};

TEST_F(ConsumableTest, ARowWithoutUnitsBuysOneInRushOrOpensTheShortfall) {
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
    record().set_u32(rec::rush_balance, c.rush);
    record().set_i32(rec::coin_balance, 500);
    open();
    EXPECT_TRUE(screen->on_item_event(screen->rows[1], 1, nullptr));
    EXPECT_EQ(count(1), c.bought ? 1 : 0);
    EXPECT_EQ(record().u32(rec::rush_balance), c.bought ? c.rush - 10 : c.rush);
    EXPECT_EQ(record().i32(rec::coin_balance), 500);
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
  screen->on_item_event(screen->rows[2], 1, nullptr);
  EXPECT_EQ(record().i32(rec::chosen_consumable), 2);
  EXPECT_EQ(screen->tiles[2]->selected, 1);
  screen->on_item_event(screen->rows[2], 1, nullptr);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);

  // Nothing chosen: play resumes and no count changes.
  screen->on_item_event(screen->play_row, 1, nullptr);
  EXPECT_EQ(play_phase_block().play_phase.load(), kPhaseRunning);
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(0), 2);

  // Consumable 2 gives points; its one unit is spent.
  play_phase_block().play_phase = kPhaseHeld;
  open();
  screen->on_item_event(screen->rows[2], 1, nullptr);
  const int64_t before = play_state().records[0].score;
  screen->on_item_event(screen->play_row, 1, nullptr);
  EXPECT_EQ(play_phase_block().play_phase.load(), kPhaseRunning);
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(count(0), 2);
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
  EXPECT_GE(play_state().records[0].score, before);
  // Closed, the rows do nothing more.
  EXPECT_FALSE(screen->on_item_event(screen->rows[0], 1, nullptr));
  EXPECT_EQ(record().i32(rec::chosen_consumable), -1);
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
    record().set_u32(rec::rush_balance, c.rush);
    ConsumableBuyDialog* dialog = consumable_buy_dialog_create(3);
    ASSERT_NE(dialog, nullptr);
    // Unheld, the dialog says what it costs and what the player has.
    const std::string text = ui_text_get_string(dialog->text);
    if (c.held != 1) {
      EXPECT_NE(text.find(" 20 "), std::string::npos) << text;
      EXPECT_NE(text.find(" " + std::to_string(c.rush) + " "), std::string::npos) << text;
    }
    ui_modal_push(dialog, 0);
    dialog->on_accept();
    step();
    EXPECT_EQ(record().u32(rec::rush_balance), c.rush_after);
    EXPECT_EQ(count(3), c.held_after);
    EXPECT_EQ(top<ShortfallDialog>() != nullptr, !c.closes);
    EXPECT_EQ(ui_modal_count(), c.closes ? 0 : 2);
  }
  EXPECT_EQ(consumable_buy_dialog_create(6), nullptr);
}

}  // namespace
}  // namespace vantor::testing

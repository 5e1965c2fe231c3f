// The item shop: paging through the items with wrap at both ends (nothing to
// page through when the list is empty), the buy row buying or raising the
// shown item for its coins at, below and above its price, the use row
// choosing only a usable item, and each carousel entry with its own texts,
// its description centred where its panel's layout puts it.
#include <gtest/gtest.h>

#include "ui/elements/ui_effect_element.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/records/player_record_statistics.h"
#include "frontend/economy/item_shop_screen.h"
#include "frontend/model/carousel.h"
#include "ui/records/detail_rows.h"
#include "ui/widgets/ui_stack.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "ui/animation/ui_animator.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/screens/item_screens.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/widgets/ui_card.h"
#include "../economy_fixture.h"
#include "../../ui/ui_content_support.h"

namespace vantor::testing {
namespace {

// The sound observer's lambda captures nothing, so the ids it hears are gathered here at namespace
// scope. Tests that look for an id clear the list for each case, or a sound from an earlier case
// would satisfy the search.
std::vector<int32_t> g_sounds;

class ItemShopTest : public EntryTest {
 protected:
  // The record starts with every item at state 0 and level 0, no item selected (-1) and timed
  // entry 0 selected. That last pair lets the first build choose an item by itself.
  void SetUp() override {
    EntryTest::SetUp();
    item_shop_item_ids_init();
    g_sounds.clear();
    sound_trigger_observer_set([](int32_t id) { g_sounds.push_back(id); });
    for (int i = 0; i < kUpgradeEntries; ++i) item_set(i, 0, 0);
    record().set_i32(rec::selected_upgrade_entry, -1);
    record().set_i32(rec::selected_profile_entry, 0);  // a selected timed entry
  }
  // The screen goes first, while the record and toolkit that the base fixture tears down still
  // stand. The id list is filled again because a test may have overwritten it.
  void TearDown() override {
    delete screen;
    sound_trigger_observer_set(nullptr);
    item_shop_item_ids_init();
    EntryTest::TearDown();
  }
  // Replaces the fixture's screen, so pointers into the previous one are dead after this call.
  // Tests set the record before calling it, since the build reads the selection, states and coins
  // from there.
  ItemShopScreen* open() {
    delete screen;
    screen = item_shop_create(0);
    return screen;
  }
  // An item's record is two neighbouring 32-bit words, the state first and the level 4 bytes after
  // it.
  void item_set(int i, uint32_t state, uint32_t level) {
    record().set_u32(PlayerRecord::upgrade(i), state);
    record().set_u32(PlayerRecord::upgrade(i) + 4, level);
  }
  uint32_t item_state(int i) { return record().u32(PlayerRecord::upgrade(i)); }
  uint32_t item_level(int i) { return record().u32(PlayerRecord::upgrade(i) + 4); }
  std::string detail_text(int i) {
    return ui_text_get_string(static_cast<UiText*>(screen->items[size_t(i)]->detail_panel));
  }
  ItemShopScreen* screen = nullptr;
};

TEST_F(ItemShopTest, PagingWrapsAtBothEndsAndTheSelectionFollows) {
  open();
  EXPECT_EQ(screen->entry_count, 6);
  // With a timed entry selected the first id becomes the record's item.
  EXPECT_EQ(record().i32(rec::selected_upgrade_entry), 0);
  // Starting from position 0 of six, the steps run 5, 4, 5, 0, 1, so the wrap is crossed once
  // backwards and once forwards.
  const struct {
    bool forward;
    int32_t position;
  } steps[] = {{false, 5}, {false, 4}, {true, 5}, {true, 0}, {true, 1}};
  for (const auto& s : steps) {
    if (s.forward)
      screen->select_next();
    else
      screen->select_previous();
    // No update runs between the steps, so the test itself puts the move direction back to 0.
    screen->move_direction = 0;
    EXPECT_EQ(screen->selected_position, s.position);
    // In the initial id list an item's id equals its position, so one number checks both.
    EXPECT_EQ(record().i32(rec::selected_upgrade_entry), s.position);
  }
  // Without a timed entry the build leaves the record's item alone.
  record().set_i32(rec::selected_profile_entry, -1);
  // The paging above left item 1 in the record. Setting -1 makes a write by the build visible.
  record().set_i32(rec::selected_upgrade_entry, -1);
  open();
  EXPECT_EQ(record().i32(rec::selected_upgrade_entry), -1);
  EXPECT_EQ(screen->selected_position, 0);
  // Nothing listed: the moves do nothing.
  item_shop_item_ids[0] = -1;
  open();
  EXPECT_EQ(screen->entry_count, 0);
  EXPECT_EQ(screen->select_next(), 0);
  EXPECT_EQ(screen->select_previous(), 0);
}

TEST_F(ItemShopTest, ThePageIsHeadedByItsOwnTitle) {
  // Built directly because open() passes 0 as the action. Storing the result in the fixture's
  // pointer leaves its deletion to TearDown.
  delete screen;
  screen = item_shop_create(frontend_constants::kActionItemShop);
  const UiHeaderDescription* header = screen->params.header_description.get();
  ASSERT_NE(header, nullptr);
  EXPECT_STREQ(header->first, get_message_text(id_table_lookup(frontend_constants::kActionItemShop)));
  EXPECT_STREQ(header->second, "");
  EXPECT_EQ(header->kind, 2);
}

TEST_F(ItemShopTest, TheBuyRowPaysItsPriceInCoinsOrChangesNothing) {
  struct Case {
    uint32_t state, level;
    int32_t coins;
    int32_t mode;  // after the build
    int32_t coins_after;
    uint32_t state_after, level_after;
    int32_t mode_after;
    bool level_sound;
  };
  // At a price of 50, state 1 builds as mode 2 with 49 coins and as mode 1 from 50 up. Buying
  // turns state 1 into 3 and leaves the level at 1. In state 3 a purchase raises the level
  // instead: level 4 with 60 coins ends at level 5, 10 coins and mode 4, where 500 coins buy
  // nothing more.
  const Case cases[] = {
      {1, 1, 49, 2, 49, 1, 1, 2, false},   {1, 1, 50, 1, 0, 3, 1, 3, false},  {1, 1, 80, 1, 30, 3, 1, 3, false},
      {3, 3, 49, 3, 49, 3, 3, 3, false},   {3, 3, 50, 3, 0, 3, 4, 3, true},  {3, 4, 60, 3, 10, 3, 5, 4, true},
      {3, 5, 500, 4, 500, 3, 5, 4, false}, {0, 0, 500, 0, 500, 0, 0, 0, false},
  };
  services.cost = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " level " << c.level << " coins " << c.coins);
    g_sounds.clear();
    item_set(2, c.state, c.level);
    record().set_i32(rec::selected_upgrade_entry, 2);
    record().set_i32(rec::credits, c.coins);
    record().set_u32(rec::tokens, 1000);
    open();
    // The checks after the purchase read this same pointer, so they rely on the purchase keeping
    // the entry object.
    UiCarouselItem* shown = screen->items[size_t(screen->selected)];
    shown->update(0.0f);  // its animators come with its first update
    EXPECT_EQ(screen->shop_mode, c.mode);
    // Mode 3 does not tell whether the coins suffice, as 49 coins also give it, so the expected
    // row state looks at the balance too.
    EXPECT_EQ(ui_element_is_enabled(screen->buy_row), c.mode == 1 || (c.mode == 3 && c.coins >= 50) ? 1 : 0);
    // Cleared after the build, so that only the purchase can set the flag.
    stats_changed_clear();
    screen->on_item_event(screen->buy_row, 1, nullptr);
    EXPECT_EQ(record().i32(rec::credits), c.coins_after);
    EXPECT_EQ(stats_changed(), c.coins_after != c.coins) << "a purchase has the awards checked";
    EXPECT_EQ(record().u32(rec::tokens), 1000u);
    EXPECT_EQ(item_state(2), c.state_after);
    EXPECT_EQ(item_level(2), c.level_after);
    EXPECT_EQ(screen->shop_mode, c.mode_after);
    // Sound 42 belongs to a raised level alone: the first purchase, from state 1 to 3, must not
    // play it.
    EXPECT_EQ(std::find(g_sounds.begin(), g_sounds.end(), 42) != g_sounds.end(), c.level_sound);
    // A raised level pulses the shown entry's highlight.
    ASSERT_NE(shown->highlight_animator, nullptr);
    EXPECT_EQ(shown->highlight_animator->mode == kSpinBurst, c.level_sound);
    // ... and sets the burst on it for a while.
    if (c.level_sound) {
      ASSERT_NE(screen->level_effect, nullptr);
      EXPECT_EQ(ui_element_get_parent(screen->level_effect), shown);
      EXPECT_TRUE(ui_element_is_visible(screen->level_effect));
      // One update a tenth of a second longer than the effect's time takes it past its end.
      screen->update(frontend_constants::kItemShopLevelEffectSeconds + 0.1f);
      EXPECT_FALSE(ui_element_is_visible(screen->level_effect));
    } else {
      EXPECT_EQ(screen->level_effect, nullptr);
    }
  }
}

TEST_F(ItemShopTest, TheUseRowChoosesOnlyAUsableItem) {
  struct Case {
    uint32_t state;
    int32_t chosen;
  };
  // Item 4 is chosen in states 1 and 3, and the other states give -1. The 99 set before each event
  // shows that a refusal writes -1 and does not merely leave the old choice.
  const Case cases[] = {{0, -1}, {1, 4}, {2, -1}, {3, 4}, {4, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    item_set(4, c.state, 1);
    record().set_i32(rec::selected_upgrade_entry, 4);
    open();
    chosen_item_id = 99;
    EXPECT_TRUE(screen->on_item_event(screen->use_row, 1, nullptr));
    EXPECT_EQ(chosen_item_id, c.chosen);
    EXPECT_EQ(ui_element_is_enabled(screen->use_row), c.state == 3 ? 1 : 0);
  }
}

TEST_F(ItemShopTest, EachEntryShowsItsOwnItemsTextsAndBar) {
  item_set(1, 3, 2);
  services.cost = 70;
  item_set(3, 1, 1);
  open();
  for (int i = 0; i < 6; ++i) EXPECT_NE(detail_text(i), detail_text((i + 1) % 6)) << i;
  const struct {
    int32_t id;
    const char* caption;
    float first, second;
  } cases[] = {{0, "ITEM_LOCKED", 0.0f, 0.0f}, {1, "ITEM_OWNED", 2.0f, 5.0f}, {3, "70", 0.0f, 0.0f}};
  for (const auto& c : cases) {
    char card[128], caption[128];
    // Starting at -1 shows that the zeros expected for items 0 and 3 are written by the call.
    float first = -1.0f, second = -1.0f;
    item_shop_item_texts(card, caption, c.id, sizeof card, record().at(PlayerRecord::upgrade(c.id)), &first, &second);
    EXPECT_STREQ(caption, c.caption) << c.id;
    EXPECT_EQ(first, c.first) << c.id;
    EXPECT_EQ(second, c.second) << c.id;
  }
}

// Each entry's description stands centred where the detail panel's layout
// centres a panel of its size, not where the panel's first text was.
TEST_F(ItemShopTest, EachDescriptionIsCentredWhereItsPanelsLayoutPutsIt) {
  UiServicesScope content{sample_game_root()};
  ui_setup_fonts_and_persistent_element();
  open();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    UiCarouselItem* e = screen->items[size_t(i)];
    float cb[4], pb[4];
    ui_element_get_bounds(cb, e->card);
    ui_element_get_bounds(pb, e->detail_panel);
    const float cw = cb[2] - cb[0], ch = cb[3] - cb[1], pw = pb[2] - pb[0], ph = pb[3] - pb[1];
    ASSERT_GT(pw, 0.0f);
    Vec4 at;
    ui_element_get_position(&at, e->detail_panel);
    // The bounds are relative to the panel's position, so adding their midpoint gives the panel's
    // centre. With a card 400 wide and a panel 200 wide, that centre must lie at 100 less the bar
    // height.
    EXPECT_FLOAT_EQ(at.x + (pb[0] + pb[2]) * 0.5f, (cw - pw) * 0.5f - vantor::carousel_constants::kBarHeight);
    EXPECT_FLOAT_EQ(at.y + (pb[1] + pb[3]) * 0.5f, ph * 0.5f + (e->card->top_offset() - ch * 0.5f));
  }
}

TEST_F(ItemShopTest, TheInfoKeyOpensTheDetailsOfAnyItemButALockedOne) {
  for (uint32_t state : {0u, 1u, 3u}) {
    SCOPED_TRACE(state);
    // Empties the stack so that a dialog on top afterwards can only come from this key press.
    ui_modal_clear();
    g_sounds.clear();
    item_set(1, state, 1);
    record().set_i32(rec::selected_upgrade_entry, 1);
    open();
    UiInputEvent info{};
    info.reserved_word = kUiKeyInfo;
    EXPECT_TRUE(screen->handle_input(kUiInputList, &info));
    EXPECT_EQ(ui_modal_top() != nullptr, state != 0);
    // Sound 26 is the refusal: it is heard exactly when no details open.
    EXPECT_EQ(std::find(g_sounds.begin(), g_sounds.end(), 26) != g_sounds.end(), state == 0);
    if (state == 0) continue;
    // The details are a detail row: the item's description, its caption
    // with the level, its price, and the button that closes it.
    auto* row = dynamic_cast<UiDetailRow*>(ui_modal_top());
    ASSERT_NE(row, nullptr);
    // Name messages follow one another by item id, hence the offset of 1 for item 1.
    EXPECT_NE(row->title.find(get_message_text(frontend_constants::kItemShopFirstNameMessage + 1)), std::string::npos);
    EXPECT_EQ(ui_element_child_count(static_cast<UiElement*>(row->primary_stack)), 4) << "two lines, each under its gap";
    EXPECT_EQ(ui_element_child_count(static_cast<UiElement*>(row->secondary_stack)), 2) << "the price";
    EXPECT_NE(row->first_button, nullptr);
    EXPECT_EQ(row->confirm(), 1);
    EXPECT_EQ(ui_modal_top(), nullptr) << "its button closes it";
  }
}

}  // namespace
}  // namespace vantor::testing

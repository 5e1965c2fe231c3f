// The entry choice screens: the grouped list's range by group, the entries
// and events of the group list and the command menu (its fourth entry only
// for a user with a free or unlocked item entry, none of it without a
// user), the selection a table list keeps for the records view, and an
// element of none of the entries left unhandled.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/text/action_queue.h"
#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/records/entry_choice_screens.h"
#include "game/play/play_phase.h"
#include "ui/records/record_table.h"
#include "ui/widgets/ui_list_widget.h"
#include "../front_fixture.h"
#include "../../ui/ui_test_support.h"
#include "support/neutral_record_services.h"

namespace vantor::testing {
namespace {

class EntryChoiceTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    ui_game_services_set(&game_);
    ui_setup();
    ui_table_columns_init(get_static_table_columns());
    for (int32_t i = 0; i < int32_t(rows_.size()); ++i)
      rows_[size_t(i)] = {i, 0, [](int32_t action, int32_t) { opened().push_back(action); }};
    action_table_install(rows_.data(), rows_.size());
    action_queue_clear(action_queue_get());
    action_queue_set_choice(action_queue_get(), 0);
    opened().clear();
  }
  void TearDown() override {
    action_table_install(nullptr, 0);
    action_queue_clear(action_queue_get());
    action_queue_set_choice(action_queue_get(), 0);
    active_user_slot_set(0);
    ui_table_columns_init(get_static_table_columns());
    ui_teardown();
    ui_game_services_set(nullptr);
  }
  static std::vector<int32_t>& opened() {
    static std::vector<int32_t> list;
    return list;
  }
  static int count(const EntryChoiceScreen* s) {
    int n = 0;
    for (const UiListTextEntry* e : s->entries) n += e != nullptr ? 1 : 0;
    return n;
  }
  FakeUiGame game_;
  std::array<ActionRecord, frontend_constants::kActionCount> rows_{};
};

TEST(EntryChoiceRange, TheGroupedListShowsFiveEntriesForTheFirstTwoGroupsAndTenAfter) {
  const struct {
    int32_t group, start, count;
  } cases[] = {{0, 0, 5}, {1, 5, 5}, {2, 10, 10}, {3, 20, 10}, {5, 40, 10}};
  for (const auto& c : cases) {
    int32_t start = -1, count = -1;
    grouped_entry_range(c.group, &start, &count);
    EXPECT_EQ(start, c.start) << c.group;
    EXPECT_EQ(count, c.count) << c.group;
  }
}

TEST_F(EntryChoiceTest, TheGroupListStoresTheChosenGroupThenRaisesItsEvent) {
  GroupChoiceScreen* s = entry_choice_create<GroupChoiceScreen>(0);
  EXPECT_EQ(count(s), 6);
  EXPECT_TRUE(s->on_item_event(s->entries[4], 1, nullptr));
  EXPECT_EQ(action_queue_get_choice(action_queue_get()), 4);
  EXPECT_EQ(opened(), std::vector<int32_t>{frontend_constants::kActionGroupedEntry});
  UiElement stray("stray");
  EXPECT_FALSE(s->on_item_event(&stray, 1, nullptr));
  EXPECT_FALSE(s->on_item_event(nullptr, 1, nullptr));
  s->destroy(1);
}

// The item definitions the records see: a test fills the list.
struct ItemList : test::NeutralRecordServices {
  std::vector<ItemDefinition> items;
  std::vector<ItemDefinition> item_definitions() override { return items; }
};

// An entry counts when it resolves with its content and is free or its bit
// is in the mask: a bit no entry uses opens nothing.
TEST_F(EntryChoiceTest, TheCommandMenuShowsItsFourthEntryOnlyForAUserWithAnUnlockedEntry) {
  const ItemDefinition locked{true, true, 0, 1};
  const ItemDefinition free_entry{true, true, 5, 0};
  const ItemDefinition no_content{true, false, 0, 0};
  const struct {
    std::vector<ItemDefinition> items;
    int32_t user;
    uint32_t mask;
    int entries;
  } cases[] = {
      {{locked}, 0, 0, 3},     {{locked}, 0, 1, 4},     {{locked}, -1, 1, 3},
      {{free_entry}, 0, 0, 4}, {{locked}, 0, 2, 3},     {{}, 0, 1, 3},
      {{no_content}, 0, 1, 3}, {{locked, free_entry}, 0, 0, 4},
  };
  ItemList list;
  record_services_set(&list);
  for (const auto& c : cases) {
    list.items = c.items;
    records.records[0].set_u32(rec::item_mask, c.mask);
    play_phase_block().active_user_slot = c.user;  // -1: no user controls the front end
    CommandMenuScreen* s = entry_choice_create<CommandMenuScreen>(0);
    EXPECT_EQ(count(s), c.entries) << c.items.size() << "/" << c.user << "/" << c.mask;
    opened().clear();
    for (int i = 0; i < c.entries; ++i) EXPECT_TRUE(s->on_item_event(s->entries[i], 1, nullptr));
    namespace fc = frontend_constants;
    // Entry i lists parameter table i, table 0 through its groups.
    const std::vector<int32_t> all = {fc::kActionGroupChoice, fc::kActionTenEntry, fc::kActionFiveEntry,
                                      fc::kActionTripleEntry};
    EXPECT_EQ(opened(), std::vector<int32_t>(all.begin(), all.begin() + c.entries));
    s->destroy(1);
  }
  record_services_set(nullptr);
  records.records[0].set_u32(rec::item_mask, 0);
}

TEST_F(EntryChoiceTest, AChosenTableEntryIsTheRecordsSelectionByListPositionThenEvent5) {
  FiveEntryScreen* s = entry_choice_create<FiveEntryScreen>(0);
  // No table loaded: no entries, nothing to choose.
  EXPECT_EQ(count(s), 0);
  UiElement entry("entry");
  s->entries[2] = reinterpret_cast<UiListTextEntry*>(&entry);
  s->values[2] = 0xBEEF;
  EXPECT_TRUE(s->on_item_event(&entry, 1, nullptr));
  const UiRecordTable* t = get_static_table_columns();
  EXPECT_EQ(t->request_key, 0xBEEF);
  EXPECT_EQ(t->request_arg_a, 2);
  EXPECT_EQ(t->request_arg_b, 2);
  EXPECT_EQ(opened(), std::vector<int32_t>{5});
  s->entries[2] = nullptr;
  s->destroy(1);
}

}  // namespace
}  // namespace vantor::testing

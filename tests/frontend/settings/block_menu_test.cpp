// The block-select menu over blocks the test registers: sorted by name,
// ten to a group (the last group short), paged left and right within the
// blocks, back from each panel to the one before, and an option that sets
// the script's launch words; a chosen block whose handle went stale
// launches nothing and leaves the options open.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "frontend/constants.h"
#include "frontend/flow/play_session_state.h"
#include "frontend/front_fixture.h"
#include "frontend/settings/block_menu.h"
#include "game/data/data_store.h"
#include "game/flow/state_manager.h"
#include "script/script_game_vars.h"
#include "ui/text/text_panel.h"
#include "ui/ui_test_support.h"

namespace vantor {
namespace {

namespace fc = frontend_constants;

// Drives the block menu by calling its handlers directly, with a key and a line in place of real
// input. The fixture appends named blocks to the shared data list, block_menu_start builds the
// sorted entries and the group panel, and the group, page and option handlers follow in that
// order. They pass their state through globals such as block_menu_page_start, block_menu_chosen
// and current_text_panel, so a step left out leaves the next one without its input. TearDown cuts
// the list back to its earlier length and resets the menu, the panel and the script words.
struct NamedBlock {
  const char* name;
};

class BlockMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    env = std::make_unique<testing::FrontEnv>();
    ui_text_panel_reset();
  }
  void TearDown() override {
    DataEntryList& list = data_store().lists[fc::kBlockMenuList];
    // The entries from first_ on point into records_, which dies with the fixture, so they must
    // leave the global list here. blocks() sets first_; without that call the erase would start at
    // index 0.
    entry_list_erase(&list, uint32_t(first_), uint32_t(list.count - first_));
    block_menu_reset();
    ui_text_panel_reset();
    script_game_vars = ScriptGameVars{};
    env.reset();
    UiTest::TearDown();
  }
  // Blocks named b00 to b(n-1), registered in reverse order.
  void blocks(int n) {
    DataEntryList& list = data_store().lists[fc::kBlockMenuList];
    first_ = list.count;
    for (int i = n - 1; i >= 0; --i) {
      // The padding makes text order match number order up to 99: b02 sorts before b10, where a
      // plain b2 would sort after it.
      names_.push_back((i < 10 ? "b0" : "b") + std::to_string(i));
      // Appending to a deque leaves its existing elements in place, so the name pointers and
      // record addresses handed out earlier stay valid. A vector could move them as it grows.
      records_.push_back(NamedBlock{names_.back().c_str()});
      entry_list_append(&list, DataEntry{env->block_for(play_item_descriptor(), &records_.back()), &records_.back()});
    }
  }
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < current_text_panel->item_count; ++i) out.push_back(current_text_panel->items[i].label);
    return out;
  }
  static void input(UiTextPanelHandler handler, uint32_t key, int32_t line) {
    UiInputEvent event{};
    event.reserved_word = key;
    const UiTextPanelChoice choice{line, 0};
    handler(&event, &choice);
  }

  std::unique_ptr<testing::FrontEnv> env;

 private:
  int32_t first_ = 0;
  std::deque<std::string> names_;
  std::deque<NamedBlock> records_;
};

TEST_F(BlockMenuTest, GroupsAndPagesStepAtTheirEdges) {
  blocks(23);
  EXPECT_EQ(block_menu_start(), 1);
  EXPECT_EQ(script_game_vars.script_choice, -1);
  ASSERT_EQ(block_menu_entries.size(), 23u);
  EXPECT_EQ(block_display_name(block_menu_entries[0]), "b00") << "sorted by name";
  // The labels read alike because every name starts with b, so the page each group opens is what
  // tells them apart.
  EXPECT_EQ(lines(), (std::vector<std::string>{"b - b", "b - b", "b - b"}));
  input(&block_menu_group_chosen, kUiKeyConfirm, 2);
  EXPECT_EQ(block_menu_page_start, 20);
  EXPECT_EQ(lines(), (std::vector<std::string>{"b20", "b21", "b22"}));
  struct Step {
    uint32_t key;
    int32_t page_start;
  };
  // Right at the last page and left at the first do nothing.
  const Step steps[] = {{kUiKeyRight, 20}, {kUiKeyLeft, 10}, {kUiKeyLeft, 0}, {kUiKeyLeft, 0}, {kUiKeyRight, 10}};
  for (const Step& s : steps) {
    input(&block_menu_page_input, s.key, 0);
    EXPECT_EQ(block_menu_page_start, s.page_start);
    EXPECT_EQ(current_text_panel->item_count, s.page_start == 20 ? 3 : 10);
  }
  input(&block_menu_page_input, kUiKeyConfirm, 4);
  EXPECT_EQ(block_menu_chosen, 14);
  EXPECT_EQ(current_text_panel->item_count, 6);
  // Back from the options keeps the page; back from the page shows the groups.
  input(&block_menu_option_chosen, kUiKeyBack, -1);
  EXPECT_EQ(block_menu_page_start, 10);
  EXPECT_EQ(lines()[0], "b10");
  input(&block_menu_page_input, kUiKeyBack, -1);
  EXPECT_EQ(current_text_panel->item_count, 3);
}

TEST_F(BlockMenuTest, ElevenBlocksMakeTwoGroupsAndTheSecondPageHoldsOne) {
  blocks(11);
  block_menu_start();
  EXPECT_EQ(current_text_panel->item_count, 2);
  input(&block_menu_group_chosen, kUiKeyConfirm, 0);
  input(&block_menu_page_input, kUiKeyRight, 0);
  EXPECT_EQ(block_menu_page_start, 10);
  EXPECT_EQ(lines(), (std::vector<std::string>{"b10"}));
}

TEST_F(BlockMenuTest, AnOptionSetsTheLaunchWordsAndAStaleBlockLaunchesNothing) {
  blocks(3);
  block_menu_start();
  input(&block_menu_group_chosen, kUiKeyConfirm, 0);
  input(&block_menu_page_input, kUiKeyConfirm, 1);
  // An owner left by another test would send the option down the launching path instead.
  ASSERT_EQ(launch_owner_state, nullptr);
  input(&block_menu_option_chosen, kUiKeyConfirm, 4);
  EXPECT_EQ(script_game_vars.script_choice, 4) << "without an owner only the words are set";
  EXPECT_EQ(script_game_vars.script_vars_word, 3u);

  script_game_vars = ScriptGameVars{};
  // A changed serial makes the entry's handle stale while the block itself stays registered.
  block_menu_entries[size_t(block_menu_chosen)].serial += 1;
  UiTextPanel* options = current_text_panel;
  input(&block_menu_option_chosen, kUiKeyConfirm, 2);
  EXPECT_EQ(script_game_vars.script_choice, -1);
  EXPECT_EQ(current_text_panel, options) << "the options stay open";
}

TEST_F(BlockMenuTest, TheStateRunningTheMenuClaimsTheLaunchWhichEndsItForTheBlocksPlay) {
  GameStateManager manager;
  state_manager_construct(manager);
  GameState front;
  manager.current = &front;
  GameStateManager* kept = state_manager;
  state_manager = &manager;
  blocks(3);
  block_menu_start();
  input(&block_menu_group_chosen, kUiKeyConfirm, 0);
  input(&block_menu_page_input, kUiKeyConfirm, 2);
  input(&block_menu_option_chosen, kUiKeyConfirm, 3);
  EXPECT_EQ(launch_owner_state, &front) << "claimed by the state that ran the menu";
  EXPECT_EQ(front.leaving, 1) << "the launch ends it";
  ASSERT_EQ(manager.pending.size(), 1u) << "the block's play is queued";
  EXPECT_EQ(script_game_vars.script_choice, 3);
  EXPECT_EQ(script_game_vars.script_vars_word, kScriptLaunchModeBlock);
  play_state_drop_launch(&front);
  // front is declared after manager and so is destroyed first; the manager must not keep pointing
  // at it.
  manager.current = nullptr;
  manager.pending.clear();
  // The global must leave the local manager before the test returns.
  state_manager = kept;
}

}  // namespace
}  // namespace vantor

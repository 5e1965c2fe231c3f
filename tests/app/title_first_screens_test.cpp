// The running title's further front-end screens, headless on the null
// plug-in and driven by the pads: the settings menu's local play opens the
// join screen, where A on a second pad joins player two and the start row
// offers the start; the main menu's credits open the scrolling document,
// which runs through the sample document and, come to rest, goes back to
// the main menu, or goes back at once on B; the settings menu's blocks row opens the block-select menu
// over the sample's named blocks, whose keyed names show in the language's
// text, on a plain page whose panels are drawn and take the pad; its
// information rows open their pages over it, and the menu's
// back leaves for the main menu past them; the main menu's second entry
// opens the open item info screen over its grid, which shows the selected
// item's callout and goes back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/info_screens/info_pages.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/info_screens/scrolling_document_screen.h"
#include "frontend/join/local_join_screen.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/settings/block_menu.h"
#include "frontend/settings/settings_menu_screen.h"
#include "game/flow/state_manager.h"
#include "render/batches/primitive_batches.h"
#include "kiln/input/input_system.h"
#include "online/platform/user_records.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/dialogs/item_callout.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace fc = frontend_constants;
namespace ki = kiln::input;

constexpr int kFrameLimit = 6000;

MainMenuScreen* menu_standing() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && test::front_idle() && menu->move_direction == 0 ? menu : nullptr;
}

template <class T>
T* standing() {
  T* screen = test::on_stage<T>();
  return screen != nullptr && test::front_idle() ? screen : nullptr;
}

size_t settings_row(int32_t action) {
  for (size_t i = 0; i < std::size(fc::kSettingsMenuRows); ++i)
    if (fc::kSettingsMenuRows[i].action == action) return i;
  return 0;
}

// A walk of steps in order; a step answers true once it is done. Presses
// go to pad 0 and are held for two frames.
struct Walk {
  using Step = std::function<bool(int frame)>;
  std::vector<Step> steps;
  size_t next = 0;
  test::PadWalk pad;

  void drive(int frame) {
    if (frame >= kFrameLimit - 1 || next == steps.size()) state_manager_request_quit();
    if (pad.busy(frame) || next >= steps.size()) return;
    if (steps[next](frame)) ++next;
  }
  // The carousel turned to the entry, then taken.
  Step menu_entry(int32_t MainMenuScreen::*entry) {
    return [this, entry](int frame) {
      MainMenuScreen* menu = menu_standing();
      if (menu == nullptr) return false;
      const bool at = menu->selected == menu->*entry;
      pad.press(frame, at ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
      return at;
    };
  }
  // The settings menu's selection moved down to the row, then taken.
  Step settings_entry(int32_t action) {
    return [this, action](int frame) {
      SettingsMenuScreen* s = standing<SettingsMenuScreen>();
      if (s == nullptr) return false;
      const bool at = s->list->selected == int32_t(settings_row(action));
      pad.press(frame, at ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_DOWN);
      return at;
    };
  }
};

Walk* g_walk = nullptr;

test::TitleScriptRun run_walk(Walk* walk, std::function<void()> show = {}) {
  vantor::test::TempDir dir;
  test::boot_reset();
  g_walk = walk;
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrameLimit;
  script.show = std::move(show);
  script.capture = [](int) { return false; };
  script.before_frame = [](int frame) { g_walk->drive(frame); };
  test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  g_walk = nullptr;
  return run;
}

void pad1(std::optional<uint16_t> buttons) { test::pad_set(1, buttons); }

TEST(TitleFirstScreens, ASecondPadJoinsOnTheLocalJoinScreen) {
  struct Seen {
    int32_t slot_before = -1, joined_before = -1;
    std::string start_before;
    int32_t slot_after = -1, joined_after = -1;
    std::string start_after;
  } seen;
  int pressed_at = -1;
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_e),
      walk.settings_entry(fc::kActionLocalJoin),
      [&](int frame) {
        LocalJoinScreen* s = standing<LocalJoinScreen>();
        if (s == nullptr || s->slots[1] == nullptr || s->slots[1]->state != 1) return false;
        seen.slot_before = s->slots[1]->state;
        seen.joined_before = s->joined_count;
        seen.start_before = s->start_item->text->text;
        pad1(ki::X_INPUT_GAMEPAD_A);
        pressed_at = frame;
        return true;
      },
      [&](int frame) {
        if (frame == pressed_at + 2) pad1(0);
        LocalJoinScreen* s = test::on_stage<LocalJoinScreen>();
        if (s == nullptr || s->slots[1]->state != 2 || frame < pressed_at + 2) return false;
        seen.slot_after = s->slots[1]->state;
        seen.joined_after = s->joined_count;
        seen.start_after = s->start_item->text->text;
        return true;
      },
  };
  // Pad 1 connected, nothing pressed, from the first frame.
  const test::TitleScriptRun run = run_walk(&walk, [] { pad1(0); });
  user_count_clear();
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(walk.next, walk.steps.size()) << "the walk stopped at step " << walk.next;
  EXPECT_EQ(seen.slot_before, 1) << "pad 1 connected, not joined";
  EXPECT_EQ(seen.joined_before, 1) << "the signed-in player joined";
  EXPECT_EQ(seen.start_before, get_message_text(fc::kJoinWaitMessage));
  EXPECT_EQ(seen.slot_after, 2);
  EXPECT_EQ(seen.joined_after, 2);
  EXPECT_EQ(seen.start_after, get_message_text(fc::kJoinStartMessage)) << "two players may start";
}

TEST(TitleFirstScreens, TheDocumentScrollsThroughTheSampleAndGoesBackAtRest) {
  struct Seen {
    size_t lines = 0;
    float first_offset = 0.0f;
    float moved = 0.0f;
    bool scrolled = false;
    bool back_at_menu = false;
  } seen;
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_last),
      [&](int) {
        ScrollingDocumentScreen* s = standing<ScrollingDocumentScreen>();
        if (s == nullptr || s->scroll_list == nullptr) return false;
        seen.lines = document_lines.size();
        seen.first_offset = s->scroll_list->scroll_offset;
        return true;
      },
      [&](int) {
        ScrollingDocumentScreen* s = test::on_stage<ScrollingDocumentScreen>();
        if (s == nullptr || s->scroll_list == nullptr) return false;
        seen.moved = std::max(seen.moved, std::abs(s->scroll_list->scroll_offset - seen.first_offset));
        seen.scrolled = seen.scrolled || s->was_scrolling != 0;
        return false;
      },
  };
  // The document's step ends when the main menu is back.
  Walk::Step watch = walk.steps[2];
  walk.steps[2] = [&, watch](int frame) {
    if (seen.scrolled && menu_standing() != nullptr) {
      seen.back_at_menu = true;
      return true;
    }
    return watch(frame);
  };
  const test::TitleScriptRun run = run_walk(&walk);
  EXPECT_EQ(run.result, 0);
  ASSERT_GE(walk.next, 2u) << "the document screen opened";
  EXPECT_GT(seen.lines, 0u) << "the sample document has lines";
  EXPECT_TRUE(seen.scrolled);
  EXPECT_GT(seen.moved, 0.0f) << "the list ran on by itself";
  EXPECT_TRUE(seen.back_at_menu) << "at rest the screen went back to the main menu";
}

// B on the running roll goes back at once: the main menu stands again
// while the roll had far to run, and only it stays queued.
TEST(TitleFirstScreens, BCutsTheDocumentShortBackToTheMainMenu) {
  int pressed_at = -1;
  int back_at = -1;
  int32_t queued_at_menu = -1;
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_last),
      [&](int frame) {
        ScrollingDocumentScreen* s = standing<ScrollingDocumentScreen>();
        if (s == nullptr || s->was_scrolling == 0) return false;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
        pressed_at = frame;
        return true;
      },
      [&](int frame) {
        if (menu_standing() == nullptr) return false;
        back_at = frame;
        queued_at_menu = action_queue_count(action_queue_get());
        return true;
      },
  };
  const test::TitleScriptRun run = run_walk(&walk);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(walk.next, walk.steps.size()) << "the walk stopped at step " << walk.next;
  EXPECT_LT(back_at - pressed_at, 120) << "the menu is back within two seconds of B";
  EXPECT_EQ(queued_at_menu, 1) << "only the main menu stays queued";
}

std::vector<std::string> panel_lines() {
  std::vector<std::string> out;
  if (current_text_panel == nullptr) return out;
  for (int32_t i = 0; i < current_text_panel->item_count; ++i) out.emplace_back(current_text_panel->items[i].label);
  return out;
}

TEST(TitleFirstScreens, TheBlocksRowListsTheSamplesNamedBlocks) {
  std::vector<DataHandle> offered;
  std::vector<std::string> groups;
  std::vector<std::string> names;
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_e),
      walk.settings_entry(fc::kActionBlockMenu),
      [&](int) {
        if (current_text_panel == nullptr || current_text_panel->menu_id != fc::kBlockMenuGroups) return false;
        offered = block_menu_entries;
        groups = panel_lines();
        for (const DataHandle& h : offered) names.push_back(block_display_name(h));
        return true;
      },
  };
  const test::TitleScriptRun run = run_walk(&walk);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(walk.next, walk.steps.size()) << "the walk stopped at step " << walk.next;
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(groups.size(), (offered.size() + 9) / 10) << "ten blocks to a group";
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  const std::string arena = text_lookup_by_key("TEXT_BLOCK_ARENA");
  EXPECT_FALSE(arena.empty());
  EXPECT_NE(std::find(names.begin(), names.end(), arena), names.end()) << "a keyed name shows its text";
  EXPECT_NE(std::find(names.begin(), names.end(), "drill"), names.end()) << "a plain name shows as it is";
}

// The vertices the last frame's UI batch stage handed to its first batch.
int32_t ui_batch_vertices() {
  int32_t n = 0;
  for (int32_t i = 0; i < ui_batch_a->entries_used; ++i) n += int32_t(ui_batch_a->entries[i].vertex_count);
  return n;
}

// The block menu's panels are drawn through the UI batch stage and take the
// pad: down moves the group panel's selection, A opens the group's page, B
// goes back to the groups and B again to the settings menu it came from.
TEST(TitleFirstScreens, TheBlocksPanelsAreDrawnAndTakeThePad) {
  int32_t drawn = 0, selected = -1, settings_row_after = -1;
  bool page = false, groups_again = false, settings_again = false;
  auto panel_standing = [](int32_t menu) {
    return current_text_panel != nullptr && current_text_panel->menu_id == menu && test::front_idle() &&
           !ui_stage_current_busy();
  };
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_e),
      walk.settings_entry(fc::kActionBlockMenu),
      [&](int frame) {
        if (!panel_standing(fc::kBlockMenuGroups) || ui_batch_vertices() == 0) return false;
        drawn = ui_batch_vertices();
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_DPAD_DOWN);
        return true;
      },
      [&](int frame) {
        if (!panel_standing(fc::kBlockMenuGroups)) return false;
        selected = text_panel_selection[fc::kBlockMenuGroups];
        if (const SettingsMenuScreen* s = test::on_stage<SettingsMenuScreen>()) settings_row_after = s->list->selected;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_A);
        return true;
      },
      [&](int frame) {
        if (!panel_standing(fc::kBlockMenuPage)) return false;
        page = true;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
        return true;
      },
      [&](int frame) {
        if (!panel_standing(fc::kBlockMenuGroups)) return false;
        groups_again = true;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
        return true;
      },
      [&](int) { return settings_again = standing<SettingsMenuScreen>() != nullptr; },
  };
  const test::TitleScriptRun run = run_walk(&walk);
  EXPECT_EQ(run.result, 0);
  ASSERT_GE(walk.next, 3u) << "the group panel was drawn";
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(selected, 1) << "down moved the group panel's selection";
  EXPECT_EQ(settings_row_after, -1) << "no settings menu stands under the panel";
  EXPECT_TRUE(page);
  EXPECT_TRUE(groups_again);
  EXPECT_TRUE(settings_again);
}

TEST(TitleFirstScreens, AnInformationPageOpensOverTheSettingsMenuWhoseBackLeavesPastIt) {
  bool page = false;
  bool page_closed = false;
  int32_t queued_at_menu = -1;
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_e),
      walk.settings_entry(fc::kActionInfoPagesA),
      [&](int frame) {
        auto* dialog = dynamic_cast<InfoPageDialog*>(ui_modal_top());
        if (dialog == nullptr) return false;
        page = true;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
        return true;
      },
      [&](int frame) {
        if (ui_modal_count() != 0 || standing<SettingsMenuScreen>() == nullptr) return false;
        page_closed = true;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
        return true;
      },
      [&](int) {
        if (menu_standing() == nullptr) return false;
        queued_at_menu = action_queue_count(action_queue_get());
        return true;
      },
  };
  const test::TitleScriptRun run = run_walk(&walk);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(walk.next, walk.steps.size()) << "the walk stopped at step " << walk.next;
  EXPECT_TRUE(page);
  EXPECT_TRUE(page_closed);
  EXPECT_EQ(queued_at_menu, 1) << "only the main menu stays queued";
}

TEST(TitleFirstScreens, TheSecondEntrysGridShowsTheOpenItemInfoScreen) {
  bool callout_shown = false;
  bool back_at_menu = false;
  Walk walk;
  walk.steps = {
      walk.menu_entry(&MainMenuScreen::entry_second),
      [&](int frame) {
        OpenItemInfoScreen* s = standing<OpenItemInfoScreen>();
        if (s == nullptr || s->dialog == nullptr || s->dialog->visible == 0 || s->last_item == nullptr) return false;
        callout_shown = true;
        walk.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
        return true;
      },
      [&](int) {
        back_at_menu = menu_standing() != nullptr;
        return back_at_menu;
      },
  };
  const test::TitleScriptRun run = run_walk(&walk);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(walk.next, walk.steps.size()) << "the walk stopped at step " << walk.next;
  EXPECT_TRUE(callout_shown) << "the grid's selected item shows in the callout";
  EXPECT_TRUE(back_at_menu);
}

}  // namespace
}  // namespace vantor::host

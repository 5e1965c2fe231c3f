// The running title, headless on the null plug-in, walked through the main
// menu's options with pad 0: the settings menu is titled by the entry that
// opened it, over the main menu's title; B leaves the play style screen
// back to the settings menu, on the row that opened it (as after every
// page it opens, and the main menu after the settings menu, on its
// options); right on the controls row (its rows in a column) turns the choice,
// whose row stands clear of the layout panel's labels, and the panel
// between the list and the footer with its labels clear of its picture;
// A reads how to play's six pages in turn, B leaves who is who's second;
// every assignment line has its label, and after the pages close one B
// leaves the assignments.
// The extras' list (the pause list, with no play running) titles its play
// style too, and its quit asks the main menu's exit in a prompt, whose yes
// leaves the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "frontend/info_screens/info_pages.h"
#include "frontend/menus/pause_lists.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/settings/option_layout_screen.h"
#include "frontend/settings/options_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/settings/slot_list_screen.h"
#include "game/flow/state_manager.h"
#include "kiln/input/input_system.h"
#include "support/temp_dir.h"
#include "settings_walk.h"
#include "title_boot.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"
#include "../frontend/screen_band.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

// Past the walk's last step: reached only when a step never comes.
constexpr int kFrameLimit = 3000;

using test::idle_on;
using test::menu_on;
using test::settings_on;

struct Seen {
  test::StepWalk walk;
  std::string settings_title;
  std::string settings_below;
  std::string play_style_title;
  // The texts read while the title runs: its message table goes with it.
  std::string options_entry, main_menu_title, play_style_row;
  int layout_before = -1;
  int layout_after = -1;
  // On the screen, top and bottom: the option row's text and the panel's
  // top labels.
  float option_text[2] = {}, top_labels[2] = {}, list[2] = {}, panel_frame[2] = {};
  // left, top, right, bottom: the panel's picture and its four labels; the
  // footer's top.
  float picture[4] = {}, labels[4][4] = {};
  float footer_top = 0.0f;
  std::vector<std::string> assignment_lines;
} g_seen;

test::WalkStep down_on(const char* name, int32_t row) {
  return {name, [row] { return settings_on(row); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN};
}

// An information page of the group, at the page, on top.
test::WalkStep info_page_step(const char* name, InfoPageDialog* (*group)(int32_t), int32_t page, uint16_t button) {
  return {name,
          [group, page] {
            auto* d = dynamic_cast<InfoPageDialog*>(ui_modal_top());
            return d != nullptr && d->open_group == group && d->page == page && ui_modal_count() == 1;
          },
          button};
}

void rect_into(float* out, UiElement* e) {
  Vec4 p;
  ui_element_get_world_position(&p, e);
  float b[4];
  ui_element_get_bounds(b, e);
  out[0] = p.x + b[0];
  out[1] = p.y + b[1];
  out[2] = p.x + b[2];
  out[3] = p.y + b[3];
}

// The element's bounds from top to bottom on the screen.
void span_into(float* out, UiElement* e) {
  float r[4];
  rect_into(r, e);
  out[0] = r[1];
  out[1] = r[3];
}

void header_into(std::string* title, std::string* below = nullptr) {
  const UiHeaderBar* bar = ui_panel_host_get()->header_bar;
  *title = bar->title;
  if (below != nullptr) *below = bar->subtitle;
}

const test::WalkStep kSteps[] = {
    {"main menu", [] { return menu_on(&MainMenuScreen::entry_primary) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"challenge", [] { return menu_on(&MainMenuScreen::entry_second) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"online", [] { return menu_on(&MainMenuScreen::entry_d) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"options", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"settings menu", [] { return settings_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN,
     [] {
       header_into(&g_seen.settings_title, &g_seen.settings_below);
       g_seen.options_entry = get_message_text(62);
       g_seen.main_menu_title = get_message_text(102);
       g_seen.play_style_row = get_message_text(234);
     }},
    {"its play style row", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_A},
    {"play style", [] { return idle_on<OptionsScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B,
     [] { header_into(&g_seen.play_style_title); }},
    {"settings menu back on its play style row", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"its controls row", [] { return settings_on(2); }, ki::X_INPUT_GAMEPAD_A},
    {"controls",
     [] {
       // Its two rows stand in a column.
       OptionLayoutScreen* s = idle_on<OptionLayoutScreen>();
       if (s == nullptr || dynamic_cast<UiMenuColumn*>(s->root) == nullptr || s->list->selected != 0) return false;
       g_seen.layout_before = s->selection;
       span_into(g_seen.option_text, s->option_item->text);
       span_into(g_seen.top_labels, s->panels[s->selection]->top_left);
       span_into(g_seen.list, s->list);
       span_into(g_seen.panel_frame, s->panel_frame);
       OptionLayoutPanel* panel = s->panels[s->selection];
       rect_into(g_seen.picture, panel);
       UiText* labels[4] = {panel->top_left, panel->top_right, panel->bottom_left, panel->bottom_right};
       for (int k = 0; k < 4; ++k) rect_into(g_seen.labels[k], labels[k]);
       g_seen.footer_top = testing::bars_band().bottom;
       return true;
     },
     ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"controls turned",
     [] {
       OptionLayoutScreen* s = idle_on<OptionLayoutScreen>();
       if (s == nullptr) return false;
       g_seen.layout_after = s->selection;
       return true;
     },
     ki::X_INPUT_GAMEPAD_B},
    down_on("settings menu back on its controls row", 2),
    down_on("row 3", 3),
    down_on("row 4", 4),
    down_on("row 5", 5),
    {"its how to play row", [] { return settings_on(6); }, ki::X_INPUT_GAMEPAD_A},
    info_page_step("how to play", &info_page_open_a, 0, ki::X_INPUT_GAMEPAD_A),
    info_page_step("how to play 2", &info_page_open_a, 1, ki::X_INPUT_GAMEPAD_A),
    info_page_step("how to play 3", &info_page_open_a, 2, ki::X_INPUT_GAMEPAD_A),
    info_page_step("how to play 4", &info_page_open_a, 3, ki::X_INPUT_GAMEPAD_A),
    info_page_step("how to play 5", &info_page_open_a, 4, ki::X_INPUT_GAMEPAD_A),
    info_page_step("how to play 6", &info_page_open_a, 5, ki::X_INPUT_GAMEPAD_A),
    {"settings menu under the read pages", [] { return settings_on(6) && ui_modal_top() == nullptr; },
     ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"its who is who row", [] { return settings_on(7); }, ki::X_INPUT_GAMEPAD_A},
    info_page_step("who is who", &info_page_open_b, 0, ki::X_INPUT_GAMEPAD_A),
    info_page_step("who is who 2", &info_page_open_b, 1, ki::X_INPUT_GAMEPAD_B),
    {"settings menu under the closed page", [] { return settings_on(7) && ui_modal_top() == nullptr; },
     ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"its assignments row", [] { return settings_on(8); }, ki::X_INPUT_GAMEPAD_A},
    {"assignments", [] { return idle_on<SlotAssignmentScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B,
     [] {
       const SlotAssignmentScreen* s = idle_on<SlotAssignmentScreen>();
       for (int32_t k = 0; k < kSlotEntryCount; ++k) {
         char line[256];
         slot_entry_format(s->entry_block, k, line, sizeof line);
         g_seen.assignment_lines.emplace_back(line);
       }
     }},
    {"settings menu after one B, on its assignments row", [] { return settings_on(8); }, ki::X_INPUT_GAMEPAD_B},
    {"main menu on its options entry", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; }, 0},
};

TEST(TitleSettingsWalk, TheMenuPagesAreTitledAndBLeavesEachSettingsPageItOpens) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(
      dir.path(), kFrameLimit + 1, [](int f) { g_seen.walk.drive(f, kSteps, std::size(kSteps), kFrameLimit); });

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  EXPECT_EQ(g_seen.options_entry, "OPTIONS");
  EXPECT_EQ(g_seen.settings_title, g_seen.options_entry) << "the main menu's options entry";
  EXPECT_EQ(g_seen.settings_below, g_seen.main_menu_title) << "the main menu's page title";
  EXPECT_EQ(g_seen.play_style_title, g_seen.play_style_row) << "the settings menu's play style row";
  EXPECT_GE(g_seen.layout_before, 0);
  EXPECT_EQ(g_seen.layout_after, 1 - g_seen.layout_before) << "right on the option row turns the choice";
  EXPECT_GT(g_seen.option_text[1], g_seen.option_text[0]);
  EXPECT_GT(g_seen.top_labels[1], g_seen.top_labels[0]);
  EXPECT_LE(g_seen.option_text[1], g_seen.top_labels[0])
      << "the option row " << g_seen.option_text[0] << ".." << g_seen.option_text[1] << " clears the panel's labels "
      << g_seen.top_labels[0] << ".." << g_seen.top_labels[1];
  EXPECT_LE(g_seen.list[1], g_seen.panel_frame[0])
      << "the list " << g_seen.list[0] << ".." << g_seen.list[1] << " stands above the panel "
      << g_seen.panel_frame[0] << ".." << g_seen.panel_frame[1];
  EXPECT_LE(g_seen.panel_frame[1], g_seen.footer_top) << "the panel stands above the footer";
  for (const auto& l : g_seen.labels) {
    const bool apart = l[2] <= g_seen.picture[0] || l[0] >= g_seen.picture[2] || l[3] <= g_seen.picture[1] ||
                       l[1] >= g_seen.picture[3];
    EXPECT_TRUE(apart) << "a label (" << l[0] << ", " << l[1] << ")-(" << l[2] << ", " << l[3]
                       << ") stands clear of the picture (" << g_seen.picture[0] << ", " << g_seen.picture[1]
                       << ")-(" << g_seen.picture[2] << ", " << g_seen.picture[3] << ")";
    EXPECT_GE(l[1], g_seen.panel_frame[0]);
    EXPECT_LE(l[3], g_seen.panel_frame[1]);
  }
  ASSERT_EQ(g_seen.assignment_lines.size(), size_t(kSlotEntryCount));
  for (const std::string& line : g_seen.assignment_lines)
    EXPECT_NE(line.rfind(": ", 0), 0u) << "each assignment has its label: " << line;
}

bool extras_on(int32_t focus) {
  PlayPauseListScreen* s = idle_on<PlayPauseListScreen>();
  return s != nullptr && ui_modal_top() == nullptr && s->focus == focus;
}

struct ExtrasSeen {
  test::StepWalk walk;
  std::string play_style_title;
  std::string play_style_row;
} g_extras;

const test::WalkStep kExtrasSteps[] = {
    {"main menu", [] { return menu_on(&MainMenuScreen::entry_primary) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"challenge", [] { return menu_on(&MainMenuScreen::entry_second) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"online", [] { return menu_on(&MainMenuScreen::entry_d) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"options", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
    {"extras", [] { return menu_on(&MainMenuScreen::entry_f) != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"extras list on its volume", [] { return extras_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"its play style", [] { return extras_on(1); }, ki::X_INPUT_GAMEPAD_A},
    {"play style", [] { return idle_on<OptionsScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B,
     [] {
       header_into(&g_extras.play_style_title);
       g_extras.play_style_row = get_message_text(234);
     }},
    {"extras list again on its play style", [] { return extras_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"its quit", [] { return extras_on(2); }, ki::X_INPUT_GAMEPAD_A},
    {"the exit prompt", [] { return dynamic_cast<ExtrasQuitPrompt*>(ui_modal_top()) != nullptr; },
     ki::X_INPUT_GAMEPAD_A},
};

TEST(TitleSettingsWalk, TheExtrasListTitlesItsPlayStyleAndItsQuitAsksTheExitWhichLeavesTheGame) {
  g_extras = ExtrasSeen{};
  vantor::test::TempDir dir;
  // Held past the last step: the title ends by itself or at the limit.
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, [](int f) {
    if (f >= kFrameLimit) state_manager_request_quit();
    if (g_extras.walk.next < std::size(kExtrasSteps))
      g_extras.walk.drive(f, kExtrasSteps, std::size(kExtrasSteps), kFrameLimit);
    else
      g_extras.walk.pad.busy(f);  // lets the last press go
  });

  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_extras.walk.reached, test::StepWalk::names(kExtrasSteps, std::size(kExtrasSteps)));
  EXPECT_EQ(g_extras.play_style_title, g_extras.play_style_row);
  EXPECT_LT(run.frames, kFrameLimit) << "the quit left an empty page instead of the game";
}

}  // namespace
}  // namespace vantor::host

// The running title, headless: a level played from the front end as a
// player starts it (main menu, grid, item play). Once play runs, the front
// end's panels (the header's title, the footer's prompts) are closed and the
// HUD's top regions, which give way to an open panel, are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_flow.h"
#include "support/temp_dir.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_slot.h"
#include "ui/hud/play_hud.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_globals.h"

namespace vantor::host {
namespace {

struct Seen {
  int host_open = -1;
  int hud_top_shown = -1;  // of the three top regions
} g_seen;

void look() {
  const UiPanelHost* host = ui_panel_host_get();
  g_seen.host_open = host != nullptr ? host->open : -1;
  PlayHud* hud = hud_layer_current != nullptr ? hud_layer_current->display_root : nullptr;
  if (hud == nullptr) return;
  g_seen.hud_top_shown = 0;
  for (int i = 0; i < 3; ++i)
    if (hud->slots[i] != nullptr && ui_element_is_visible(hud->slots[i])) ++g_seen.hud_top_shown;
}

TEST(TitlePlayFrontPanels, PlayStartedFromTheFrontEndClosesItsPanelsAndShowsTheHudTop) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::LevelPlay play;
  play.frames_in_play = 60;
  play.in_play = &look;
  test::TitleScript script = test::level_play_script(&play);
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(play.reached, (std::vector<std::string>{"main menu", "grid", "item play", "play"}));
  EXPECT_EQ(g_seen.host_open, 0);
  EXPECT_EQ(g_seen.hud_top_shown, 3);
}

}  // namespace
}  // namespace vantor::host

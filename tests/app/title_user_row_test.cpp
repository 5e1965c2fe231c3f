// The running title, headless on the null plug-in, driven by pad 0: from the
// main menu A opens the grid, whose footer shows a user row for the
// signed-in stand-in profile. Its picture shows the placeholder first and,
// after the platform's tile read has taken its polls, the stand-in's
// generated 32 x 32 picture in its own colour.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "render/api/textures.h"
#include "render/device/surfaces.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/bars/bar_panels.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/elements/gamer_picture_element.h"
#include "ui/elements/user_picture_cache.h"
#include "ui/elements/user_row_element.h"
#include "ui/toolkit/ui_globals.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
using test::on_stage;

struct Seen {
  Texture* first = nullptr;       // the row's picture when first seen
  bool first_ready = true;
  Texture* placeholder = nullptr;
  Texture* delivered = nullptr;   // the picture once ready
  int32_t delivered_side = 0;
  int32_t user_index = -2;
};
Seen g_seen;
int g_pressed_at = -1;
bool g_opened = false;

UserRowElement* footer_row() {
  UiPanelHost* host = ui_panel_host_get();
  if (!host || !host->footer_bar) return nullptr;
  auto* panel = dynamic_cast<UiFooterPanelB*>(host->footer_bar->footer_panel);
  return panel ? panel->card : nullptr;
}

TEST(TitleUserRow, TheFootersUserRowShowsThePlaceholderThenTheProfilesPicture) {
  vantor::test::TempDir dir;
  test::boot_reset();
  g_seen = Seen{};
  g_pressed_at = -1;
  g_opened = false;
  test::TitleScript script;
  script.headless = true;
  script.frames = 2400;
  script.before_frame = [](int frame) {
    if (test::boot_to_front_end(frame)) return;
    if (g_pressed_at >= 0 && frame >= g_pressed_at + 2) {
      test::pad0(0);
      g_pressed_at = -1;
    }
    if (!g_opened && on_stage<MainMenuScreen>() != nullptr && frame > 60) {
      test::pad0(ki::X_INPUT_GAMEPAD_A);
      g_pressed_at = frame;
      g_opened = true;
    }
    UserRowElement* row = footer_row();
    if (!row || !row->picture || !row->picture->has_user) return;
    GamerPictureElement* picture = row->picture;
    if (!g_seen.first) {
      g_seen.first = picture->picture;
      g_seen.first_ready = picture->ready != 0;
      g_seen.user_index = row->user.user_index;
      if (picture->picture) texture_add_ref(picture->picture);
    }
    if (picture->ready && picture->picture != g_seen.first && !g_seen.delivered) {
      g_seen.delivered = picture->picture;
      TextureDesc d;
      texture_get_desc(&d, g_seen.delivered);
      g_seen.delivered_side = surface_size_resolve(d.width);
      // The placeholder goes back while the title that made it still runs;
      // only its address is compared after the run.
      Texture* held = g_seen.first;
      texture_release(&held);
      state_manager_request_quit();
    }
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  ASSERT_NE(g_seen.first, nullptr) << "no user row appeared in the footer";
  EXPECT_EQ(g_seen.user_index, 0);
  EXPECT_FALSE(g_seen.first_ready);
  ASSERT_NE(g_seen.delivered, nullptr) << "the profile's picture never replaced the placeholder";
  EXPECT_EQ(g_seen.delivered_side, 32);
}

}  // namespace
}  // namespace vantor::host

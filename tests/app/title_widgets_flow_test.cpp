// The running title, headless on the null plug-in, read through its stage
// and element tree: the persistent overlay hangs under the UI manager's top
// root from the front end on and logs what the online services post; the
// save at start-up shows its notice through the notice queue on a stage of
// its own; on the main menu the exit entry opens its confirmation, a
// message dialog over the menu whose buttons are the shared labelled
// buttons, B closes it and A on it, opened again, ends the title. On the gl
// plug-in under Xvfb the frame with the dialog up shows its panel over the
// menu where the frame before it did not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/model/front_end_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "online/platform/user_records.h"
#include "online/services/online_services.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/dialogs/ui_notice.h"
#include "ui/elements/message_log.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 7200;

struct Seen {
  bool booted = false;
  bool notice_on_its_stage = false;
  bool overlay_on_top_root = false;
  bool logged = false;
  int lefts = 0;
  int dialog_opened = 0;
  bool dialog_shared_parts = false;
  bool closed_by_b = false;
  int release_at = -1;
  int stage = 0;
  int wait_until = 0;
  bool capture_next = false;
  int captures_asked = 0;
};

Seen g;

// Asks for the next frame to be read back and waits for it to be presented;
// true when asked now (the caller presses nothing this time).
bool capture_first(int frame, int nth) {
  if (g.captures_asked >= nth) return false;
  ++g.captures_asked;
  g.capture_next = true;
  g.wait_until = frame + 10;
  return true;
}

// The main menu is up, idle, and its carousel stands still.
bool menu_ready() {
  if (state_manager == nullptr || dynamic_cast<FrontEndState*>(state_manager->current) == nullptr) return false;
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && menu->move_direction == 0 && action_queue_flag(action_queue_get()) == 0;
}

void press(int frame, uint16_t buttons) {
  test::pad0(buttons);
  g.release_at = frame + 2;
}

void look_for_the_notice() {
  UiNotice* notice = ui_notice_current();
  if (notice == nullptr || notice->parent == nullptr) return;
  auto* layer = dynamic_cast<UiLayer*>(notice->parent);
  const UiStage* s = notice->stage->stage;
  if (layer != nullptr && (s->root == layer || s->incoming == layer) && s->host == ui_manager_word_get() &&
      layer->parent == ui_manager_word_get())
    g.notice_on_its_stage = true;
}

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  look_for_the_notice();
  if (!g.booted) {
    if (test::boot_to_front_end(frame)) return;
    g.booted = true;
    UiPersistentOverlay* overlay = ui_overlay_get();
    g.overlay_on_top_root = overlay != nullptr && overlay->parent == ui_manager_word_get() && overlay->layer == 6;
  }
  if (g.release_at >= 0) {
    if (frame >= g.release_at) {
      test::pad0(0);
      g.release_at = -1;
      g.wait_until = frame + 20;
    }
    return;
  }
  if (frame < g.wait_until) return;
  auto* dialog = dynamic_cast<ExitConfirmDialog*>(ui_modal_top());
  switch (g.stage) {
    case 0:  // the online services post a line; the overlay's log shows it
      if (!menu_ready()) return;
      if (OnlineServices* online = get_online_services()) online_services_broadcast_refresh(online);
      if (UiPersistentOverlay* overlay = ui_overlay_get()) {
        const auto& lines = overlay->log->lines;
        g.logged = !lines.empty() && std::string(lines.back()->text).find("ONLINE") != std::string::npos;

      }
      g.stage = 1;
      return;
    case 1:  // turns to the left reach the exit entry
      if (!menu_ready()) return;
      if (MainMenuScreen* menu = test::on_stage<MainMenuScreen>(); menu->selected != menu->entry_exit) {
        if (++g.lefts > 16) state_manager_request_quit();
        press(frame, ki::X_INPUT_GAMEPAD_DPAD_LEFT);
        return;
      }
      if (capture_first(frame, 1)) return;  // the menu without the dialog
      press(frame, ki::X_INPUT_GAMEPAD_A);
      g.stage = 2;
      return;
    case 2:  // the confirmation is up: its parts, then B
      if (dialog == nullptr) return;
      if (capture_first(frame, 2)) return;  // the dialog over the menu
      ++g.dialog_opened;
      g.dialog_shared_parts = dialog->panel != nullptr && dynamic_cast<UiButtonA*>(dialog->accept_button) != nullptr &&
                              dynamic_cast<UiButtonA*>(dialog->cancel_button) != nullptr &&
                              dialog->parent != nullptr && dialog->parent->layer == 9;
      press(frame, ki::X_INPUT_GAMEPAD_B);
      g.stage = 3;
      return;
    case 3:  // closed: open it again
      if (ui_modal_count() != 0 || !menu_ready()) return;
      g.closed_by_b = true;
      press(frame, ki::X_INPUT_GAMEPAD_A);
      g.stage = 4;
      return;
    case 4:  // A confirms: the title ends by itself
      if (dialog == nullptr) return;
      ++g.dialog_opened;
      press(frame, ki::X_INPUT_GAMEPAD_A);
      g.stage = 5;
      return;
    default:
      return;
  }
}

test::TitleScriptRun run_flow(bool headless) {
  g = Seen{};
  test::boot_reset();
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.headless = headless;
  script.frames = kFrameLimit + 1;
  script.before_frame = &drive;
  script.capture = [](int) {
    const bool now = g.capture_next;
    g.capture_next = false;
    return now;
  };
  test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  user_record_default_init(&user_records[0]);
  return run;
}

// A frame as a binary PPM, for a look by hand (VANTOR_CAPTURE_DIR).
void keep(const test::TitleCapture& c, const char* name) {
  const char* dir = std::getenv("VANTOR_CAPTURE_DIR");
  if (dir == nullptr) return;
  FILE* f = std::fopen((std::string(dir) + "/" + name).c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%u %u\n255\n", c.width, c.height);
  for (size_t i = 0; i + 3 < c.rgba.size(); i += 4) std::fwrite(&c.rgba[i], 1, 3, f);
  std::fclose(f);
}

TEST(GlTitleDialogTest, TheExitConfirmationsFrameShowsOverTheMenu) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  const test::TitleScriptRun run = run_flow(false);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u);
  const test::TitleCapture& menu = run.captures[0];
  const test::TitleCapture& dialog = run.captures[1];
  ASSERT_TRUE(menu.ok && dialog.ok);
  keep(menu, "menu.ppm");
  keep(dialog, "dialog.ppm");
  // The panel's edge lies left of the screen's middle at the dialog's
  // height: count the pixels there that changed.
  int changed = 0, looked = 0;
  const uint32_t y = dialog.height / 2;
  for (uint32_t x = dialog.width / 2 - 300; x < dialog.width / 2 - 200; ++x, ++looked) {
    const uint8_t* a = menu.at(x, y);
    const uint8_t* b = dialog.at(x, y);
    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) ++changed;
  }
  EXPECT_GT(changed, looked / 2) << "the dialog's frame covers the menu there";
}

TEST(TitleWidgetsFlowTest, TheOverlayTheSaveNoticeAndTheExitConfirmationInTheRunningTitle) {
  const test::TitleScriptRun run = run_flow(true);
  EXPECT_EQ(run.result, 0);
  EXPECT_LT(run.frames, kFrameLimit) << "the confirmation ended the title";
  EXPECT_TRUE(g.booted);
  EXPECT_TRUE(g.overlay_on_top_root);
  EXPECT_TRUE(g.notice_on_its_stage);
  EXPECT_TRUE(g.logged);
  EXPECT_EQ(g.dialog_opened, 2);
  EXPECT_TRUE(g.dialog_shared_parts);
  EXPECT_TRUE(g.closed_by_b);
  EXPECT_EQ(g.stage, 5);
}

}  // namespace
}  // namespace vantor::host

// The running title, headless, over saved records it cannot use. Started
// over a damaged record of each kind (a folder in its place among them, and
// a file in the place of its package's folder or of the user data root), the
// start-up refuses it and shows the profile error screen with its message and
// choices while the file stays as it was; pad 0 takes the first choice (a
// fresh record), which is saved in its place while the damaged one is kept
// aside, and (seen once, for the first kind) the title goes on into the main
// menu. With storage that takes no new file, the first failed save takes
// the device for removed and the player is told so once, on the
// storage-removed dialog; back at the start, the title reaches the menu,
// each failed save is reported once, and a save is tried again only at the
// next save point.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/profile_error_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/kernel/kernel_files.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/frontend_users.h"
#include "online/platform/platform_starters.h"
#include "online/platform/platform_step.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrames = 1500;


struct Seen {
  std::filesystem::path file;
  std::vector<uint8_t> damaged;
  bool folder = false;  // a folder in the record's place, not the bytes
  std::filesystem::path damaged_at;  // where the damaged bytes or folder stand
  bool screen = false;
  std::string body, first_choice, second_choice;
  bool file_kept = false;
  int pressed_at = -1;
  bool replaced = false;
  bool to_menu = false;
  bool menu = false;
};
Seen g_seen;

// The title headless over the sample root and the work folder, drive
// before each frame.
test::TitleScriptRun run_driven(const std::filesystem::path& work, void (*drive)(int)) {
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrames;
  script.before_frame = drive;
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), work, script);
  user_record_default_init(&user_records[0]);
  return run;
}

ProfileErrorScreen* error_screen_shown() {
  UiStageRef* ref = ui_stage_current();
  if (ref == nullptr || ref->stage == nullptr || ui_stage_current_busy()) return nullptr;
  return dynamic_cast<ProfileErrorScreen*>(ref->stage->root);
}

void drive(int frame) {
  if (g_seen.menu) return;
  if (main_menu_current() != nullptr) {
    g_seen.menu = true;
    state_manager_request_quit();
    return;
  }
  (void)test::boot_to_front_end(frame);
  if (g_seen.pressed_at >= 0) {
    if (frame == g_seen.pressed_at + 2) test::pad0(0);
    if (!g_seen.replaced && std::filesystem::is_regular_file(g_seen.file) &&
        record_image_check(test::file_bytes(g_seen.file)) == RecordImageCheck::Ok) {
      g_seen.replaced = true;
      if (!g_seen.to_menu) state_manager_request_quit();
    }
    return;
  }
  ProfileErrorScreen* screen = error_screen_shown();
  if (screen == nullptr) return;
  g_seen.screen = true;
  g_seen.body = screen->panel->body != nullptr ? screen->panel->body->text : "";
  g_seen.first_choice = screen->item_417->text->text;
  g_seen.second_choice = screen->item_109->text->text;
  g_seen.file_kept = g_seen.folder ? std::filesystem::is_directory(g_seen.damaged_at)
                                    : test::file_bytes(g_seen.damaged_at) == g_seen.damaged;
  g_seen.pressed_at = frame;
  test::pad0(ki::X_INPUT_GAMEPAD_A);
}

TEST(TitleDamagedRecordTest, EachDamagedRecordLeadsThroughTheErrorScreenToTheMainMenu) {
  PlayerRecord good;
  profile_default_image(good);
  profile_checksum_store(good);
  const std::vector<uint8_t> image(good.bytes.begin(), good.bytes.end());
  std::vector<uint8_t> random(kRecordSize);
  std::mt19937 gen(59);
  for (auto& b : random) b = uint8_t(gen());
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool folder = false;
    bool package = false;  // the bytes as a file in the package folder's place
    bool root = false;  // the bytes as a file in the user data root's place
  } cases[] = {
      {"truncated", std::vector<uint8_t>(image.begin(), image.begin() + 1000)},
      {"one byte flipped", [&] { auto v = image; v[20000] ^= 0x55; return v; }()},
      {"zeros", std::vector<uint8_t>(kRecordSize, 0)},
      {"empty", {}},
      {"random", random},
      {"a folder", {}, true},
      {"a file in the package's place", image, false, true},
      {"a file in the user data root's place", image, false, false, true},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen = Seen{};
    g_seen.to_menu = first;
    first = false;
    test::boot_reset();
    vantor::test::TempDir dir;
    g_seen.file = test::saved_record_path(dir.path() / "user");
    g_seen.damaged = c.bytes;
    g_seen.folder = c.folder;
    g_seen.damaged_at = c.root ? dir.path() / "user" : c.package ? g_seen.file.parent_path() : g_seen.file;
    std::filesystem::create_directories(c.folder ? g_seen.damaged_at : g_seen.damaged_at.parent_path());
    if (!c.folder)
      std::ofstream(g_seen.damaged_at, std::ios::binary)
          .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    // Where the start-over keeps the damaged record: out of the package, beside its type's folder.
    const std::filesystem::path package = g_seen.file.parent_path();
    const std::filesystem::path kept =
        package.parent_path().parent_path() / "set_aside" /
        (c.root ? std::string("user") : package.filename().string() + (c.package ? "" : ".record.bin"));

    const test::TitleScriptRun run = run_driven(dir.path(), &drive);

    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(g_seen.screen) << "the profile error screen opened";
    EXPECT_TRUE(g_seen.file_kept) << "the damaged file is untouched while the screen asks";
    EXPECT_EQ(g_seen.body, get_message_text(430));
    EXPECT_FALSE(g_seen.body.empty());
    EXPECT_FALSE(g_seen.first_choice.empty());
    EXPECT_FALSE(g_seen.second_choice.empty());
    EXPECT_TRUE(g_seen.replaced) << "the fresh record replaced the damaged one";
    if (c.folder)
      EXPECT_TRUE(std::filesystem::is_directory(kept)) << "the folder is kept aside";
    else
      EXPECT_EQ(test::file_bytes(kept), c.bytes) << "the damaged record is kept aside";
    if (g_seen.to_menu) {
      EXPECT_TRUE(g_seen.menu) << "the main menu opened";
    }
  }
}

constexpr int kIdleFrames = 120;

// Storage that stops taking files while the title runs: the next save point
// opens the storage-removed dialog over the main menu, once. While it is open
// the menu below takes no press; its choice closes it, back to the start or
// on at the menu. There a later save point fails with its one line and no
// second dialog, and the record saved before stays as it was.
struct Lost {
  uint16_t choice = 0;  // the button that answers the dialog
  std::unique_ptr<LogCapture> log;
  std::string seen;
  int menu_at = -1;
  int dialogs = 0;
  void* dialog = nullptr;
  std::vector<uint8_t> stored;
  std::filesystem::path file;
  int open_at = -1;  // the dialog stood over the idle menu
  int selected = -1;  // the menu's entry then
  bool menu_kept = false;  // the menu stood still and the dialog stayed while pressed
  bool closed = false;  // the choice closed the dialog, and nothing else opened
  bool restarted = false;  // the start-up ran again
  bool at_menu = false;  // the menu stayed, on the same entry
};
Lost g_lost;

constexpr int kPressRight = 4, kPressDown = 10, kPressChoice = 16, kChoiceSeen = 24;

void drive_lost(int frame) {
  Lost& l = g_lost;
  if (device_lost_dialog != l.dialog) {
    l.dialog = device_lost_dialog;
    if (l.dialog != nullptr) ++l.dialogs;
  }
  if (startup_current_get() != nullptr && l.open_at >= 0) l.restarted = true;
  MainMenuScreen* menu = main_menu_current();
  if (l.open_at < 0 && l.dialog != nullptr && menu != nullptr &&
      ui_modal_is_top_page(static_cast<UiElement*>(l.dialog))) {
    l.open_at = frame;
    l.selected = menu->selected;
    l.menu_kept = true;
  }
  if (l.open_at >= 0 && frame <= l.open_at + kChoiceSeen) {
    const int t = frame - l.open_at;
    if (t == kPressRight) test::pad0(ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
    if (t == kPressDown) test::pad0(ki::X_INPUT_GAMEPAD_DPAD_DOWN);
    if (t == kPressChoice) test::pad0(l.choice);
    if (t == kPressRight + 2 || t == kPressDown + 2 || t == kPressChoice + 2) test::pad0(0);
    if (t > 0 && t < kPressChoice)
      l.menu_kept = l.menu_kept && menu != nullptr && menu->selected == l.selected && menu->move_direction == 0 &&
                    ui_modal_is_top_page(static_cast<UiElement*>(l.dialog)) && ui_modal_count() == 1;
    if (t == kChoiceSeen) {
      l.closed = l.dialog == nullptr && ui_modal_count() == 0;
      l.at_menu = menu != nullptr && menu->selected == l.selected;
    }
    return;
  }
  if (l.menu_at < 0) {
    (void)test::boot_to_front_end(frame);
    if (main_menu_current() == nullptr || !std::filesystem::exists(l.file)) return;
    l.menu_at = frame;
    l.stored = test::file_bytes(l.file);
    kiln::kernel::SetFileCreateFailure(true);
    profile_save_active();
  } else if (frame == l.menu_at + kIdleFrames) {
    if (l.at_menu) profile_save_active();
  } else if (frame == l.menu_at + 2 * kIdleFrames) {
    l.seen += l.log->take();
    state_manager_request_quit();
  }
}

TEST(TitleStorageLostTest, StorageThatStopsTakingFilesIsToldOnceAndTheStoredRecordIsKept) {
  const struct {
    const char* name;
    uint16_t button;
    bool restart;
  } cases[] = {
      {"A: return to the start", ki::X_INPUT_GAMEPAD_A, true},
      {"B: continue without saving", ki::X_INPUT_GAMEPAD_B, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_lost = Lost{};
    g_lost.choice = c.button;
    test::boot_reset();
    vantor::test::TempDir dir;
    g_lost.file = test::saved_record_path(dir.path() / "user");
    g_lost.log = std::make_unique<LogCapture>();
    const test::TitleScriptRun run = run_driven(dir.path(), &drive_lost);
    g_lost.log.reset();
    kiln::kernel::SetFileCreateFailure(false);

    EXPECT_EQ(run.result, 0);
    ASSERT_GE(g_lost.menu_at, 0) << "the main menu opened";
    EXPECT_FALSE(g_lost.stored.empty());
    EXPECT_EQ(g_lost.dialogs, 1);
    ASSERT_GE(g_lost.open_at, 0) << "the dialog stood over the main menu";
    EXPECT_TRUE(g_lost.menu_kept) << "the menu below took no press while the dialog was open";
    EXPECT_TRUE(g_lost.closed) << "the choice closed the dialog";
    EXPECT_EQ(g_lost.restarted, c.restart) << "the start-up ran again";
    EXPECT_EQ(LogCapture::count(g_lost.seen, "storage device 1 takes no file"), 1u) << g_lost.seen;
    if (!c.restart) {
      EXPECT_TRUE(g_lost.at_menu) << "the menu stayed, on its entry";
      EXPECT_EQ(LogCapture::count(g_lost.seen, "player record save failed"), 2u) << g_lost.seen;
    }
    EXPECT_EQ(test::file_bytes(g_lost.file), g_lost.stored) << "the record saved before the loss is kept";
  }
}

// Storage that takes no file from the start: the dialog opens over the
// sign-in prompt, before anyone is bound to a controller. Its choice is
// taken from the pad that presses it, and the sign-in below takes nothing:
// the press signs nobody in, and the player signs in afterwards with a press
// of their own.
struct AtSignin {
  uint16_t choice = 0;
  std::unique_ptr<LogCapture> log;
  std::string seen;
  void* dialog = nullptr;
  int open_at = -1;
  bool closed = false;  // the choice closed the dialog
  bool signed_in = false;  // the sign-in took the press as well
  bool menu = false;
};
AtSignin g_signin;

constexpr int kSigninChoiceSeen = 8;

void drive_signin(int frame) {
  AtSignin& s = g_signin;
  if (s.menu) return;
  if (s.open_at < 0) {
    test::pad0(0);
    s.dialog = device_lost_dialog;
    if (s.dialog == nullptr || system_ui_visible != 0 || startup_current_get() == nullptr ||
        startup_current_get()->step != 4 || !ui_modal_is_top_page(static_cast<UiElement*>(s.dialog)))
      return;
    s.open_at = frame;
  }
  const int t = frame - s.open_at;
  if (t == 2) test::pad0(s.choice);
  if (t == 4) test::pad0(0);
  if (t < kSigninChoiceSeen) {
    s.signed_in = s.signed_in || frontend_user_state_get() == 6;
    return;
  }
  if (t == kSigninChoiceSeen) {
    s.closed = device_lost_dialog == nullptr && ui_modal_count() == 0;
    s.seen += s.log->take();
  }
  (void)test::boot_to_front_end(frame);
  if (main_menu_current() != nullptr) {
    s.menu = true;
    state_manager_request_quit();
  }
}

TEST(TitleStorageLostTest, OverTheSignInTheDialogTakesThePressAndTheSignInWaitsForItsOwn) {
  const struct {
    const char* name;
    uint16_t button;
    size_t starts;  // the start-up's entries by the time the choice was seen
  } cases[] = {
      {"A: return to the start", ki::X_INPUT_GAMEPAD_A, 2},
      {"B: continue without saving", ki::X_INPUT_GAMEPAD_B, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_signin = AtSignin{};
    g_signin.choice = c.button;
    test::boot_reset();
    vantor::test::TempDir dir;
    kiln::kernel::SetFileCreateFailure(true);
    g_signin.log = std::make_unique<LogCapture>();
    const test::TitleScriptRun run = run_driven(dir.path(), &drive_signin);
    g_signin.log.reset();
    kiln::kernel::SetFileCreateFailure(false);

    EXPECT_EQ(run.result, 0);
    ASSERT_GE(g_signin.open_at, 0) << "the dialog stood over the sign-in prompt";
    EXPECT_TRUE(g_signin.closed) << "the choice closed the dialog";
    EXPECT_FALSE(g_signin.signed_in) << "the press that answered the dialog signed nobody in";
    EXPECT_EQ(LogCapture::count(g_signin.seen, "start-up: entered at step"), c.starts) << g_signin.seen;
    EXPECT_TRUE(g_signin.menu) << "the player signed in afterwards and reached the main menu";
  }
}

// Failed saves the platform reported so far.
int save_failures(std::string* seen, LogCapture& log) {
  *seen += log.take();
  return int(LogCapture::count(*seen, "player record save failed"));
}

struct Unwritable {
  std::unique_ptr<LogCapture> log;
  std::string seen;
  int dialogs = 0;         // storage-removed dialogs opened
  void* dialog = nullptr;  // the one open
  int choice_at = -1;
  int menu_at = -1;
  int at_menu = -1;      // failures reported when the menu opened
  int before_save = -1;  // the same, after a while in the menu
  int after_save = -1;   // and after one more save point
};
Unwritable g_unwritable;

void drive_unwritable(int frame) {
  Unwritable& u = g_unwritable;
  if (device_lost_dialog != u.dialog) {
    u.dialog = device_lost_dialog;
    if (u.dialog != nullptr) ++u.dialogs;
  }
  // The player takes the dialog's first choice, back to the start: A held
  // for two frames once the pad was seen with it up.
  if (u.choice_at >= 0 && frame == u.choice_at + 2) test::pad0(0);
  if (u.choice_at >= 0 && frame >= u.choice_at + 10) u.choice_at = -1;
  // Only once the system's sign-in screen is closed does the title take the pad.
  if (u.dialog != nullptr && u.choice_at < 0 && system_ui_visible == 0 &&
      ui_modal_is_top_page(static_cast<UiElement*>(u.dialog))) {
    u.choice_at = frame + 3;
    test::pad0(0);
    return;
  }
  if (u.choice_at >= 0 && frame == u.choice_at) test::pad0(ki::X_INPUT_GAMEPAD_A);
  if (u.choice_at >= 0) return;
  if (u.menu_at < 0) {
    (void)test::boot_to_front_end(frame);
    if (main_menu_current() == nullptr) return;
    u.menu_at = frame;
    u.at_menu = save_failures(&u.seen, *u.log);
  } else if (frame == u.menu_at + kIdleFrames) {
    u.before_save = save_failures(&u.seen, *u.log);
    profile_save_active();
  } else if (frame == u.menu_at + 2 * kIdleFrames) {
    u.after_save = save_failures(&u.seen, *u.log);
    state_manager_request_quit();
  }
}

TEST(TitleUnwritableRecordTest, AFailedSaveIsReportedOnceAndTriedAgainOnlyAtTheNextSavePoint) {
  g_unwritable = Unwritable{};
  test::boot_reset();
  vantor::test::TempDir dir;
  const std::filesystem::path file = test::saved_record_path(dir.path() / "user");
  // As a read-only folder would: no file can be made, so nothing is saved.
  kiln::kernel::SetFileCreateFailure(true);
  g_unwritable.log = std::make_unique<LogCapture>();
  const test::TitleScriptRun run = run_driven(dir.path(), &drive_unwritable);
  g_unwritable.log.reset();
  kiln::kernel::SetFileCreateFailure(false);

  EXPECT_EQ(run.result, 0);
  ASSERT_GE(g_unwritable.menu_at, 0) << "the main menu opened";
  // The start-up's saves (the host's first transfer and the new record's,
  // and the new record's again after the return to the start) each failed
  // once.
  EXPECT_GE(g_unwritable.at_menu, 1);
  EXPECT_LE(g_unwritable.at_menu, 3);
  EXPECT_EQ(g_unwritable.before_save, g_unwritable.at_menu) << "nothing tried again by itself";
  EXPECT_EQ(g_unwritable.after_save, g_unwritable.at_menu + 1) << "the next save point tried once";
  EXPECT_FALSE(std::filesystem::exists(file));
  // Told once: the device is gone for the run, the later failures add no dialog.
  EXPECT_EQ(g_unwritable.dialogs, 1);
  EXPECT_EQ(LogCapture::count(g_unwritable.seen, "storage device 1 takes no file"), 1u) << g_unwritable.seen;
}

}  // namespace
}  // namespace vantor::host

// The running title, headless: the settings menu's slot list row opens the slot
// list, whose rows name the system stand-in's entries; choosing one puts up
// the wait box until the change reports, and the row then names the
// entry's new name and the leave row says the change will be kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "frontend/constants.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/settings/slot_list_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_slots.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace fc = frontend_constants;
namespace ki = kiln::input;

// The walk asks for the quit itself once it is done; a step that never comes leaves the run to end
// here.
constexpr int kFrameLimit = 4000;

// Filled by the walk while the title runs and checked after it; the defaults fail the checks, so a
// walk that stops early cannot pass.
struct Seen {
  std::string before;
  bool wait_box = false;
  std::string after;
  std::string leave_row;
};

// Null while the front end is not idle, even with the screen on stage, so a caller simply tries
// again on the next frame.
template <typename Screen>
Screen* standing() {
  Screen* s = test::on_stage<Screen>();
  return s != nullptr && test::front_idle() ? s : nullptr;
}

class Walk {
 public:
  explicit Walk(Seen* seen) : seen_(seen) {}

  // Makes at most one press a frame; a return that leaves the stage unchanged repeats that stage
  // on a later frame.
  void frame(int frame) {
    if (pad_.busy(frame)) return;
    switch (stage_) {
      case 0: {
        MainMenuScreen* menu = standing<MainMenuScreen>();
        if (menu == nullptr || menu->move_direction != 0) return;
        pad_.press(frame, menu->selected == menu->entry_e ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
        if (menu->selected == menu->entry_e) stage_ = 1;
        return;
      }
      case 1: {
        SettingsMenuScreen* settings = standing<SettingsMenuScreen>();
        if (settings == nullptr) return;
        // The row is looked up by its action, which the table must hold, so reordering the rows
        // does not break the walk. With the action at row 8 and the list starting on row 0, eight
        // downs come before the A.
        int32_t row = 0;
        while (fc::kSettingsMenuRows[size_t(row)].action != fc::kActionSlotList) ++row;
        pad_.press(frame, settings->list->selected == row ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_DOWN);
        if (settings->list->selected == row) stage_ = 2;
        return;
      }
      case 2: {
        SlotAssignmentScreen* slots = standing<SlotAssignmentScreen>();
        if (slots == nullptr) return;
        // Read before the press that changes it. The A is pressed without moving first, so the
        // list must open on its first entry.
        seen_->before = slots->entry_rows[0]->text->text;
        pad_.press(frame, ki::X_INPUT_GAMEPAD_A);
        stage_ = 3;
        return;
      }
      case 3: {
        // Idleness is not asked for here, as the wait box has to be caught while it is up.
        SlotAssignmentScreen* slots = test::on_stage<SlotAssignmentScreen>();
        if (slots == nullptr) return;
        if (dynamic_cast<SlotWaitDialog*>(ui_modal_top()) != nullptr) seen_->wait_box = true;
        // A zero busy counts only after the box was seen; alone it could also mean that the change
        // has not begun.
        if (!seen_->wait_box || slots->busy != 0) return;
        seen_->after = slots->entry_rows[0]->text->text;
        seen_->leave_row = slots->leave_row->text->text;
        state_manager_request_quit();
        // Matches no case, so the frames left before the quit do nothing.
        stage_ = 99;
        return;
      }
      default:
        return;
    }
  }

 private:
  Seen* seen_;
  test::PadWalk pad_;
  int stage_ = 0;
};

TEST(TitleSlotList, TheSettingsMenuOpensTheSlotListWhoseChangeRenamesTheEntry) {
  kiln::xam::XamSlotsResetForTest();
  vantor::test::TempDir dir;
  Seen seen;
  Walk walk(&seen);
  test::boot_reset();
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrameLimit;
  script.before_frame = [&walk](int frame) { walk.frame(frame); };
  const test::TitleScriptRun r = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(r.result, 0);
  EXPECT_NE(seen.before.find("Quick turn"), std::string::npos) << seen.before;
  EXPECT_TRUE(seen.wait_box);
  EXPECT_NE(seen.after.find("Long jump"), std::string::npos) << seen.after;
  // The list shows its rows in capitals.
  std::string leave = seen.leave_row;
  // The unsigned char parameter keeps negative char values out of tolower, where they are
  // undefined.
  std::transform(leave.begin(), leave.end(), leave.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  EXPECT_EQ(leave, "save and leave");
  // Keeps the renamed entry from reaching later tests in the same process.
  kiln::xam::XamSlotsResetForTest();
}

}  // namespace
}  // namespace vantor::host

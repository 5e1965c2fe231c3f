// The running title, headless on the null plug-in, with pads injected into
// the runtime's input system: a pad press reaches the first menu screen
// through the input pump, and a pad that goes missing opens the
// missing-controller page on the modal stack, which closes when the pad
// returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "frontend/screens/first_menu_screen.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "online/platform/platform_services.h"
#include "platform/system/user_slot.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/dialogs/missing_controller_page.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

// The platform's slots, with the front end's user bound (the binding that
// makes a missing pad matter comes with the start screen).
class BoundSlots : public UserSlotSource {
 public:
  void pad_poll_all() override { platform_user_slots().pad_poll_all(); }
  int32_t user_index_end() override { return platform_user_slots().user_index_end(); }
  const UserRecord* get_user_record(int32_t i) override { return platform_user_slots().get_user_record(i); }
  const PadSlot* get_user_slot_entry(int32_t i) override { return platform_user_slots().get_user_slot_entry(i); }
  float gamepad_control_value(const PadSlot& s, int c) override {
    return platform_user_slots().gamepad_control_value(s, c);
  }
  uint32_t platform_engagement_state() override { return 6; }
};

constexpr int kDownAt = 3, kGoneAt = 8, kBackAt = 16, kFrames = 24;

struct Seen {
  int32_t selected = -1;
  int32_t modal_count = 0;
  bool page_is_missing_pad = false;
  int32_t backdrop_layer = 0;
  bool page_has_focus = false;
  bool screen_has_focus = false;
};

FirstMenuScreen* g_screen = nullptr;
Seen g_seen[kFrames];

void pad(std::optional<uint16_t> buttons) {
  std::optional<ki::X_INPUT_GAMEPAD> state;
  if (buttons) {
    state.emplace();
    state->buttons = *buttons;
  }
  test::title_input_system()->InjectState(0, state);
}

TEST(TitleMenuInputTest, PadsReachTheMenuAndAMissingPadOpensAndClosesItsPage) {
  static BoundSlots slots;
  const char* const texts[3] = {"ONE", "TWO", "THREE"};
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrames;
  script.first_state = false;
  script.show = [&texts] {
    user_slot_source_set(&slots);
    user_records[0].slot = 0;  // the front end's user on controller 0
    g_screen = first_menu_screen_show(texts);
    pad(0);
  };
  script.before_frame = [](int frame) {
    if (frame == kDownAt) pad(ki::X_INPUT_GAMEPAD_DPAD_DOWN);
    if (frame == kDownAt + 1) pad(0);
    if (frame == kGoneAt) pad(std::nullopt);
    if (frame == kBackAt) pad(0);
  };
  script.capture = [](int frame) {
    Seen& s = g_seen[frame];
    s.selected = g_screen->list->selected;
    s.modal_count = ui_modal_count();
    UiElement* top = ui_modal_top();
    s.page_is_missing_pad = dynamic_cast<MissingControllerPage*>(top) != nullptr;
    if (top != nullptr && top->parent != nullptr) s.backdrop_layer = top->parent->layer;
    s.page_has_focus = top != nullptr && ui_focus_get() == top;
    s.screen_has_focus = ui_focus_get() == g_screen;
    return false;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  user_slot_source_set(&platform_user_slots());
  user_record_default_init(&user_records[0]);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(run.frames, kFrames);

  EXPECT_EQ(g_seen[kDownAt - 1].selected, 0);
  EXPECT_TRUE(g_seen[kDownAt - 1].screen_has_focus);
  EXPECT_EQ(g_seen[kDownAt].selected, 1) << "the press reached the menu in its own step";
  EXPECT_EQ(g_seen[kGoneAt - 1].modal_count, 0);
  // The page is up from the step that found the pad gone, on layer 9, and
  // has the focus from the pass after its push.
  const Seen& gone = g_seen[kGoneAt + 1];
  EXPECT_EQ(g_seen[kGoneAt].modal_count, 1);
  EXPECT_EQ(gone.modal_count, 1);
  EXPECT_TRUE(gone.page_is_missing_pad);
  EXPECT_EQ(gone.backdrop_layer, 9);
  EXPECT_TRUE(gone.page_has_focus);
  EXPECT_EQ(g_seen[kBackAt - 1].modal_count, 1) << "it stays while the pad is away";
  // Back: the page closes within the countdown of two steps, and the focus
  // returns to the screen.
  EXPECT_EQ(g_seen[kBackAt + 3].modal_count, 0);
  EXPECT_TRUE(g_seen[kBackAt + 4].screen_has_focus);
  EXPECT_EQ(g_seen[kFrames - 1].selected, 1);
}

}  // namespace
}  // namespace vantor::host

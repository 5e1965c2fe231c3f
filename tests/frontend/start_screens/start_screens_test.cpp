// The start-up's screens: the sign-in prompt's wording and visibility by
// the sign-in flow's status and the focus flag, its pulse, and its events
// going to the start-up; the record notice sending the start-up back to the
// sign-in; the front-entry image only while the load runs; the notice that
// puts its panel back.
#include <gtest/gtest.h>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "frontend/constants.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/profile_error_screen.h"
#include "frontend/start_screens/signin_prompt_screen.h"
#include "frontend/start_screens/start_screens.h"
#include "game/flow/front_focus_flag.h"
#include "online/platform/frontend_users.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/ui_test_support.h"

namespace vantor {
namespace {

// Runs the start-up's screens one at a time: a test sets the globals a screen reads, creates it,
// calls update or confirm by hand, and checks texts, visibility, colours or the start-up's step.
// The sign-in tests hold a FlowStatus, which copies the status and the focus flag when it is built
// and writes them back when it goes out of scope, even when an assertion ends the test early. The
// remaining tests undo their own changes as their last steps.
struct FlowStatus {
  int32_t saved_status = frontend_user_state;
  uint8_t saved_focus = front_focus_flag();
  ~FlowStatus() {
    frontend_user_state = saved_status;
    front_focus_flag_set(saved_focus);
  }
};

TEST(SigninPromptScreenTest, PromptFollowsTheFlowStatusAndTheFocusFlag) {
  FlowStatus keep;
  SigninPromptScreen* screen = signin_screen_create(frontend_constants::kSigninOwner);
  EXPECT_EQ(screen->panel_b, nullptr);
  EXPECT_EQ(screen->fixed_text, nullptr);
  // The prompt shows only for status 1 to 3 with the focus flag set. Status 1 without focus still
  // gets its text but stays hidden, so wording and visibility are decided separately.
  const struct {
    int32_t status;
    uint8_t focus;
    const char* text;  // null: left as it was
    uint8_t shown;
  } cases[] = {
      {1, 1, get_message_text(194), 1}, {2, 1, get_message_text(195), 1}, {3, 1, get_message_text(195), 1},
      {1, 0, get_message_text(194), 0}, {0, 1, nullptr, 0},               {4, 1, nullptr, 0},
      {8, 1, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Resetting the text each round keeps a string from the previous case from passing for a new
    // one.
    ui_text_set_string(screen->prompt_text, "before");
    frontend_user_state = c.status;
    front_focus_flag_set(c.focus);
    screen->update(0.1f);
    EXPECT_EQ(screen->prompt_text->text, c.text != nullptr ? c.text : "before") << c.status;
    EXPECT_EQ(ui_element_get_visible_flag(screen->prompt_text), c.shown) << c.status;
    EXPECT_EQ(ui_element_get_visible_flag(screen->panel_a), c.shown) << c.status;
  }
  screen->destroy(1);
}

TEST(SigninPromptScreenTest, PromptPulsesAndEventsGoToTheStartUp) {
  FlowStatus keep;
  frontend_user_state = 1;
  front_focus_flag_set(1);
  SigninPromptScreen* screen = signin_screen_create(frontend_constants::kSigninOwner);
  screen->update(0.0f);
  EXPECT_FLOAT_EQ(screen->prompt_text->colour.w, 0.0f) << "sin 0";
  screen->update(1.5707964f);
  EXPECT_FLOAT_EQ(screen->pulse_phase, 1.5707964f);
  // A zero step redraws at the phase already reached, 1.5707964, a quarter turn where the sine is
  // 1. The result is the same whether update adds the time before or after drawing.
  screen->update(0.0f);
  EXPECT_NEAR(screen->prompt_text->colour.w, 1.0f, 1e-6f);
  EXPECT_NEAR(screen->prompt_text->colour2.w, 1.0f, 1e-6f);
  const Mat44* m = ui_element_matrix_ptr(screen->prompt_text);
  EXPECT_NEAR(m->m[0][0], 1.0f, 1e-6f) << "full size at the peak";
  ASSERT_NE(ui_element_get_handler(screen), nullptr);
  EXPECT_EQ(ui_element_notify_handler(screen, 1, nullptr), 1);
  screen->destroy(1);
}

class ProfileNoticePageTest : public UiTest {};

TEST_F(ProfileNoticePageTest, ConfirmSendsTheStartUpBackToTheSignIn) {
  PlayerRecordSet records;
  record_set_construct(records);
  // The installed set is a local, so it is uninstalled at the end before being destroyed.
  player_record_set_install(&records);
  save_scheduler().reset_state();
  ui_modal_clear();
  {
    StartupState state;
    state.initialise();
    // Starting at 5 makes the move to 4 visible as the work of confirm.
    state.step = 5;
    ProfileNoticePage* page = profile_notice_page_show(&state);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui_modal_top(), page);
    ASSERT_NE(page->label, nullptr);
    EXPECT_EQ(page->label->text, get_message_text(458));
    EXPECT_EQ(page->confirm(), 1);
    EXPECT_EQ(state.step, 4);
    // Confirming also takes the page off the modal stack, so only the state and the count are read
    // from here on.
    EXPECT_EQ(ui_modal_count(), 0);
  }
  ui_modal_clear();
  player_record_set_install(nullptr);
  record_set_destroy(records);
  save_scheduler().reset_state();
}

TEST(FrontEntryScreenTest, TheStartUpImageOnlyWhileTheLoadRuns) {
  const uint8_t saved = startup_image_shown;
  // Covers both values of the flag: with 1 the screen builds its image as a child, with 0 the
  // pointer stays null.
  for (const uint8_t shown : {uint8_t(1), uint8_t(0)}) {
    startup_image_shown = shown;
    FrontEntryScreen* screen = front_entry_screen_create(nullptr);
    if (shown != 0) {
      ASSERT_NE(screen->image, nullptr);
      EXPECT_EQ(screen->image->parent, screen);
      EXPECT_EQ(screen->image->depth_offset, -6);
    } else {
      EXPECT_EQ(screen->image, nullptr);
    }
    screen->destroy(1);
  }
  startup_image_shown = saved;
}

TEST(NoticeScreenTest, TheFirstNoticePutsItsPanelBackEveryFrame) {
  NoticeScreen186* screen = notice186_screen_create(nullptr);
  ASSERT_NE(screen->panel, nullptr);
  Vec4 home;
  ui_element_get_position(&home, screen->panel);
  // Moves the panel 50 across and 20 up or down from its noted place; a single update must undo
  // both.
  ui_element_set_position(screen->panel, home.x + 50.0f, home.y - 20.0f, 0.0f);
  screen->update(0.016f);
  Vec4 now;
  ui_element_get_position(&now, screen->panel);
  EXPECT_FLOAT_EQ(now.x, home.x);
  EXPECT_FLOAT_EQ(now.y, home.y);
  screen->destroy(1);
  // The second notice is checked only for its heading, which comes from message 135.
  NoticeScreen197* titled = notice197_screen_create(nullptr);
  ASSERT_NE(titled->panel->heading, nullptr);
  EXPECT_EQ(titled->panel->heading->text, get_message_text(135));
  titled->destroy(1);
}

}  // namespace
}  // namespace vantor

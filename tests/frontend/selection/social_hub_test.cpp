// The social hub on the stand-in profile (two friends, two pending
// requests): the daily prompt's day rule over injected dates and the
// answer's stamp, the requests button's gating by sign-in level, the other
// two buttons, the allowance label, the mode that shows the buttons, and a
// hub without a controlling user.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/text/action_queue.h"
#include "data/records/player_record_wallet.h"
#include "data/requests/request_entries.h"
#include "frontend/model/front_end_actions.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "frontend/selection/selection_dialogs.h"
#include "frontend/selection/social_hub_screen.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "online/platform/platform_services.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

namespace xam = kiln::xam;

// Seconds of a local date and hour.
uint64_t local(int year, int month, int day, int hour) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  // A negative value leaves it to mktime to work out whether daylight saving applies on that date.
  t.tm_isdst = -1;
  // mktime reads the fields in the machine's own time zone, so the cases name local days wherever
  // the tests run.
  return uint64_t(std::mktime(&t));
}

// The sign-in levels that sign_in writes into the user's slot; 0 stands for signed out.
constexpr uint32_t kLocal = 1;
constexpr uint32_t kOnline = 2;

// Puts a profile with friends and requests behind the platform layer and points the front end's
// globals at objects the fixture owns.
class SocialHubTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    xam::UsersResetForTest(true);
    xam::StandInProfile profile;
    profile.name = "Vantor";
    profile.friends = {{0x101, "Aster", 0}, {0x103, "Cobalt", 0}};
    profile.requests = {{0, "gift", "Aster sent a gift", "request/gift"}, {1, "help", "Cobalt asks", "request/help"}};
    xam::ProfileSet(xam::kStandInXuid, profile);
    friends_list.entries.clear();
    // Marked incomplete, unlike in the selection list tests, so that the friends are fetched from
    // the profile and not taken from the emptied list.
    friends_list.enumeration_complete = 0;
    request_entries_reset();
    slot_ = signin_slot_get(user_records[0].slot);
    // The slot outlives the test, so its state is kept here and put back in TearDown.
    saved_state_ = slot_->state;
    menu_object = &grid_;
    grid_.mode = 3;
    scene_.mode = 3;
    menu_scene = &scene_;
    front_end_action_table_install();
    action_queue_clear(action_queue_get());
    services.now = local(2026, 6, 10, 12);
  }
  void TearDown() override {
    action_queue_clear(action_queue_get());
    action_table_install(nullptr, 0);
    // Both globals point at members of this fixture and must be cleared before it is destroyed.
    menu_object = nullptr;
    menu_scene = nullptr;
    slot_->state = saved_state_;
    request_entries_reset();
    friends_list.entries.clear();
    friends_list.enumeration_complete = 0;
    friends_max_release();
    xam::ProfilesResetForTest();
    EntryTest::TearDown();
  }
  // Sets the level directly, without running a sign-in. The tests call it before hub(), because
  // the prompt is decided while the hub is being opened.
  void sign_in(uint32_t state) { slot_->state = state; }
  // Opens a hub for user 0 and brings it to the point where a player could use it. The caller
  // releases it.
  SocialHubScreen* hub() {
    SocialHubScreen* h = social_hub_create(0);
    // The daily prompt is pushed once the hub stands on its stage.
    h->on_stage_enter_end(nullptr);
    // One update lets the hub apply the front end's mode to its buttons.
    h->update(0.0f);
    return h;
  }
  static void press(SocialHubScreen* h, UiElement* button) {
    social_hub_on_event(h, button, kUiPointerReleaseInside, nullptr);
  }

  ControllerMenuObject grid_;
  MenuSceneFull scene_;
  SigninSlot* slot_ = nullptr;
  uint32_t saved_state_ = 0;
};

// The year-end case has a new day whose number within the year is lower than the stamped one, so
// the rule cannot rest on that number growing. The last case differs from the second only in its
// sign-in level.
TEST_F(SocialHubTest, TheDailyPromptShowsOnANewDayForAPlayerSignedInOnline) {
  struct Case {
    const char* name;
    uint64_t stamp;
    uint64_t now;
    uint32_t signin;
    bool prompt;
  } cases[] = {
      {"same day", local(2026, 6, 10, 9), local(2026, 6, 10, 20), kOnline, false},
      {"next day", local(2026, 6, 10, 20), local(2026, 6, 11, 8), kOnline, true},
      {"first day of the next year", local(2026, 12, 31, 20), local(2027, 1, 1, 8), kOnline, true},
      {"next day, signed in locally", local(2026, 6, 10, 20), local(2026, 6, 11, 8), kLocal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sign_in(c.signin);
    // Stamp and clock are set before the hub exists, as opening it is what compares them.
    record().set_u64(rec::day_stamp, c.stamp);
    services.now = c.now;
    SocialHubScreen* h = hub();
    EXPECT_EQ(top<DailyPromptDialog>() != nullptr, c.prompt);
    // A case that shows the prompt leaves it open; it is cleared so the next case starts with an
    // empty modal stack.
    ui_modal_clear();
    ui_element_release(h);
  }
}

TEST_F(SocialHubTest, EitherAnswerStampsTheDaySoTheNextHubOfTheDayAsksNothing) {
  sign_in(kOnline);
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "first option" : "second option");
    // Put back to the day before on each pass, because the first answer has stamped today and the
    // second pass would get no prompt.
    record().set_u64(rec::day_stamp, local(2026, 6, 9, 12));
    services.now = local(2026, 6, 10, 12);
    SoundRecorder sounds;
    SocialHubScreen* h = hub();
    DailyPromptDialog* prompt = top<DailyPromptDialog>();
    ASSERT_NE(prompt, nullptr);
    // Drops the sounds made while the hub and the prompt opened, leaving only the answer's own: 27
    // for accept, 26 for cancel.
    SoundRecorder::clear();
    if (first)
      prompt->on_accept();
    else
      prompt->on_cancel();
    EXPECT_EQ(SoundRecorder::take(), std::vector<uint32_t>{first ? 27u : 26u});
    // The stamp is the full time of the answer, not the start of its day.
    EXPECT_EQ(record().u64(rec::day_stamp), services.now);
    EXPECT_EQ(ui_modal_count(), 0);
    ui_element_release(h);
    // A second hub at the same clock time finds today's stamp and opens without a prompt.
    h = hub();
    EXPECT_EQ(ui_modal_count(), 0);
    ui_element_release(h);
  }
}

TEST_F(SocialHubTest, TheRequestsButtonOpensTheListOnlineAndTheNoticeOtherwise) {
  // Stamped as today, so no daily prompt comes up to cover the dialog that the button opens.
  record().set_u64(rec::day_stamp, services.now);
  struct Case {
    const char* name;
    uint32_t signin;
    bool list;
  } cases[] = {{"signed in online", kOnline, true}, {"signed in locally", kLocal, false}, {"signed out", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sign_in(c.signin);
    SocialHubScreen* h = hub();
    press(h, h->requests_button);
    if (c.list) {
      auto* list = top<RequestSelectDialog>();
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->source->item_count(), 2);
      EXPECT_EQ(list->source->flag_count, 2u);
      // Tick the first entry and confirm: the request layer hands its link on.
      list->source->set_flag(0, 1);
      list->on_child_event(list->done_button, kUiPointerReleaseInside, nullptr);
      EXPECT_EQ(request_links_submitted(), std::vector<std::string>{"request/gift"});
    } else {
      EXPECT_NE(top<OnlineRequiredDialog>(), nullptr);
    }
    ui_modal_clear();
    // Forgets the entries and the submitted link, so a later case starts with neither.
    request_entries_reset();
    ui_element_release(h);
  }
}

TEST_F(SocialHubTest, TheAllowanceButtonListsTheFriendsAndTheThirdPostsItsEvent) {
  record().set_u64(rec::day_stamp, services.now);
  sign_in(kOnline);
  SocialHubScreen* h = hub();
  EXPECT_STREQ(ui_text_get_string(h->count_text), "2");
  press(h, h->allowance_button);
  auto* friends = top<FriendSelectDialog>();
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->source->item_count(), 2);
  // The friend dialog is closed first, so the third button is pressed on the bare hub.
  ui_modal_clear();
  press(h, h->third_button);
  EXPECT_EQ(action_queue_last_action(action_queue_get()), 62);
  ui_element_release(h);
}

// The refill time matters only when no plays are left. 125 seconds show as 2:05, two minutes and
// five seconds padded to two digits; a time already passed stops at 0:00; three plays show as 3
// although the refill is 500 seconds off.
TEST_F(SocialHubTest, TheAllowanceLabelShowsThePlaysLeftOrTheTimeToTheRefill) {
  struct Case {
    const char* name;
    int32_t plays;
    int64_t refill_from_now;
    const char* label;
  } cases[] = {
      {"refill 125 seconds away", 0, 125, "2:05"},
      {"refill passed", 0, -30, "0:00"},
      {"refill now", 0, 0, "0:00"},
      {"three plays", 3, 500, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record().set_u32(rec::charges, uint32_t(c.plays));
    // Added as signed numbers, since the offset may be negative: the passed case lies 30 seconds
    // before now.
    record().set_u64(rec::charge_refill_time, uint64_t(int64_t(services.now) + c.refill_from_now));
    char label[32];
    social_allowance_label(record(), label, sizeof label);
    EXPECT_STREQ(label, c.label);
  }
}

TEST_F(SocialHubTest, TheButtonsShowOnlyInTheDetailsModeAndWithoutAUserNothingIsShownOrWritten) {
  // An old stamp and an online sign-in would bring up the prompt for a controlling user, so its
  // absence below is down to the missing user.
  record().set_u64(rec::day_stamp, 0);
  record().set_u32(rec::charges, 4);
  sign_in(kOnline);
  play_phase_block().active_user_slot = -1;
  SocialHubScreen* h = hub();
  // No record to read: no prompt, an empty allowance label.
  EXPECT_EQ(ui_modal_count(), 0);
  EXPECT_STREQ(ui_text_get_string(h->allowance_text), "");
  EXPECT_EQ(record().u64(rec::day_stamp), 0u);
  // The same hub gets its user back here, and the updates below fill in its allowance label, which
  // reads 4 at the end.
  active_user_slot_set(0);
  // The front end's mode decides, not the grid's layout mode.
  struct Modes {
    uint32_t front;
    int32_t grid;
  };
  // The first two pairs swap 1 and 3 between the modes, so a hub that read the grid's mode would
  // fail both. Visibility also goes off, on, off and on again, which tests the change in both
  // directions.
  for (const Modes m : {Modes{1, 3}, Modes{3, 1}, Modes{2, 3}, Modes{3, 4}, Modes{3, 3}}) {
    SCOPED_TRACE(::testing::Message() << m.front << "/" << m.grid);
    scene_.mode = m.front;
    grid_.mode = m.grid;
    h->update(0.0f);
    const uint8_t on = m.front == 3 ? 1 : 0;
    for (UiElement* e : {static_cast<UiElement*>(h->allowance_button), static_cast<UiElement*>(h->requests_button),
                         static_cast<UiElement*>(h->third_button), static_cast<UiElement*>(h->count_text)}) {
      EXPECT_EQ(ui_element_get_visible_flag(e), on);
      EXPECT_EQ(ui_element_is_enabled(e), on);
    }
  }
  EXPECT_STREQ(ui_text_get_string(h->allowance_text), "4");
  ui_element_release(h);
}

}  // namespace
}  // namespace vantor::testing

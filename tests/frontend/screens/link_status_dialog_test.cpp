// The link-status dialog: a lost link during a running online game shows
// one dialog and pauses play; leaving asks for the first game state and
// keeps the link's status through the services' reset, carrying on clears
// the status; after either a new loss shows a new dialog.
#include <gtest/gtest.h>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/screens/link_status_dialog.h"
#include "online/platform/link_status_dialog.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/ui_test_support.h"
#include "support/neutral_online_services.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;

class LinkGame : public test::NeutralOnlineGameServices {
 public:
  uint8_t play_phase_is_running(uint8_t) override { return 1; }
  void play_phase_pause() override { ++pauses; }
  void state_request_first(int32_t argument) override { first_requests.push_back(argument); }
  bool link_dialog_open() override { return link_status_dialog_open(); }
  void link_dialog_close(uint32_t sound) override { link_status_dialog_close(sound); }
  uint32_t game_kind_word() override { return 2; }
  int32_t pauses = 0;
  std::vector<int32_t> first_requests;
};

class LinkStatusDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    online_game_services_set(&game);
    services = get_online_services();
  }
  void TearDown() override {
    ui_modal_clear();
    step();
    online_services_delete(services);
    online_game_services_set(nullptr);
    UiTest::TearDown();
  }
  LinkStatusDialog* shown() { return dynamic_cast<LinkStatusDialog*>(ui_modal_top()); }

  LinkGame game;
  OnlineServices* services = nullptr;
};

TEST_F(LinkStatusDialogTest, OneDialogShowsWithItsTextsAndPausesPlay) {
  online_services_set_link_status(services, 5);
  LinkStatusDialog* dialog = shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(link_status_dialog.dialog, dialog);
  EXPECT_EQ(link_status_dialog.state, fc::kLinkDialogShowingState);
  EXPECT_EQ(game.pauses, 1);
  EXPECT_STREQ(ui_text_get_string(dialog->text), get_message_text(fc::kLinkDialogHeadingMessage));
  ASSERT_NE(dialog->label, nullptr);
  EXPECT_STREQ(ui_text_get_string(dialog->label), get_message_text(fc::kLinkDialogLabelMessage));
  EXPECT_EQ(dialog->first_button_text, fc::kLinkDialogLeaveMessage);
  EXPECT_EQ(dialog->second_button_text, fc::kLinkDialogStayMessage);

  // A further change while it shows makes no second dialog.
  online_services_set_link_status(services, 6);
  EXPECT_EQ(ui_modal_count(), 1);
  EXPECT_EQ(services->link_status, 6u);
}

TEST_F(LinkStatusDialogTest, LeavingKeepsTheStatusAndCarryingOnClearsIt) {
  struct Case {
    const char* name;
    bool leave;
    uint64_t status_after;
    std::vector<int32_t> first_requests;
  };
  const Case cases[] = {
      {"leave", true, 5, {0}},
      {"carry on", false, 0, {}},
  };
  for (const Case& c : cases) {
    game.first_requests.clear();
    online_services_set_link_status(services, 5);
    LinkStatusDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(c.leave ? dialog->confirm() : dialog->cancel(), 1) << c.name;
    EXPECT_EQ(services->link_status, c.status_after) << c.name;
    EXPECT_EQ(game.first_requests, c.first_requests) << c.name;
    EXPECT_EQ(link_status_dialog.dialog, nullptr) << c.name;
    EXPECT_EQ(link_status_dialog.state, 0) << c.name;
    EXPECT_EQ(ui_modal_count(), 0) << c.name;
    step();  // the popped dialog goes

    // The next loss shows a new dialog.
    online_services_set_link_status(services, 7);
    ASSERT_NE(shown(), nullptr) << c.name;
    EXPECT_EQ(link_status_dialog.dialog, shown()) << c.name;
    EXPECT_EQ(shown()->cancel(), 1) << c.name;
    step();
  }
}

}  // namespace
}  // namespace vantor::testing

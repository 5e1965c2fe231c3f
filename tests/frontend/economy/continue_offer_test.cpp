// The continue offer over a held play: paying in rush at, below and above
// the price, the countdown that stands still under a modal page and
// declines by itself, and the texts the rule mode leaves out.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "frontend/economy/continue_offer_screen.h"
#include "game/play/play_continue.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "ui/text/ui_text.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "../economy_fixture.h"
#include "../screen_band.h"

namespace vantor::testing {
namespace {

class ContinueOfferTest : public HeldPlayTest {
 protected:
  void SetUp() override {
    HeldPlayTest::SetUp();
    session->continue_price = 4;
  }
  void TearDown() override {
    delete screen;
    HeldPlayTest::TearDown();
  }
  ContinueOfferScreen* open() {
    delete screen;
    screen = continue_screen_create(0);
    return screen;
  }

  ContinueOfferScreen* screen = nullptr;
};

TEST_F(ContinueOfferTest, ContinuingPaysRushOrOpensTheShortfallAndKeepsTheOffer) {
  struct Case {
    uint32_t rush;
    bool paid;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{5, true}, Case{0, false}}) {
    SCOPED_TRACE(c.rush);
    ui_modal_clear();
    step();
    hold();
    play_state().play_continue_refused = 0;
    session->continue_price = 4;
    script_game_vars.game_mode = 0;
    play_state().records[0].lives() = 0;
    record().set_u32(rec::tokens, c.rush);
    record().set_i32(rec::credits, 100);
    open();
    EXPECT_EQ(continue_offer_accept(screen), c.paid);
    EXPECT_EQ(record().u32(rec::tokens), c.paid ? c.rush - 4 : c.rush);
    EXPECT_EQ(record().i32(rec::credits), 100);
    EXPECT_EQ(phase(), c.paid ? kPhaseRunning : kPhaseHeld);
    EXPECT_EQ(continue_offer_price(session), c.paid ? 8 : 4);
    EXPECT_EQ(play_state().records[0].lives() > 0, c.paid);
    EXPECT_EQ(play_state().play_continue_refused, 0);
    ShortfallDialog* notice = top<ShortfallDialog>();
    EXPECT_EQ(notice != nullptr, !c.paid);
    if (notice != nullptr) {
      EXPECT_EQ(notice->kind, 1);
    }
  }
}

TEST_F(ContinueOfferTest, TheCountdownStopsUnderAModalPageAndDeclinesAtItsEnd) {
  open();
  EXPECT_FLOAT_EQ(screen->offer_time, 10.0f);  // the shared block's offer seconds
  screen->offer_time = 5.0f;
  screen->update(0.1f);
  EXPECT_EQ(continue_offer_seconds(screen->offer_time), 4);  // 4.9 s shows 4
  shortfall_dialog_open(1, nullptr, -1);
  screen->update(3.0f);
  EXPECT_FLOAT_EQ(screen->offer_time, 4.9f);
  EXPECT_EQ(phase(), kPhaseHeld);
  ui_modal_clear();
  step();
  screen->update(4.0f);
  EXPECT_EQ(phase(), kPhaseHeld);
  EXPECT_EQ(play_state().play_continue_refused, 0);
  screen->update(1.0f);  // past the threshold
  EXPECT_EQ(phase(), kPhaseRunning);
  EXPECT_EQ(play_state().play_continue_refused, 1);
  EXPECT_FALSE(continue_offer_available(session));
  // Declined, the buttons and the countdown do nothing more.
  hold();
  screen->update(1.0f);
  continue_offer_on_event(screen, screen->continue_button, kUiPointerReleaseInside, nullptr);
  EXPECT_EQ(phase(), kPhaseHeld);

  // An offer that starts at the threshold declines at its first free update.
  play_state().play_continue_refused = 0;
  open();
  screen->offer_time = 0.0f;
  shortfall_dialog_open(1, nullptr, -1);
  screen->update(0.0f);
  EXPECT_EQ(phase(), kPhaseHeld);
  ui_modal_clear();
  step();
  screen->update(0.0f);
  EXPECT_EQ(phase(), kPhaseRunning);
}

TEST_F(ContinueOfferTest, TheScoreAndGoalShowOutsideRuleModeFour) {
  session->threshold_low = 100;
  session->threshold_middle = 200;
  session->threshold_top = 300;
  play_state().records[0].score = 100;
  script_game_vars.game_mode = 0;
  open();
  ASSERT_NE(screen->goal_text, nullptr);
  EXPECT_STREQ(ui_text_get_string(screen->score_text), "100");
  EXPECT_STREQ(ui_text_get_string(screen->goal_text), "200");
  script_game_vars.game_mode = 4;
  open();
  EXPECT_EQ(screen->score_caption_text, nullptr);
  EXPECT_EQ(screen->goal_text, nullptr);
  EXPECT_NE(screen->continue_button, nullptr);
  EXPECT_NE(screen->decline_button, nullptr);
}

// The play goes on under the offer and its field can be as bright as the
// texts: the framed panel, the page's content on the content point, stands
// behind the four texts and the buttons, its caption above the texts.
TEST_F(ContinueOfferTest, APanelStandsBehindTheTextsAndTheButtons) {
  script_game_vars.game_mode = 0;
  open();
  step();
  ASSERT_NE(screen->panel, nullptr);
  EXPECT_EQ(screen->content, static_cast<UiElement*>(screen->panel));
  const ScreenRect panel = screen_rect_of(screen->panel);
  EXPECT_FLOAT_EQ((panel.left + panel.right) / 2, ui_constants::kScreenCentreX);
  EXPECT_FLOAT_EQ((panel.top + panel.bottom) / 2, ui_constants::kContentCentreY);
  expect_inside_panel_over_it(screen, screen->panel,
                              {screen->caption, screen->score_caption_text, screen->score_text, screen->goal_caption_text,
                               screen->goal_text, screen->continue_button, screen->decline_button});
  EXPECT_LE(screen_rect_of(screen->caption).bottom, screen_rect_of(screen->score_caption_text).top);
  // Side by side, apart, on one line.
  const ScreenRect accept = screen_rect_of(screen->continue_button), decline = screen_rect_of(screen->decline_button);
  EXPECT_LT(accept.right, decline.left);
  EXPECT_FLOAT_EQ(accept.top, decline.top);
}

// The pad's focus starts on the continue button and shows on one button at
// a time; any direction moves it to the other, A presses the focused one
// (the pointer's press on it does the same) and B declines.
TEST_F(ContinueOfferTest, ThePadPressesTheFocusedButtonAndBDeclines) {
  struct Case {
    std::vector<uint32_t> keys;
    uint32_t rush;
    int32_t phase;
    uint8_t refused;
    uint32_t rush_after;
  };
  const Case cases[] = {
      {{kUiKeyConfirm}, 10, kPhaseRunning, 0, 6},
      {{kUiKeyRight, kUiKeyConfirm}, 10, kPhaseRunning, 1, 10},
      {{kUiKeyLeft, kUiKeyRight, kUiKeyConfirm}, 10, kPhaseRunning, 0, 6},
      {{kUiKeyDown, kUiKeyUp, kUiKeyDown, kUiKeyConfirm}, 10, kPhaseRunning, 1, 10},
      {{kUiKeyConfirm}, 3, kPhaseHeld, 0, 3},  // short: the notice, the offer stays
      {{kUiKeyBack}, 10, kPhaseRunning, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "keys " << c.keys.size() << " rush " << c.rush);
    ui_modal_clear();
    step();
    hold();
    play_state().play_continue_refused = 0;
    session->continue_price = 4;
    record().set_u32(rec::tokens, c.rush);
    open();
    EXPECT_NE(ui_element_is_pointer_inside(screen->continue_button), 0);
    EXPECT_EQ(ui_element_is_pointer_inside(screen->decline_button), 0);
    for (uint32_t key : c.keys) {
      UiInputEvent e{};
      e.reserved_word = key;
      EXPECT_TRUE(screen->handle_input(kUiInputList, &e));
      if (key == kUiKeyConfirm || key == kUiKeyBack) continue;
      EXPECT_NE(ui_element_is_pointer_inside(screen->focus), 0);
      EXPECT_EQ(ui_element_is_pointer_inside(screen->focus == screen->continue_button ? screen->decline_button
                                                                                       : screen->continue_button),
                0);
    }
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(play_state().play_continue_refused, c.refused);
    EXPECT_EQ(record().u32(rec::tokens), c.rush_after);
  }
  // The pointer's release on a button reaches the same routine.
  ui_modal_clear();
  step();
  hold();
  play_state().play_continue_refused = 0;
  open();
  EXPECT_TRUE(screen->decline_button->handle_input(kUiPointerReleaseInside, nullptr));
  EXPECT_EQ(phase(), kPhaseRunning);
  EXPECT_EQ(play_state().play_continue_refused, 1);
}

}  // namespace
}  // namespace vantor::testing

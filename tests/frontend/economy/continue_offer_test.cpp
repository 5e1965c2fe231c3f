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
    record().set_u32(rec::rush_balance, c.rush);
    record().set_i32(rec::coin_balance, 100);
    open();
    EXPECT_EQ(continue_offer_accept(screen), c.paid);
    EXPECT_EQ(record().u32(rec::rush_balance), c.paid ? c.rush - 4 : c.rush);
    EXPECT_EQ(record().i32(rec::coin_balance), 100);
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
  const auto rect = [](UiElement* e) {
    float b[4];
    ui_element_get_bounds(b, e);
    const Mat44* m = ui_element_world_matrix(e);
    return std::array<float, 4>{m->m[3][0] + b[0], m->m[3][1] + b[1], m->m[3][0] + b[2], m->m[3][1] + b[3]};
  };
  const auto index_of = [this](UiElement* e) {
    for (int32_t i = 0; i < ui_element_child_count(screen); ++i)
      if (ui_element_get_child(screen, i) == e) return i;
    return -1;
  };
  const auto panel = rect(screen->panel);
  EXPECT_FLOAT_EQ((panel[0] + panel[2]) / 2, ui_constants::kScreenCentreX);
  EXPECT_FLOAT_EQ((panel[1] + panel[3]) / 2, ui_constants::kContentCentreY);
  for (UiElement* e : {static_cast<UiElement*>(screen->caption), static_cast<UiElement*>(screen->score_caption_text),
                       static_cast<UiElement*>(screen->score_text), static_cast<UiElement*>(screen->goal_caption_text),
                       static_cast<UiElement*>(screen->goal_text), static_cast<UiElement*>(screen->continue_button),
                       static_cast<UiElement*>(screen->decline_button)}) {
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(::testing::Message() << "child " << index_of(e));
    EXPECT_LT(index_of(screen->panel), index_of(e)) << "drawn under it";
    const auto r = rect(e);
    EXPECT_GE(r[0], panel[0]);
    EXPECT_GE(r[1], panel[1]);
    EXPECT_LE(r[2], panel[2]);
    EXPECT_LE(r[3], panel[3]);
  }
  EXPECT_LE(rect(screen->caption)[3], rect(screen->score_caption_text)[1]);
  // Side by side, apart, on one line.
  const auto accept = rect(screen->continue_button), decline = rect(screen->decline_button);
  EXPECT_LT(accept[2], decline[0]);
  EXPECT_FLOAT_EQ(accept[1], decline[1]);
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
    record().set_u32(rec::rush_balance, c.rush);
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
    EXPECT_EQ(record().u32(rec::rush_balance), c.rush_after);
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

// The continue offer over a held play: paying in rush at, below and above
// the price, the countdown that stands still under a modal page and
// declines by itself, and the texts the rule mode leaves out.
#include <gtest/gtest.h>

#include "frontend/economy/continue_offer_screen.h"
#include "game/play/play_continue.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "platform/system/service_registry.h"
#include "script/script_game_vars.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_titled_panel.h"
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
  // Declined, the rows and the countdown do nothing more.
  hold();
  screen->update(1.0f);
  EXPECT_FALSE(screen->on_item_event(screen->continue_button, 1, nullptr));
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
// texts: a captioned panel stands behind the four texts and the rows, under
// its caption band.
TEST_F(ContinueOfferTest, APanelStandsBehindTheTextsAndTheRows) {
  script_game_vars.game_mode = 0;
  open();
  ASSERT_NE(screen->panel, nullptr);
  ASSERT_EQ(ui_element_get_parent(screen->panel), screen);
  float b[4];
  ui_element_get_bounds(b, screen->panel);
  const Mat44* at = ui_element_world_matrix(screen->panel);
  const float left = at->m[3][0] + b[0], top = at->m[3][1] + b[1] + screen->panel->frame->top_offset();
  const float right = at->m[3][0] + b[2], bottom = at->m[3][1] + b[3];
  const auto index_of = [this](UiElement* e) {
    for (int32_t i = 0; i < ui_element_child_count(screen); ++i)
      if (ui_element_get_child(screen, i) == e) return i;
    return -1;
  };
  for (UiElement* e : {static_cast<UiElement*>(screen->score_caption_text), static_cast<UiElement*>(screen->score_text),
                       static_cast<UiElement*>(screen->goal_caption_text), static_cast<UiElement*>(screen->goal_text),
                       static_cast<UiElement*>(screen->list)}) {
    ASSERT_NE(e, nullptr);
    EXPECT_LT(index_of(screen->panel), index_of(e)) << "drawn under it";
    const Mat44* m = ui_element_world_matrix(e);
    EXPECT_GT(m->m[3][0], left);
    EXPECT_LT(m->m[3][0], right);
    EXPECT_GT(m->m[3][1], top);
    EXPECT_LT(m->m[3][1], bottom);
  }
}

}  // namespace
}  // namespace vantor::testing

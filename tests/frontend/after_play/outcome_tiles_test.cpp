// The outcome tiles: the highlighted tile and the message by the result
// mode and the local team, the held session started at the build, and the
// one move on after the display time.
#include <gtest/gtest.h>

#include <vector>

#include "../economy_fixture.h"
#include "core/session/game_session.h"
#include "frontend/after_play/outcome_tiles_screen.h"
#include "online/services/online_services.h"
#include "pushed_actions.h"
#include "ui/text/ui_text.h"

namespace vantor::testing {
namespace {

TEST(OutcomeTilesPickTest, TheResultModeAndTheTeamPickTheTileAndTheMessage) {
  const struct {
    int32_t mode, team;
    int32_t highlighted, message;
  } cases[] = {{1, 0, -1, 454}, {1, 1, -1, 454}, {2, 0, 0, 452}, {2, 1, 1, 453}, {2, -1, 1, 453},
               {3, 0, 1, 453},  {3, 1, 0, 452},  {0, -1, 0, 452}};
  for (const auto& c : cases) {
    const TileOutcome o = outcome_tiles_pick(c.mode, c.team);
    EXPECT_EQ(o.highlighted, c.highlighted) << c.mode << "/" << c.team;
    EXPECT_EQ(o.message, c.message) << c.mode << "/" << c.team;
  }
  const OutcomeTile lit(1.2f, 1), plain(0.8f, 0);
  EXPECT_FALSE(lit.is_plain());
  EXPECT_TRUE(plain.is_plain());
}

class OutcomeTilesTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    pushed_actions_install();
  }
  void TearDown() override {
    pushed_actions_remove();
    EntryTest::TearDown();
  }
};

TEST_F(OutcomeTilesTest, WithoutASessionNoTilesShowAndTheScreenMovesOnOnce) {
  OutcomeTilesScreen* screen = outcome_tiles_screen_create(5);
  screen->show();
  EXPECT_EQ(screen->first_tile, nullptr);
  EXPECT_STREQ(ui_text_get_string(screen->message_label), "");
  // The hidden list collects no input but is not disabled.
  ASSERT_NE(screen->root, nullptr);
  EXPECT_EQ(ui_element_is_pointer_target(screen->root), 0);
  EXPECT_EQ(ui_element_is_enabled(screen->root), 1);
  for (int i = 0; i < 10; ++i) screen->step(1.0f);
  EXPECT_EQ(screen->continued, 1);
  EXPECT_EQ(pushed(), std::vector<int32_t>{36});
  screen->destroy(1);
}

TEST_F(OutcomeTilesTest, TheBuildStartsTheHeldSessionOnce) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  GameSession* session = game_session_create(nullptr, 1);
  services->record.game_session = session;
  session->deadline = 12.0f;
  OutcomeTilesScreen* screen = outcome_tiles_screen_create(5);
  EXPECT_EQ(session->started, 1);
  EXPECT_EQ(session->deadline, 0.0f);
  screen->destroy(1);
  services->record.game_session = nullptr;
  game_session_delete(session, 1);
}

}  // namespace
}  // namespace vantor::testing

// The play reports: a title left running plays and opens its menu over and
// over, and only the last calls are kept; the session end also ends the
// session the services hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session/game_session.h"
#include "online/services/online_services.h"
#include "online/services/play_reports.h"

namespace vantor {
namespace {

TEST(PlayReports, ManyPlaysKeepOnlyTheLastCallsInOrder) {
  play_reports_log_clear();
  platform_play_presence(1);
  platform_request_after_play(1);
  EXPECT_EQ(play_reports_log(), (std::vector<std::string>{"presence 1", "after_play 1"}));

  for (int play = 0; play < 1000; ++play) {
    platform_play_presence(play % 3);
    platform_request_after_play(play % 3);
  }
  ASSERT_EQ(play_reports_log().size(), kPlayReportsKept);
  const std::vector<std::string> last(play_reports_log().end() - 2, play_reports_log().end());
  EXPECT_EQ(last, (std::vector<std::string>{"presence " + std::to_string(999 % 3), "after_play " + std::to_string(999 % 3)}));
  play_reports_log_clear();
}

TEST(PlayReports, TheSessionEndLeavesTheHeldSession) {
  OnlineServices* services = get_online_services();
  ASSERT_NE(services, nullptr);
  play_reports_log_clear();
  // Without a session there is nothing to end.
  online_session_end(services);
  EXPECT_TRUE(play_reports_log().empty());

  GameSession* session = game_session_create(nullptr, 1);
  services->record.game_session = session;
  ASSERT_FALSE(game_session_closing(session));
  online_session_end(services);
  EXPECT_EQ(play_reports_log(), (std::vector<std::string>{"session_end"}));
  EXPECT_TRUE(game_session_closing(session));
  services->record.game_session = nullptr;
  game_session_delete(session, 1);
  play_reports_log_clear();
  // The leave watch it queued goes with the services, not into the next test.
  online_services_delete(services);
}

}  // namespace
}  // namespace vantor

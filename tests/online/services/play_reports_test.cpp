// The play reports the stand-in records: a title left running plays and
// opens its menu over and over, and only the last calls are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/services/play_reports.h"

namespace vantor {
namespace {

TEST(PlayReports, ManyPlaysKeepOnlyTheLastCallsInOrder) {
  play_reports_log_clear();
  platform_play_presence(1);
  user_slots_send_mode(5);
  EXPECT_EQ(play_reports_log(), (std::vector<std::string>{"presence 1", "mode 5"}));

  for (int play = 0; play < 1000; ++play) {
    user_slots_send_mode(0);  // the main menu
    platform_play_presence(0);
    user_slots_send_mode(play % 7);
    platform_request_after_play(0);
  }
  ASSERT_EQ(play_reports_log().size(), kPlayReportsKept);
  const std::vector<std::string> last(play_reports_log().end() - 4, play_reports_log().end());
  EXPECT_EQ(last, (std::vector<std::string>{"mode 0", "presence 0", "mode " + std::to_string(999 % 7), "after_play 0"}));
  EXPECT_EQ(user_slots_mode_get(), 999 % 7);
  play_reports_log_clear();
  user_slots_send_mode(0);
}

}  // namespace
}  // namespace vantor

/*
 * Polls a hand-scripted server-time query until its status becomes 3, then checks that a
 * successful answer shifts later readings of the local clock while a failed or absent query leaves
 * them alone.
 */
#include "core/session/online_time.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

class ScriptedQuery : public ServerTimeQuery {
 public:
  int32_t state = 0;
  uint32_t seconds = 0;
  int32_t query_state() override { return state; }
  uint32_t server_seconds() override { return seconds; }
};

TEST(OnlineTime, FollowsTheServerOnceItsTimeArrived) {
  OnlineTime t;
  auto q = std::make_shared<ScriptedQuery>();
  EXPECT_EQ(online_time_now(t, 1000), 1000u);
  online_time_query_start(t, q);
  int32_t status = 0;
  online_time_query_poll(t, status, 1000);
  EXPECT_EQ(status, 0);  // still running
  q->state = 2;
  q->seconds = 1100;
  online_time_query_poll(t, status, 1000);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(online_time_now(t, 1000), 1100u);
  // The offset fixed at the poll is 1100 - 1000 = 100, so a local time of 5000 reads as 5100.
  EXPECT_EQ(online_time_now(t, 5000), 5100u);
}

TEST(OnlineTime, FailedOrMissingQueryCompletesUncorrected) {
  for (int32_t state : {3, 4, 5}) {
    OnlineTime t;
    auto q = std::make_shared<ScriptedQuery>();
    q->state = state;
    online_time_query_start(t, q);
    int32_t status = 0;
    online_time_query_poll(t, status, 10);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(online_time_now(t, 10), 10u);
  }
  // With no query started, the first poll completes at once instead of leaving the status at 0.
  OnlineTime none;
  int32_t status = 0;
  online_time_query_poll(none, status, 10);
  EXPECT_EQ(status, 3);
}

}  // namespace
}  // namespace vantor

// The play notice's dismissal leaves the running play as it is: no request
// of any flow is issued again.
#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/flow/front_actions.h"
#include "game/flow/state_requests.h"

namespace vantor {
namespace {

TEST(FrontNoticeDismissedTest, LeavesThePlayRequestOfEveryFlow) {
  for (uint32_t flow : {1u, 2u, 3u, 5u, 6u}) {
    flow_globals_reset();
    flow_id = flow;
    selected_item = 3;
    selected_table = -9;
    frontend_notice_dismissed();
    EXPECT_EQ(flow_id, flow);
    EXPECT_EQ(selected_table, -9) << "flow " << flow;
    EXPECT_EQ(selected_item, 3) << "flow " << flow;
  }
  flow_globals_reset();
}

}  // namespace
}  // namespace vantor

// The pause menu's restart re-issues the running play's request by flow id,
// and play may start only while the allowance is above 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "frontend/screens/front_screens.h"
#include "game/flow/state_requests.h"

namespace vantor {
namespace {

TEST(PlayFlowRestartTest, ReissuesTheRequestOfTheRunningFlow) {
  struct Case {
    uint32_t flow;
    uint32_t flow_after;
    int32_t table_after;
    int32_t item_after;
  };
  // The item is 3, the table -9 before: a flow without a request keeps both.
  const Case cases[] = {
      {1, 1, 0, 3}, {2, 2, 2, 3}, {3, 3, 3, 3}, {5, 5, -1, -1}, {6, 6, 1, 3},
      {0, 0, -9, 3}, {4, 4, -9, 3}, {7, 7, -9, 3},
  };
  for (const Case& c : cases) {
    flow_globals_reset();
    flow_id = c.flow;
    selected_item = 3;
    selected_table = -9;
    play_flow_restart();
    EXPECT_EQ(flow_id, c.flow_after) << "flow " << c.flow;
    EXPECT_EQ(selected_table, c.table_after) << "flow " << c.flow;
    EXPECT_EQ(selected_item, c.item_after) << "flow " << c.flow;
  }
  flow_globals_reset();
}

TEST(PlayAllowanceTest, PlayStartsOnlyAboveZero) {
  const struct {
    int32_t allowance;
    bool permits;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {5, true}, {INT32_MIN, false}};
  for (const auto& c : cases) EXPECT_EQ(play_allowance_permits(c.allowance), c.permits) << c.allowance;
}

}  // namespace
}  // namespace vantor

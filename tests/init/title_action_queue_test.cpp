// The running title's action queue: its start-up installs the front end's
// action table and the navigation report, and puts the queue on the
// listener list.
#include <gtest/gtest.h>

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/model/front_end_actions.h"
#include "init/title_start.h"
#include "support/request_doubles.h"

namespace vantor {
namespace {

TEST(TitleActionQueue, APushNavigatesRecordsAndReportsTheActionsName) {
  title_services_install();
  test::TestRequestServices requests;
  test::clear_main_jobs();
  ActionQueue* queue = action_queue_get();
  EXPECT_EQ(queue->registered, 1);
  action_queue_clear(queue);
  ASSERT_TRUE(action_queue_push(queue, 39));
  EXPECT_EQ(front_navigation_last().action, 39);
  EXPECT_EQ(front_navigation_last().flag, 1);
  const std::vector<std::string> bodies = test::queued_bodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(test::builder_of(bodies[0]), 6);
  EXPECT_NE(bodies[0].find("\"action\":\"ACTION_39\""), std::string::npos) << bodies[0];
  // Codes past the title's table are refused unreported.
  test::clear_main_jobs();
  EXPECT_FALSE(action_queue_push(queue, frontend_constants::kActionCount));
  EXPECT_TRUE(test::queued_bodies().empty());
  action_queue_clear(queue);
  action_queue_services_set(nullptr);
  action_table_install(nullptr, 0);
}

}  // namespace
}  // namespace vantor

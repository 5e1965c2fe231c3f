// The tracked point table: first reports, moves and the largest distance,
// the final kind, a full table, the clear, and id 0 refused everywhere.
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/game_object.h"
#include "game/world/tracked_points.h"

namespace vantor {
namespace {

// Gives each test an empty table and a known view rectangle, then restores the three edges it
// changed, since both the table and the game object are shared.
class TrackedPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tracked_points().fill(TrackedPoint{});
    GameObject* g = game_object_get();
    saved_[0] = g->view_rect[0];
    saved_[1] = g->view_rect[2];
    saved_[2] = g->view_rect[3];
    // Reports carry fractions of the view. Across, 0 maps to -100, 1 to 300 and 0.5 to -100 + 0.5
    // * 400 = 100; down, 0.5 of 720 is 360.
    g->view_rect[0] = -100.0f;
    g->view_rect[2] = 300.0f;
    g->view_rect[3] = 720.0f;
  }
  void TearDown() override {
    tracked_points().fill(TrackedPoint{});
    GameObject* g = game_object_get();
    g->view_rect[0] = saved_[0];
    g->view_rect[2] = saved_[1];
    g->view_rect[3] = saved_[2];
  }
  float saved_[3] = {};
};

TEST_F(TrackedPointsTest, ReportsMoveThePointAndItsLargestDistanceOnlyGrows) {
  tracked_point_report(7, 1, 0.0f, 0.0f);
  TrackedPoint* p = tracked_point_find(7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->start[0], -100.0f);
  EXPECT_EQ(p->previous[0], -100.0f);
  EXPECT_EQ(p->distance, 0.0f);
  tracked_point_report(7, 1, 1.0f, 0.0f);
  tracked_point_report(7, 2, 0.5f, 0.5f);
  // The previous position is that of the report just before, at x = 1, not the start.
  EXPECT_EQ(p->previous[0], 300.0f);
  EXPECT_EQ(p->current[1], 360.0f);
  // Distance is measured straight from the start, not summed along the path: from (-100, 0) to
  // (100, 360) is about 411.8, more than the 400 reached one report earlier.
  EXPECT_FLOAT_EQ(p->distance, std::sqrt(200.0f * 200.0f + 360.0f * 360.0f));
  EXPECT_FLOAT_EQ(p->largest_distance, std::sqrt(200.0f * 200.0f + 360.0f * 360.0f));
  // Back at the start the distance falls to zero, while the largest keeps its 411.8.
  tracked_point_report(7, 2, 0.0f, 0.0f);
  EXPECT_EQ(p->distance, 0.0f);
  EXPECT_GT(p->largest_distance, 400.0f);
  EXPECT_EQ(p->kind, 2);
}

TEST_F(TrackedPointsTest, AFullTableDropsANewIdUntilAPointEndsWithKindFour) {
  // Sixteen ids use up every record, so id 17 is dropped without displacing a tracked point.
  for (uint32_t id = 1; id <= 16; ++id) tracked_point_report(id, 1, 0.5f, 0.5f);
  tracked_point_report(17, 1, 0.5f, 0.5f);
  EXPECT_EQ(tracked_point_find(17), nullptr);
  // The final kind frees the record at once, which makes room for 17 on its next report.
  tracked_point_report(5, kFinalPointKind, 0.0f, 0.0f);
  EXPECT_EQ(tracked_point_find(5), nullptr);
  tracked_point_report(17, 1, 0.5f, 0.5f);
  EXPECT_NE(tracked_point_find(17), nullptr);
  // A final report of an untracked id leaves the table as it was.
  tracked_point_report(99, kFinalPointKind, 0.5f, 0.5f);
  EXPECT_EQ(tracked_point_find(99), nullptr);
}

TEST_F(TrackedPointsTest, TheClearForgetsKindsThreeAndFourAndIdZeroIsNoPoint) {
  tracked_point_report(1, 1, 0.1f, 0.1f);
  tracked_point_report(2, 3, 0.1f, 0.1f);
  tracked_points_clear();
  EXPECT_NE(tracked_point_find(1), nullptr);
  EXPECT_EQ(tracked_point_find(2), nullptr);
  const float at[3] = {1, 2, 3};
  EXPECT_EQ(tracked_point_create(0, at), nullptr);
  EXPECT_EQ(tracked_point_move(0, at), nullptr);
  tracked_point_report(0, 1, 0.5f, 0.5f);
  int used = 0;
  for (const TrackedPoint& p : tracked_points()) used += p.id != 0;
  EXPECT_EQ(used, 1);
  // Id 0 marks a free record, so a search for it returns a free one instead of null. Kind -1 shows
  // that the refused calls wrote nothing there.
  EXPECT_EQ(tracked_point_find(0)->kind, -1);  // the first free record stays free
}

}  // namespace
}  // namespace vantor

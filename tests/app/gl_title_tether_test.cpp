// The tether of a kind-16 pair in the running title on the gl plug-in under
// a real X server (Xvfb): in the title's play scene (the flat default field,
// the play phase running, the scene's set-up), a linked pair stands still
// outside the scene's sphere with its spawning over; the presented frame shows the tether's colour along the middle of
// the line between the members, and not along a line beside it. Skipped
// where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "entities/kinds/linked/tethered_pair.h"
#include "gl_title_capture.h"
#include "play_scene.h"
#include "render/camera/projection.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kReach = 3;     // pixels on either side of the line searched
constexpr int kSamples = 24;  // points along the middle half of the line
// The members, on the field beyond the scene's sphere (radius 60).
constexpr float kMemberX = 50.0f, kMemberY = 95.0f;

struct Seen {
  bool made = false;
  Mat44 view_projection;
} g_seen;

void stand(EntityKind16* e, float x) {
  e->position = e->previous_position = Vec4{x, kMemberY, 0.0f, 0.0f};
  e->velocity = Vec4{};
  e->flags &= ~kSpawning;
  e->spawn_fraction = 1.0f;
}

// A linked pair as the factory's pair rule makes it (the factory itself
// refuses while an earlier run's round is over).
void start() {
  test::play_scene_start();
  const Vec4 a{-kMemberX, kMemberY, 0.0f, 0.0f}, b{kMemberX, kMemberY, 0.0f, 0.0f};
  auto* leader = new EntityKind16(&a);
  auto* follower = new EntityKind16(&b);
  kind16_link_pair(leader, follower);
  stand(leader, -kMemberX);
  stand(follower, kMemberX);
  g_seen.made = leader->leader && leader->partner == follower;
}

void finish() {
  g_seen.view_projection = game_camera_view_projection;
  kind16_list_clear();
  test::play_scene_stop();
}

TEST(GlTitleTetherTest, APlayFrameShowsTheTetherBetweenAPairsMembers) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleCapture c =
      test::run_title_with_capture(std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game", dir.path(), &start, &finish);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(g_seen.made) << "the pair is linked";
  ASSERT_TRUE(c.ok);
  float ax, ay, bx, by;
  test::capture_project(c, g_seen.view_projection, -kMemberX, kMemberY, &ax, &ay);
  test::capture_project(c, g_seen.view_projection, kMemberX, kMemberY, &bx, &by);
  // The tether's pink: red and blue well above green.
  auto tether_coloured = [](const uint8_t* px) { return px[0] > 120 && px[2] > 100 && px[0] > px[1] + 40; };
  const float dx = bx - ax, dy = by - ay;
  ASSERT_GT(std::sqrt(dx * dx + dy * dy), 20.0f);
  auto hits_along = [&](float offset) {
    return test::capture_line_hits(c, ax, ay, bx, by, offset, kSamples, kReach, tether_coloured);
  };
  const int on_line = hits_along(0.0f);
  const int beside = hits_along(25.0f);
  EXPECT_GE(on_line, kSamples * 2 / 3) << "from " << ax << "," << ay << " to " << bx << "," << by;
  EXPECT_LT(beside, on_line / 2);
}

}  // namespace
}  // namespace vantor::host

// The beam of a kind-43 pair in the running title on the gl plug-in under a
// real X server (Xvfb): in the title's play scene a linked pair stands still
// outside the scene's sphere with its appearing over; the presented frame
// shows the beam's green along the middle of the line between the nodes,
// and not along a line beside it. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "entities/kinds/linked/linked_node.h"
#include "entities/large_world_object.h"
#include "gl_title_capture.h"
#include "play_scene.h"
#include "render/camera/projection.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

constexpr int kReach = 3;
constexpr int kSamples = 24;
constexpr float kNodeX = 50.0f, kNodeY = 95.0f;

struct Seen {
  bool made = false;
  Mat44 view_projection;
} g_seen;

void stand(EntityKind43* e, float x) {
  e->position = e->previous_position = e->prior_position = Vec4{x, kNodeY, 0.0f, 0.0f};
  e->velocity = Vec4{};
  e->flags &= ~kSpawning;
  e->spawn_fraction = 1.0f;
  e->life = 1.0e6f;  // no blink while the frames are read
}

void start() {
  test::play_scene_start();
  const Vec4 a{-kNodeX, kNodeY, 0.0f, 0.0f}, b{kNodeX, kNodeY, 0.0f, 0.0f};
  auto* leader = new EntityKind43(&a);
  auto* follower = new EntityKind43(&b);
  kind43_link_pair(leader, follower);
  stand(leader, -kNodeX);
  stand(follower, kNodeX);
  g_seen.made = leader->leader && leader->partner == follower;
}

void finish() {
  g_seen.view_projection = game_camera_view_projection;
  kind43_list_clear();
  test::play_scene_stop();
}

TEST(GlTitleBeamTest, APlayFrameShowsTheBeamBetweenAPairsNodes) {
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
  test::capture_project(c, g_seen.view_projection, -kNodeX, kNodeY, &ax, &ay);
  test::capture_project(c, g_seen.view_projection, kNodeX, kNodeY, &bx, &by);
  // The beam's green: green well above red.
  auto beam_coloured = [](const uint8_t* px) { return px[1] > 100 && px[1] > px[0] + 40; };
  const int on_line = test::capture_line_hits(c, ax, ay, bx, by, 0.0f, kSamples, kReach, beam_coloured);
  const int beside = test::capture_line_hits(c, ax, ay, bx, by, 25.0f, kSamples, kReach, beam_coloured);
  EXPECT_GE(on_line, kSamples * 2 / 3) << "from " << ax << "," << ay << " to " << bx << "," << by;
  EXPECT_LT(beside, on_line / 2);
}

}  // namespace
}  // namespace vantor::host

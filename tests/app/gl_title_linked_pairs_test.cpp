// The line between the members of a linked pair in the running title on the
// gl plug-in under a real X server (Xvfb): in the title's play scene (the
// flat default field, the play phase running) a linked pair stands still
// outside the scene's sphere with its appearing over; the presented frame
// shows the line's colour along the middle of the line between the members,
// and not along a line beside it. A kind-43 pair draws a green beam, a
// kind-16 pair a pink tether. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "entities/kinds/linked/linked_node.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/large_world_object.h"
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

template <class Kind>
void stand(Kind* e, float x) {
  e->position = e->previous_position = Vec4{x, kMemberY, 0.0f, 0.0f};
  if constexpr (requires { e->prior_position; }) e->prior_position = e->position;
  if constexpr (requires { e->life; }) e->life = 1.0e6f;  // no blink while the frames are read
  e->velocity = Vec4{};
  e->flags &= ~kSpawning;
  e->spawn_fraction = 1.0f;
}

// A linked pair as the factory's pair rule makes it (the factory itself
// refuses while an earlier run's round is over).
template <class Kind, void (*link)(Entity*, Entity*)>
void start() {
  test::play_scene_start();
  const Vec4 a{-kMemberX, kMemberY, 0.0f, 0.0f}, b{kMemberX, kMemberY, 0.0f, 0.0f};
  auto* leader = new Kind(&a);
  auto* follower = new Kind(&b);
  link(leader, follower);
  stand(leader, -kMemberX);
  stand(follower, kMemberX);
  g_seen.made = leader->leader && leader->partner == follower;
}

template <void (*clear)()>
void finish() {
  g_seen.view_projection = game_camera_view_projection;
  clear();
  test::play_scene_stop();
}

// Runs the title with the pair and counts the coloured samples on the line
// between the members and on one beside it.
template <class Kind, void (*link)(Entity*, Entity*), void (*clear)()>
void expect_line_between_members(bool (*coloured)(const uint8_t*)) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleCapture c =
      test::run_title_with_capture(test::sample_game_root(), dir.path(), &start<Kind, link>, &finish<clear>);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(g_seen.made) << "the pair is linked";
  ASSERT_TRUE(c.ok);
  float ax, ay, bx, by;
  test::capture_project(c, g_seen.view_projection, -kMemberX, kMemberY, &ax, &ay);
  test::capture_project(c, g_seen.view_projection, kMemberX, kMemberY, &bx, &by);
  const float dx = bx - ax, dy = by - ay;
  ASSERT_GT(std::sqrt(dx * dx + dy * dy), 20.0f);
  const int on_line = test::capture_line_hits(c, ax, ay, bx, by, 0.0f, kSamples, kReach, coloured);
  const int beside = test::capture_line_hits(c, ax, ay, bx, by, 25.0f, kSamples, kReach, coloured);
  EXPECT_GE(on_line, kSamples * 2 / 3) << "from " << ax << "," << ay << " to " << bx << "," << by;
  EXPECT_LT(beside, on_line / 2);
}

TEST(GlTitleBeamTest, APlayFrameShowsTheBeamBetweenAPairsNodes) {
  // The beam's green: green well above red.
  expect_line_between_members<EntityKind43, &kind43_link_pair, &kind43_list_clear>(
      [](const uint8_t* px) { return px[1] > 100 && px[1] > px[0] + 40; });
}

TEST(GlTitleTetherTest, APlayFrameShowsTheTetherBetweenAPairsMembers) {
  // The tether's pink: red and blue well above green.
  expect_line_between_members<EntityKind16, &kind16_link_pair, &kind16_list_clear>(
      [](const uint8_t* px) { return px[0] > 120 && px[2] > 100 && px[0] > px[1] + 40; });
}

}  // namespace
}  // namespace vantor::host

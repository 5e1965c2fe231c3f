// The participant's ring in the running title on the gl plug-in under a
// real X server (Xvfb): the sample play's script starts the participants'
// companion run, and a presented play frame while the ring is at its full
// size shows the ring's lines at its distance all about the participant and
// hardly anything a little beyond it. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <filesystem>

#include "entities/participants/constants.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_ring.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace pc = participant_constants;

constexpr int kFrames = 1500;

struct Seen {
  int captured_at = -1;
  Vec4 screen;
  float colour[4] = {};
  std::vector<Vec4> outline;  // eight points of the ring on the screen
} g_seen;

bool look(int frame) {
  ObjectListNode* n = target_list().next;
  if (!n->owner || g_seen.captured_at >= 0) return false;
  auto* p = static_cast<Participant*>(n->owner);
  ParticipantRingEntity* ring = p->ring;
  if ((p->flags & kSpawning) || !ring || (ring->flags & kSpawning) || ring->pulse_state != 2 ||
      ring->scale_x < pc::kRingFullSize)
    return false;
  g_seen.captured_at = frame;
  state_manager_request_quit();
  g_seen.screen = player_screen_position;
  for (int i = 0; i < 4; ++i) g_seen.colour[i] = ring->colour[i];
  // The ring's outline lies in the field's plane about the participant.
  for (int k = 0; k < 8; ++k) {
    const float a = 6.2831853f * float(k) / 8.0f, r = ring->scale_x * pc::kRingOutlineRadius;
    const Vec4 at{p->position.x + r * std::cos(a), p->position.y + r * std::sin(a), p->position.z, 1.0f};
    Vec4 screen{};
    if (participant_screen_projector && participant_screen_projector(&screen, &at)) g_seen.outline.push_back(screen);
  }
  return true;
}

TEST(GlTitleRingTest, APlayFrameShowsTheRingAroundTheParticipant) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_title_frames(
      test::sample_game_root(), dir.path(), kFrames, [](int frame) { (void)test::boot_to_item_play(frame); },
      [](int frame) { return look(frame); });
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 1u);
  const test::TitleCapture& c = run.captures[0];
  ASSERT_TRUE(c.ok);
  // The ring wears the participant's hue, green and blue well above red;
  // its lines glow to near white where they lie (the field is dark blue).
  ASSERT_GT(g_seen.colour[2], g_seen.colour[0]);
  auto ring_coloured = [](const uint8_t* px) { return px[1] > 200 && px[2] > 200; };
  // The ring's size on the screen: half the distance between the
  // projections of its leftmost and rightmost points.
  ASSERT_EQ(g_seen.outline.size(), 8u);
  const float cx = g_seen.screen.x, cy = g_seen.screen.y;
  const float r = 0.5f * std::fabs(g_seen.outline[2].x - g_seen.outline[6].x);
  ASSERT_GT(r, 20.0f);
  // On at least half of sixteen rays from the participant a lit pixel lies
  // at the ring's distance (the scene's translucent wedges cover some), and
  // on few of them a little beyond it.
  auto lit_on_ray = [&](float angle, float from, float to) {
    for (float d = from; d <= to; d += 1.0f) {
      const int x = int(cx + d * std::cos(angle)), y = int(cy + d * std::sin(angle));
      if (x >= 0 && y >= 0 && uint32_t(x) < c.width && uint32_t(y) < c.height && ring_coloured(c.at(uint32_t(x), uint32_t(y))))
        return true;
    }
    return false;
  };
  int on_ring = 0, beyond = 0;
  for (int k = 0; k < 16; ++k) {
    const float a = 6.2831853f * float(k) / 16.0f;
    on_ring += lit_on_ray(a, 0.85f * r, 1.15f * r);
    beyond += lit_on_ray(a, 1.2f * r, 1.45f * r);
  }
  EXPECT_GE(on_ring, 8) << "radius " << r << " about " << cx << ", " << cy;
  EXPECT_LE(beyond, 3);
}

}  // namespace
}  // namespace vantor::host

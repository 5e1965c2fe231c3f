// The participant in the running title on the gl plug-in under a real X
// server (Xvfb): booted with pad 0 to the main menu, the front end requests
// the sample item and, once the
// participant's spawn fade is over, a presented play frame shows the
// participant's colour (its kind's, with its glow) at the participant's
// screen position and not in a box of the same size away from it. Skipped
// where there is no display.
#include <gtest/gtest.h>

#include <filesystem>

#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 1500;
constexpr int kBox = 14;  // half the side of the searched box, in pixels

struct Seen {
  int captured_at = -1;
  Vec4 screen;
  float colour[4] = {};
} g_seen;

bool look(int frame) {
  ObjectListNode* n = target_list().next;
  if (!n->owner || g_seen.captured_at >= 0) return false;
  auto* p = static_cast<Participant*>(n->owner);
  if (p->flags & kSpawning) return false;
  g_seen.captured_at = frame;
  state_manager_request_quit();
  g_seen.screen = player_screen_position;
  for (int i = 0; i < 4; ++i) g_seen.colour[i] = p->colour[i];
  return true;
}

TEST(GlTitleParticipantTest, APlayFrameShowsTheParticipantsColourAtItsScreenPosition) {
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
  // The participant's hue: its green and blue well above its red, and both
  // bright, as the sample kind's colour has them (the field's darker blue
  // behind it has half as much green as blue).
  ASSERT_GT(g_seen.colour[2], g_seen.colour[0]);
  auto participant_coloured = [](const uint8_t* px) {
    return px[2] > 150 && px[1] > 150 && px[2] > px[0] + 40 && px[1] > px[0] + 40;
  };
  auto count_in = [&](int cx, int cy) {
    int lit = 0;
    for (int y = cy - kBox; y <= cy + kBox; ++y)
      for (int x = cx - kBox; x <= cx + kBox; ++x)
        if (x >= 0 && y >= 0 && uint32_t(x) < c.width && uint32_t(y) < c.height &&
            participant_coloured(c.at(uint32_t(x), uint32_t(y))))
          ++lit;
    return lit;
  };
  const int cx = int(g_seen.screen.x), cy = int(g_seen.screen.y);
  const int at_participant = count_in(cx, cy);
  const int away = count_in(cx + 200 < int(c.width) ? cx + 200 : cx - 200, cy);
  EXPECT_GE(at_participant, 6) << "at " << cx << ", " << cy;
  EXPECT_LT(away, at_participant);
}

}  // namespace
}  // namespace vantor::host

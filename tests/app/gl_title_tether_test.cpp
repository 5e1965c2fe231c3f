// The tether of a kind-16 pair in the running title on the gl plug-in under
// a real X server (Xvfb): the sample item's level script makes the pair,
// and once its spawning is over a presented play frame shows the tether's
// colour along the middle of the line between the pair's two members, and
// not along a line beside it. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "entities/kinds/tethered_pair.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 2400;
constexpr int kReach = 3;      // pixels on either side of the line searched
constexpr int kSamples = 24;   // points along the middle half of the line

struct Seen {
  int captured_at = -1;
  Vec4 a, b;  // the members on the screen
} g_seen;

bool look(int frame) {
  if (g_seen.captured_at >= 0) return false;
  for (ObjectListNode* n = kind16_list().next; n->owner; n = n->next) {
    auto* l = static_cast<EntityKind16*>(static_cast<Entity*>(n->owner));
    if (!l->leader || !l->partner || (l->flags & (kSpawning | kObjectQueued))) continue;
    if (l->partner->flags & (kSpawning | kObjectQueued)) continue;
    if (!ui_project_to_screen(&g_seen.a, &l->position) || !ui_project_to_screen(&g_seen.b, &l->partner->position))
      continue;
    g_seen.captured_at = frame;
    state_manager_request_quit();
    return true;
  }
  return false;
}

TEST(GlTitleTetherTest, APlayFrameShowsTheTetherBetweenAPairsMembers) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.frames = kFrames;
  script.show = [] {};
  test::boot_reset();
  script.before_frame = [](int frame) { (void)test::play_from_main_menu(frame); };
  script.capture = [](int frame) { return look(frame); };
  const test::TitleScriptRun run =
      test::run_title_with_script(std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game", dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 1u);
  const test::TitleCapture& c = run.captures[0];
  ASSERT_TRUE(c.ok);
  // The tether's pink: red and blue well above green.
  auto tether_coloured = [](const uint8_t* px) { return px[0] > 120 && px[2] > 100 && px[0] > px[1] + 40; };
  const float dx = g_seen.b.x - g_seen.a.x, dy = g_seen.b.y - g_seen.a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  ASSERT_GT(len, 20.0f);
  const float nx = -dy / len, ny = dx / len;
  auto hits_along = [&](float offset) {
    int hits = 0;
    for (int i = 0; i < kSamples; ++i) {
      const float t = 0.25f + 0.5f * float(i) / float(kSamples - 1);
      const float cx = g_seen.a.x + dx * t + nx * offset, cy = g_seen.a.y + dy * t + ny * offset;
      bool lit = false;
      for (int k = -kReach; k <= kReach && !lit; ++k) {
        const int x = int(std::lround(cx + nx * float(k))), y = int(std::lround(cy + ny * float(k)));
        if (x >= 0 && y >= 0 && uint32_t(x) < c.width && uint32_t(y) < c.height)
          lit = tether_coloured(c.at(uint32_t(x), uint32_t(y)));
      }
      hits += lit ? 1 : 0;
    }
    return hits;
  };
  const int on_line = hits_along(0.0f);
  const int beside = hits_along(25.0f);
  EXPECT_GE(on_line, kSamples * 2 / 3) << "from " << g_seen.a.x << "," << g_seen.a.y << " to " << g_seen.b.x << ","
                                       << g_seen.b.y;
  EXPECT_LT(beside, on_line / 2);
}

}  // namespace
}  // namespace vantor::host

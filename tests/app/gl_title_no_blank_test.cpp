// The title played through the README's score-climb script on the gl
// plug-in under Xvfb: from the play's end over the score climb, the result
// and the grid back to the main menu, no frame shows its headers on a plain
// ground (the scene stands behind every page from its first frame, and the
// grid stays in view while the camera flies), and the main menu after the
// play looks like the main menu at the start: nothing the grid or the play
// left lights a part of it. Skipped where there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/model/front_end_state.h"
#include "gl_title_capture.h"
#include "kiln/xam/pad_script.h"
#include "kiln/xam/xam_input.h"
#include "render/api/scene_overlay.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

// The script's frames: the main menu at the start, settled, before its A
// (400); the main menu after the play, settled, before its LEFT (2500).
constexpr uint64_t kMenuAtStart = 390;
constexpr uint64_t kMenuAfterPlay = 2490;
// Enough for the script to end at its exit entry (the waits hold its count).
constexpr int kFrames = 8000;

int distance(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Whether the frame shows nothing but a plain ground behind its headers and
// footers (which stand in its top and bottom eighths): along five rows
// across its middle, every fourth pixel within a shade of the one before.
// A gradient or a vignette passes; any edge of a scene or a page does not.
bool bare(const test::TitleCapture& c) {
  for (int k = 2; k < 7; ++k) {
    const uint32_t y = c.height * uint32_t(k) / 8;
    for (uint32_t x = 4; x < c.width; x += 4)
      if (distance(c.at(x, y), c.at(x - 4, y)) > 24) return false;
  }
  return true;
}

// The largest change of a block's mean colour (the sum of its channels'
// changes) between two frames, over square blocks an eighth of the width.
int largest_block_change(const test::TitleCapture& a, const test::TitleCapture& b) {
  const uint32_t side = a.width / 8;
  int largest = 0;
  for (uint32_t by = 0; by + side <= a.height; by += side)
    for (uint32_t bx = 0; bx + side <= a.width; bx += side) {
      int64_t sum[3] = {};
      for (uint32_t y = by; y < by + side; ++y)
        for (uint32_t x = bx; x < bx + side; ++x)
          for (int ch = 0; ch < 3; ++ch) sum[ch] += int(a.at(x, y)[ch]) - int(b.at(x, y)[ch]);
      int change = 0;
      for (int64_t s : sum) change += int(std::llabs(s) / (int64_t(side) * side));
      largest = std::max(largest, change);
    }
  return largest;
}

struct Watch {
  bool in_front_end = false, played = false, after_play = false;
  // Each as the run's frame and the script's (a wait holds the latter).
  std::vector<std::pair<int, uint64_t>> bare_frames;
  int looked = 0;
  std::optional<test::TitleCapture> menu_at_start, menu_after_play;
};
Watch g_watch;

// Which frames to read back: the two main menus, and every frame from the
// play's end on to the main menu after it.
bool wanted(int) {
  const bool front = front_menu_current != nullptr;
  if (front && !g_watch.in_front_end && g_watch.played) g_watch.after_play = true;
  if (!front && g_watch.in_front_end) g_watch.played = true;
  g_watch.in_front_end = front;
  const uint64_t frame = kiln::xam::PadScriptFrame();
  if (frame == kMenuAtStart && !g_watch.menu_at_start) return true;
  if (frame == kMenuAfterPlay && !g_watch.menu_after_play) return true;
  // The play's exit fades from white: while the fade is more than half
  // opaque the frame is the fade's, plain by design.
  return g_watch.after_play && frame < kMenuAfterPlay && fade_quad.alpha < 0.5f;
}

void inspect(int run_frame, const test::TitleCapture& c) {
  if (!c.ok) return;
  const uint64_t frame = kiln::xam::PadScriptFrame();
  if (frame == kMenuAtStart && !g_watch.menu_at_start) {
    g_watch.menu_at_start = c;
  } else if (frame == kMenuAfterPlay && !g_watch.menu_after_play) {
    g_watch.menu_after_play = c;
  } else {
    ++g_watch.looked;
    if (bare(c)) g_watch.bare_frames.emplace_back(run_frame, frame);
  }
}

TEST(GlTitleNoBlankTest, FromThePlaysEndBackToTheMainMenuEveryPageStandsOnItsScene) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  g_watch = Watch{};
  test::TitleScript script;
  script.frames = kFrames;
  script.capture = &wanted;
  script.inspect = &inspect;
  script.extra_args.push_back("--pad_script=" + test::pad_script_text("score_climb.pad"));
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::xam::PadScriptSet({});
  kiln::xam::ClearVirtualPads();
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(g_watch.after_play) << "the play ended back in the front end";
  ASSERT_GT(g_watch.looked, 0);
  for (const auto& [run_frame, frame] : g_watch.bare_frames)
    ADD_FAILURE() << "frame " << run_frame << " (the script's " << frame << ") shows no scene";
  ASSERT_TRUE(g_watch.menu_at_start.has_value());
  ASSERT_TRUE(g_watch.menu_after_play.has_value());
  ASSERT_EQ(g_watch.menu_at_start->width, g_watch.menu_after_play->width);
  ASSERT_EQ(g_watch.menu_at_start->height, g_watch.menu_after_play->height);
  // The rings and the squares they link drift over the menu's background
  // and the carousel's models turn, so the two menus never match pixel for
  // pixel; but a square covers at most a third of a block, which moves the
  // block's mean by well under 200. A lit object left standing in front of
  // the menu changes whole blocks by far more.
  EXPECT_LE(largest_block_change(*g_watch.menu_at_start, *g_watch.menu_after_play), 200);
}

}  // namespace
}  // namespace vantor::host

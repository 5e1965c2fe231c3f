// The title on the gl plug-in under Xvfb, played through the front end as a
// player does: a level whose record names a scene of its own (the grid's
// second) builds that scene when play starts on it; the first level, which
// names none, builds the default scene. Neither names an overlay, so low in
// the frame, where a panel of one stood, each play shows its scene.
// Skipped where there is no display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "front_flow.h"
#include "gl_title_capture.h"
#include "render/api/scene_view.h"
#include "render/resources/scene_params.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor::host {
namespace {

constexpr int kCaptureFrame = 20;

struct Seen {
  const void* scene = nullptr;
  bool overlay = false;
  uint32_t props = 0;
} g_seen;
test::LevelPlay g_play;

void note_the_scene() {
  const SceneView* view = scene_view();
  g_seen.scene = field_render_override;
  g_seen.overlay = view->overlay_buffer != nullptr;
  g_seen.props = view->prop_counts[0] + view->prop_counts[1];
}

test::TitleScriptRun play_level(int level) {
  g_seen = Seen{};
  g_play = test::LevelPlay{};
  g_play.level = level;
  g_play.frames_in_play = kCaptureFrame + 5;
  g_play.at_start = &note_the_scene;
  test::level_play_begin(&g_play);
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.frames = 3000;
  script.before_frame = [](int frame) { test::level_play_frame(frame); };
  script.capture = [](int) { return g_play.running_frames == kCaptureFrame; };
  // A play script that spawns nothing: the sample's kinds would paint the
  // corners looked at.
  const std::filesystem::path root = test::sample_root_with_play_script(
      dir.path(), "game.apply_settings({timed_rule = true, timed_rule_seconds = 3})\nfunction play_main() end\n");
  if (root.empty()) return {};
  return test::run_title_with_script(root, dir.path() / "work", script);
}

// The reds of a panel low in the frame beside the scene's sphere, on the
// left (side 0) or the right (side 1), where the background is dark.
int reds(const test::TitleCapture& c, int side) {
  const uint32_t x0 = side == 0 ? c.width * 20 / 100 : c.width * 70 / 100;
  int n = 0;
  for (uint32_t y = c.height * 71 / 100; y < c.height * 79 / 100; ++y)
    for (uint32_t x = x0; x < x0 + c.width * 10 / 100; ++x) n += c.at(x, y)[0] > 60;
  return n;
}

TEST(GlTitleItemSceneTest, PlayOnALevelWithItsOwnSceneBuildsThatScene) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  // The first level names no scene; the other names its own.
  struct Case {
    int level;
  };
  const Case cases[] = {{0}, {tools::kSampleSceneLevel}};
  int sides[2][2] = {};
  const void* scenes[2] = {};
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    const test::TitleScriptRun run = play_level(c.level);
    EXPECT_EQ(run.result, 0);
    if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
    ASSERT_EQ(g_play.reached, (std::vector<std::string>{"main menu", "grid", "item play", "play"})) << c.level;
    EXPECT_NE(g_seen.scene, nullptr) << c.level;
    EXPECT_GT(g_seen.props, 0u) << c.level;
    EXPECT_FALSE(g_seen.overlay) << c.level << ": the sample's scenes name no overlay";
    scenes[i] = g_seen.scene;
    ASSERT_EQ(run.captures.size(), 1u);
    ASSERT_TRUE(run.captures[0].ok);
    sides[i][0] = reds(run.captures[0], 0);
    sides[i][1] = reds(run.captures[0], 1);
  }
  EXPECT_NE(scenes[0], scenes[1]) << "the level's own scene, not the default one";
  // No panel of an overlay's texture on either side.
  for (int i = 0; i < 2; ++i)
    for (int side = 0; side < 2; ++side) EXPECT_LT(sides[i][side], 2000) << i << " " << side;
}

}  // namespace
}  // namespace vantor::host

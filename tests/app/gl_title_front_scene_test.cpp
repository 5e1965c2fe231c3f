// The title booted to its main menu on the gl plug-in under a real X server
// (Xvfb): behind the menu the front-end scene draws its props (two green
// triangles at the left). A frame read back with the props taken away shows
// the background where they were. The sample scene names no overlay quad:
// low on the right both frames show the same scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "platform/maths/random.h"
#include "render/api/buffers.h"
#include "render/api/scene_shape_build.h"
#include "render/api/scene_view.h"
#include "render/scene/render_scene.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 1200;
constexpr uint32_t kSeed = 7;
int g_first = -1;
uint32_t g_props = 0;
bool g_overlay = false;

TEST(GlTitleFrontSceneTest, ThePropsDrawBehindTheMainMenuAndNoPanelLowOnTheRight) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  test::boot_reset();
  g_first = -1;
  test::TitleScript script;
  script.frames = kFrames;
  script.show = [] { mt19937_seed(&game_random(), kSeed); };
  script.before_frame = [](int frame) {
    (void)test::boot_to_front_end(frame);
    if (g_first >= 0 && frame == g_first + 1) {
      // The scene without its props (and its overlay, had it one): the
      // animated meshes and the shape stay.
      SceneView* view = scene_view();
      g_props = view->prop_counts[0] + view->prop_counts[1];
      g_overlay = view->overlay_buffer != nullptr;
      scene_props_release(view);
      vertex_buffer_destroy(&view->overlay_buffer);
    }
  };
  script.capture = [](int frame) {
    if (g_first < 0) {
      MainMenuScreen* menu = main_menu_current();
      if (menu == nullptr || ui_stage_current_busy()) return false;
      g_first = frame;
      return true;
    }
    if (frame != g_first + 1) return false;
    state_manager_request_quit();
    return true;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  // List 0 is thinned by the scene detail, list 1 is placed whole.
  EXPECT_EQ(g_props, uint32_t(2.0f * scene_mesh_detail) + 2u) << "both lists of the default scene were placed";
  EXPECT_FALSE(g_overlay) << "the sample scene names no overlay";
  ASSERT_EQ(run.captures.size(), 2u);
  const test::TitleCapture& a = run.captures[0];
  const test::TitleCapture& b = run.captures[1];
  ASSERT_TRUE(a.ok && b.ok);
  // Low on the right, where a panel of the overlay's texture used to stand,
  // both frames show the scene (its meshes and their textured lines move a
  // little between them) and no reds of the texture.
  int differ = 0, reds = 0, pixels = 0;
  for (uint32_t y = a.height * 80 / 100; y < a.height * 96 / 100; ++y)
    for (uint32_t x = a.width * 72 / 100; x < a.width * 96 / 100; ++x) {
      ++pixels;
      differ += std::abs(int(a.at(x, y)[0]) - int(b.at(x, y)[0])) > 8;
      reds += a.at(x, y)[0] > 120 && a.at(x, y)[0] > a.at(x, y)[2];
    }
  EXPECT_LT(differ, pixels / 10) << "the region shows the scene in both frames";
  EXPECT_LT(reds, 200) << "no panel of the overlay's texture there";
  // The two props at the left of the menu: their green over the blue
  // background, which has none. The menu's own entry models stand there in
  // both frames, so only the pixels green in one frame and not the other
  // count; the moving meshes turn about as many green as they turn back, so
  // the props are what the first frame has beyond that.
  auto green = [](const test::TitleCapture& c, uint32_t x, uint32_t y) {
    const uint8_t* p = c.at(x, y);
    return p[1] > p[0] + 45 && p[1] > 80;
  };
  int props_only = 0, gone_only = 0;
  for (uint32_t y = 0; y < a.height; ++y)
    for (uint32_t x = 0; x < a.width / 3; ++x) {
      const bool in_a = green(a, x, y), in_b = green(b, x, y);
      props_only += in_a && !in_b;
      gone_only += in_b && !in_a;
    }
  EXPECT_GT(props_only, gone_only + 500) << "the props show, and the frame without them shows the background there";
}

}  // namespace
}  // namespace vantor::host

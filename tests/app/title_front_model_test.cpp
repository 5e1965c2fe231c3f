// The running title, headless on the null plug-in: once the start-up hands
// over, the front end's model opens with an empty grid (only a grid state
// lays the levels out), the plate opens into its idle state, and the scene's
// timed spin hands over to the free spin.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/model/front_end_state.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_core.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 400;
int g_first = -1;

struct Seen {
  size_t cells = 0;
  uint32_t plate = 99, scene = 99, camera = 99;
  uint8_t built = 0;
};
Seen g_seen[kFrames];

TEST(TitleFrontModelTest, TheFrontEndOpensWithTheSampleGridAndRunsItsStates) {
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrames;
  test::boot_reset();
  g_first = -1;
  script.before_frame = [](int frame) { (void)test::boot_to_front_end(frame); };
  script.capture = [](int frame) {
    if (g_first < 0 && dynamic_cast<FrontEndState*>(state_manager->current) != nullptr) g_first = frame;
    Seen& s = g_seen[frame];
    if (menu_object) s.cells = menu_object->item_map.size();
    if (menu_scene) s.scene = menu_scene->mode;
    if (menu_camera) s.camera = menu_camera->state;
    s.plate = front_state_record.state;
    s.built = front_state_record.plate_built;
    return false;
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(run.frames, kFrames);
  ASSERT_GE(g_first, 0) << "the start-up handed over";
  ASSERT_LT(g_first, kFrames - 200) << "with time left to open";
  const Seen& first = g_seen[g_first];
  EXPECT_EQ(first.cells, 0u) << "no grid state has laid the levels out yet";
  EXPECT_EQ(first.plate, 0u);
  EXPECT_EQ(first.scene, 1u);
  EXPECT_EQ(first.camera, 1u);
  const Seen& last = g_seen[kFrames - 1];
  EXPECT_EQ(last.plate, 2u);
  EXPECT_EQ(last.built, 1);
  EXPECT_EQ(last.scene, 2u);
  EXPECT_EQ(last.camera, 1u);
  EXPECT_EQ(last.cells, 0u) << "the main menu lays out no grid";
}

}  // namespace
}  // namespace vantor::host

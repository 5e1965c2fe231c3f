// The widget toolkit in the running title on the gl plug-in under a real X
// server (Xvfb): a coloured element shown on the main stage is drawn by the
// toolkit's row of the render passes at its place. Skipped where there is no
// display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gl_title_capture.h"
#include "generated/default/function_table.h"
#include "app_test_support.h"
#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_stage.h"
#include "support/temp_dir.h"
#include "ui/coloured_quad.h"

namespace vantor::host {
namespace {

constexpr float kQuadX = 160.0f, kQuadY = 120.0f, kQuadW = 240.0f, kQuadH = 160.0f;

void ShowGreenQuad() {
  auto* page = new UiLayer;
  auto* quad = new ColouredQuad(kQuadW, kQuadH, Vec4{0, 1, 0, 1}, white_texture_make());
  ui_element_set_position(quad, kQuadX, kQuadY, 0);
  page->add_child(quad);
  ui_stage_show(page, ui_new_element_c());
}

TEST(GlTitleUiTest, AnElementOnTheMainStageIsDrawnAtItsPlace) {
  if (const std::string why = test::gl_title_skip_reason(); !why.empty()) GTEST_SKIP() << why;

  vantor::test::TempDir dir;
  test::write_title_game(dir);
  const test::TitleCapture capture = test::run_title_with_capture(dir.path() / "game", dir.path(), &ShowGreenQuad);

  EXPECT_EQ(capture.result, 0);
  if (!capture.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  EXPECT_EQ(capture.frames, test::kFramesBeforeCapture + test::kFramesCaptured);
  ASSERT_TRUE(capture.ok);
  EXPECT_EQ(capture.width, 1280u);
  EXPECT_EQ(capture.height, 720u);
  ASSERT_EQ(capture.rgba.size(), size_t{capture.width} * capture.height * 4);

  // Inside the quad green, around it the hub's clear colour (black: the run
  // leaves out the scene behind the front end).
  auto at = [&](uint32_t x, uint32_t y) { return &capture.rgba[(size_t{y} * capture.width + x) * 4]; };
  auto is_green = [](const uint8_t* p) { return p[0] <= 2 && p[1] >= 253 && p[2] <= 2; };
  auto is_clear = [](const uint8_t* p) { return p[0] <= 2 && p[1] <= 2 && p[2] <= 2; };
  const uint32_t x0 = uint32_t(kQuadX), y0 = uint32_t(kQuadY);
  const uint32_t x1 = uint32_t(kQuadX + kQuadW), y1 = uint32_t(kQuadY + kQuadH);
  for (auto [x, y] : {std::pair{x0 + 2, y0 + 2}, {x1 - 3, y0 + 2}, {x0 + 2, y1 - 3}, {(x0 + x1) / 2, (y0 + y1) / 2}})
    EXPECT_TRUE(is_green(at(x, y))) << x << "," << y << ": " << int(at(x, y)[0]) << "," << int(at(x, y)[1]) << ","
                                    << int(at(x, y)[2]);
  for (auto [x, y] : {std::pair{x0 - 3, y0 + 10}, {x1 + 2, y0 + 10}, {x0 + 10, y0 - 3}, {x0 + 10, y1 + 2},
                      {capture.width / 2 + 200, capture.height / 2}})
    EXPECT_TRUE(is_clear(at(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace vantor::host

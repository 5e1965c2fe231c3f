// The running title on the gl plug-in under a real X server (Xvfb): its
// frames reach the window with the overlays on top, and a presented frame is
// read back. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "generated/default/function_table.h"
#include "gl_title_capture.h"
#include "app_test_support.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

TEST(GlTitleTest, TitleFramesAndTheDebugOverlayReachTheWindow) {
  if (const std::string why = test::gl_title_skip_reason(); !why.empty()) GTEST_SKIP() << why;

  vantor::test::TempDir dir;
  test::write_title_game(dir);
  const test::TitleCapture capture =
      test::run_title_with_capture(dir.path() / "game", dir.path(), {}, {}, {"--show_debug_overlay=true"});

  EXPECT_EQ(capture.result, 0);
  if (!capture.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  EXPECT_EQ(capture.frames, test::kFramesBeforeCapture + test::kFramesCaptured);
  ASSERT_TRUE(capture.ok);
  EXPECT_EQ(capture.width, 1280u);
  EXPECT_EQ(capture.height, 720u);
  ASSERT_EQ(capture.rgba.size(), size_t{capture.width} * capture.height * 4);

  // The render passes clear the frame to the hub's clear colour (black; the
  // run leaves out the scene behind the front end); the overlay's panel and
  // text are drawn over a small part of it.
  auto is_clear = [](const uint8_t* p) { return p[0] <= 2 && p[1] <= 2 && p[2] <= 2; };
  const uint8_t* centre = &capture.rgba[(size_t{capture.height / 2} * capture.width + capture.width / 2) * 4];
  EXPECT_TRUE(is_clear(centre)) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
  size_t clear = 0, other = 0;
  for (size_t i = 0; i < capture.rgba.size(); i += 4) (is_clear(&capture.rgba[i]) ? clear : other)++;
  EXPECT_GT(clear, capture.rgba.size() / 4 / 2);
  EXPECT_GT(other, 500u);
}

}  // namespace
}  // namespace vantor::host

// The front end's text panel in the running title on the gl plug-in under a
// real X server (Xvfb): a panel of three rows and a title shows its rows'
// lines and letters above the panel's base line, over the hub's clear
// colour, and nothing of it shows at the top of the screen. Skipped where
// there is no display.
#include <gtest/gtest.h>

#include <string>

#include "app_test_support.h"
#include "gl_title_capture.h"
#include "support/temp_dir.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"

namespace vantor::host {
namespace {

namespace uc = ui_constants;

void ShowPanel() {
  UiTextPanel* panel = ui_text_panel_create_titled(1, nullptr, nullptr, 1, nullptr, "BLOCKS");
  for (const char* line : {"A - C", "D - F", "G - K"}) ui_text_panel_add_item(panel, line, nullptr, nullptr, 0);
}

int lit_in(const test::TitleCapture& c, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  int lit = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      const uint8_t* p = c.at(x, y);
      if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++lit;
    }
  return lit;
}

TEST(GlTitleTextPanel, ThePanelsRowsAreDrawnAboveItsBaseLine) {
  if (const std::string why = test::gl_title_skip_reason(); !why.empty()) GTEST_SKIP() << why;
  vantor::test::TempDir dir;
  test::write_title_game(dir);
  const test::TitleCapture capture = test::run_title_with_capture(dir.path() / "game", dir.path(), &ShowPanel);
  EXPECT_EQ(capture.result, 0);
  if (!capture.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(capture.ok);
  ASSERT_EQ(capture.height, 720u);
  const uint32_t rows_top = uint32_t(uc::kPanelBaseLine - 3 * uc::kPanelRowPitch);
  const uint32_t left = uint32_t(uc::kBandCentreX) - 40, right = uint32_t(uc::kBandCentreX) + 40;
  EXPECT_GT(lit_in(capture, left, rows_top, right, uint32_t(uc::kPanelBaseLine)), 200);
  EXPECT_EQ(lit_in(capture, 0, 0, capture.width, capture.height / 4), 0);
}

}  // namespace
}  // namespace vantor::host

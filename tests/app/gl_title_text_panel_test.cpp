// The front end's text panel in the running title on the gl plug-in under a
// real X server (Xvfb): a panel of three rows and a title shows its rows'
// lines and letters above the panel's base line, over the hub's clear
// colour, and nothing of it shows at the top of the screen. Its side bands
// are backed in black: a lit picture under the left band shows only round
// the panel. Skipped where there is no display.
#include <gtest/gtest.h>

#include <string>

#include "app_test_support.h"
#include "gl_title_capture.h"
#include "support/temp_dir.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_image.h"

namespace vantor::host {
namespace {

namespace uc = ui_constants;

// The lit picture: the left third of the screen's lower part, on a layer
// the frame draws before the UI batches.
constexpr float kBackdropRight = 400.0f;
constexpr float kBackdropTop = 420.0f;

void ShowPanel() {
  auto* backdrop = new UiImage("test_backdrop");
  ui_image_set_texture(backdrop, "ui/bg_b_c.png", 0);
  ui_image_set_size(backdrop, kBackdropRight, 720.0f - kBackdropTop);
  ui_element_set_position(backdrop, 0.0f, kBackdropTop, 0.0f);
  ui_element_set_layer(backdrop, 2);
  ui_manager_screen_parent_get()->add_child(backdrop);
  UiTextPanel* panel = ui_text_panel_create_titled(1, nullptr, nullptr, 1, nullptr, "BLOCKS");
  for (const char* line : {"A - C", "D - F", "G - K"}) ui_text_panel_add_item(panel, line, nullptr, nullptr, 0);
}

bool lit(const uint8_t* p) { return p[0] > 8 || p[1] > 8 || p[2] > 8; }

int lit_in(const test::TitleCapture& c, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  int n = 0;
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) n += lit(c.at(x, y)) ? 1 : 0;
  return n;
}

TEST(GlTitleTextPanel, ThePanelsRowsAreDrawnAboveItsBaseLineOverABlackBacking) {
  if (const std::string why = test::gl_title_skip_reason(); !why.empty()) GTEST_SKIP() << why;
  vantor::test::TempDir dir;
  const test::TitleCapture capture = test::run_title_with_capture(test::sample_game_root(), dir.path(), &ShowPanel);
  EXPECT_EQ(capture.result, 0);
  if (!capture.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(capture.ok);
  ASSERT_EQ(capture.height, 720u);
  const uint32_t rows_top = uint32_t(uc::kPanelBaseLine - 3 * uc::kPanelRowPitch);
  const uint32_t base = uint32_t(uc::kPanelBaseLine);
  const uint32_t left = uint32_t(uc::kBandCentreX) - 40, right = uint32_t(uc::kBandCentreX) + 40;
  EXPECT_GT(lit_in(capture, left, rows_top, right, base), 200);
  EXPECT_EQ(lit_in(capture, 0, 0, capture.width, capture.height / 4), 0);
  // The picture shows below the panel; inside the left band only its grid
  // lines are lit, on black.
  const uint32_t x0 = 40, x1 = uint32_t(kBackdropRight) - 40;
  const int below = lit_in(capture, x0, base + 20, x1, base + 60);
  EXPECT_EQ(below, int((x1 - x0) * 40)) << "the picture is lit";
  const int band_area = int((x1 - x0) * (base - 10 - (rows_top + 4)));
  const int band_lit = lit_in(capture, x0, rows_top + 4, x1, base - 10);
  EXPECT_LT(band_lit, band_area / 5) << "the band hides the picture";
}

}  // namespace
}  // namespace vantor::host

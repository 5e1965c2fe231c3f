// The toolkit's images, frames and texts in the running title on the gl
// plug-in under a real X server (Xvfb): over the sample data root, a layer on
// the main stage holds an image, a framed box and a short text in font 3,
// and the presented frame shows each at its place in the colours its pieces
// and blend modes give, over the drawing hub's clear colour. Skipped where
// there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gl_title_capture.h"
#include "render/passes/constants.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_ui.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/animation/stage_transitions.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

namespace uc = ui_constants;

constexpr float kImageX = 100, kImageY = 100, kImageW = 96, kImageH = 48;
constexpr float kBoxX = 300, kBoxY = 100, kBoxW = 200, kBoxH = 50;
constexpr float kTextX = 600, kTextY = 150;  // the pen: the cells lie above it
// A plain image under the text: the glyph quads' clear texels must let it
// through (the hub's black clear would hide a glyph drawn without blending).
constexpr float kUnderX = kTextX - 8, kUnderY = kTextY - tools::kFontCellHeight - 8, kUnderW = 56, kUnderH = 32;
const Vec4 kTextColour{1.0f, 0.5f, 0.0f, 1.0f};

void show_widgets() {
  auto* layer = new UiLayer;
  auto* image = new UiImage;
  ui_image_set_texture(image, tools::kSamplePlainImageName, 0);
  ui_image_set_size(image, kImageW, kImageH);
  ui_element_set_position(image, kImageX, kImageY, 0);
  layer->add_child(image);
  auto* box = new UiFramedWidgetA("box", uc::kStyleFirstBackground);
  box->set_size(kBoxW, kBoxH);
  box->layout();
  ui_element_set_position(box, kBoxX, kBoxY, 0);
  layer->add_child(box);
  auto* under = new UiImage;
  ui_image_set_texture(under, tools::kSamplePlainImageName, 0);
  ui_image_set_size(under, kUnderW, kUnderH);
  ui_element_set_position(under, kUnderX, kUnderY, 0);
  layer->add_child(under);
  auto* text = new UiText;
  ui_text_set_string(text, "HELLO");
  ui_text_set_colour(text, &kTextColour);
  ui_element_set_position(text, kTextX, kTextY, 0);
  layer->add_child(text);
  ui_stage_show(layer, ui_new_element_c());
}

struct Rgb {
  float r, g, b;
};
Rgb byte_colour(const tools::SampleRgba& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f}; }
Rgb tinted(const tools::SampleRgba& piece, int32_t entry) {
  const Rgb t = byte_colour(piece);
  const Vec4& p = ui_colour_palette[entry];
  return {t.r * p.x, t.g * p.y, t.b * p.z};
}
// Blend 10 with an opaque premultiplied source replaces; blend 11 screens.
Rgb screen(const Rgb& s, const Rgb& d) { return {s.r + d.r * (1 - s.r), s.g + d.g * (1 - s.g), s.b + d.b * (1 - s.b)}; }

::testing::AssertionResult near(const uint8_t* p, const Rgb& want) {
  const float w[3] = {want.r * 255.0f, want.g * 255.0f, want.b * 255.0f};
  for (int i = 0; i < 3; ++i)
    if (std::abs(float(p[i]) - w[i]) > 3.0f)
      return ::testing::AssertionFailure() << "got " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]) << " want "
                                           << w[0] << "," << w[1] << "," << w[2];
  return ::testing::AssertionSuccess();
}

TEST(GlTitleUiWidgetsTest, AnImageAFramedBoxAndATextShowAtTheirPlaces) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  const test::TitleCapture c = test::run_title_with_capture(test::sample_game_root(), dir.path(), show_widgets);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  EXPECT_EQ(c.frames, test::kFramesBeforeCapture + test::kFramesCaptured);
  ASSERT_TRUE(c.ok);
  ASSERT_EQ(c.rgba.size(), size_t{c.width} * c.height * 4);

  // The hub clears the scene target before its passes draw the UI (the run
  // leaves out the scene behind the front end).
  const float k = pass_constants::kClearColourValue;
  const Rgb clear{k, k, k};
  auto at = [&](float x, float y) { return c.at(uint32_t(x), uint32_t(y)); };

  // The image: its own colour over its whole quad, nothing beside it.
  const Rgb image = byte_colour(tools::kSamplePlainImageColour);
  for (auto [x, y] : {std::pair{kImageX + 1, kImageY + 1}, {kImageX + kImageW - 2, kImageY + kImageH - 2},
                      {kImageX + kImageW / 2, kImageY + kImageH / 2}})
    EXPECT_TRUE(near(at(x, y), image)) << x << "," << y;
  EXPECT_TRUE(near(at(kImageX - 2, kImageY + 10), clear));
  EXPECT_TRUE(near(at(kImageX + kImageW + 1, kImageY + 10), clear));

  // The box: the background (inset by half its corners' width) under the
  // soft fill, and the soft rim over the fill's edges and corners.
  const tools::SampleSkin& bg = tools::kSampleSkins[0];
  const tools::SampleSkin& fill = tools::kSampleSkins[2];
  const tools::SampleSkin& rim = tools::kSampleSkins[3];
  const Rgb centre = screen(tinted(fill.centre_colour, uc::kSoftFillColour), tinted(bg.centre_colour, uc::kBackgroundColour));
  EXPECT_TRUE(near(at(kBoxX + kBoxW / 2, kBoxY + kBoxH / 2), centre));
  const Rgb top_edge = screen(tinted(rim.edge_colour, uc::kSoftRimColour),
                              screen(tinted(fill.edge_colour, uc::kSoftFillColour), clear));
  EXPECT_TRUE(near(at(kBoxX + kBoxW / 2, kBoxY + 3), top_edge));
  EXPECT_TRUE(near(at(kBoxX + 3, kBoxY + kBoxH / 2), top_edge));  // the left edge, same pieces
  const Rgb corner = screen(tinted(rim.corner_colour, uc::kSoftRimColour),
                            screen(tinted(fill.corner_colour, uc::kSoftFillColour), clear));
  EXPECT_TRUE(near(at(kBoxX + kBoxW - 3, kBoxY + kBoxH - 3), corner));
  // Between the fill's edge and the background's: the background's top edge
  // under the fill's centre.
  const Rgb inner = screen(tinted(fill.centre_colour, uc::kSoftFillColour), tinted(bg.edge_colour, uc::kBackgroundColour));
  EXPECT_TRUE(near(at(kBoxX + kBoxW / 2, kBoxY + 14), inner));
  EXPECT_TRUE(near(at(kBoxX + kBoxW / 2, kBoxY - 2), clear));
  EXPECT_TRUE(near(at(kBoxX + kBoxW + 1, kBoxY + kBoxH / 2), clear));

  // The text: "H" in the first cell above the pen, its lit dots in the
  // text's colour and the dots between its strokes showing the image under
  // it.
  const Rgb text{kTextColour.x, kTextColour.y, kTextColour.z};
  const float top = kTextY - tools::kFontCellHeight;
  for (auto [dx, dy] : {std::pair{1, 1}, {1, 6}, {5, 11}, {3, 7}})  // 'H' dots (0,0), (0,2), (4,5), (2,3)
    EXPECT_TRUE(near(at(kTextX + dx, top + dy), text)) << dx << "," << dy;
  for (auto [dx, dy] : {std::pair{3, 3}, {2, 11}})  // 'H' dots (2,1) and (1,5): unlit
    EXPECT_TRUE(near(at(kTextX + dx, top + dy), image)) << dx << "," << dy;
  // "E" in the second cell: its top bar.
  EXPECT_TRUE(near(at(kTextX + 8 + 3, top + 1), text));
}

}  // namespace
}  // namespace vantor::host

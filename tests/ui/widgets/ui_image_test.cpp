// The image element over the sample data root: defaults, sizes, colours,
// use counts of binds by name and by object, the size taken from the image,
// the one command its draw appends, and a missing image.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/api/textures.h"
#include "support/log_capture.h"
#include "ui/widgets/ui_image.h"
#include "tools/sample_ui.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// Drives an image element through its setters and reads the results back from its fields, from
// texture use counts and from the command pools. A bind gives the texture to both the element and
// its render state and fills in a size if none was set; draw then turns that state into one
// command, or none without an image. Binds by name and by object count uses differently, so each
// has its own test. The last test leaves the element aside and compares the sample's painted
// pictures pixel by pixel.
constexpr const char kPlain[] = "ui/plain.png";  // 32 x 16
constexpr const char kBorder[] = "ui/border.png";  // 6 x 6

void expect_vec4(const Vec4& a, const Vec4& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.w, b.w);
}

class Image : public UiTest {
 protected:
  UiServicesScope services_{sample_game_root()};
};

TEST_F(Image, DefaultsSizesAndColours) {
  UiImage image;
  float b[4];
  ui_element_get_bounds(b, &image);
  EXPECT_EQ(b[0], 0.0f);
  EXPECT_EQ(b[3], 0.0f);
  EXPECT_EQ(image.uv_rect[0], 0.0f);
  EXPECT_EQ(image.uv_rect[2], 1.0f);
  expect_vec4(image.colour, {1, 1, 1, 1});
  expect_vec4(image.second_colour, ui_colour_palette[2]);
  // A new image starts with the program of default state 1, while a bind by name with its option
  // set goes to default state 0, as a later test shows.
  EXPECT_EQ(image.render_state.program, render_state_defaults()[1].program);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Negative and NaN sides become 0, each side on its own. A plain w < 0 check would let NaN
  // through, since that comparison is false for it.
  struct {
    float w, h, want_w, want_h;
  } sizes[] = {{-5.0f, 10.0f, 0.0f, 10.0f}, {nan, 3.0f, 0.0f, 3.0f}, {0.0f, -0.0f, 0.0f, 0.0f}, {7.5f, 2.0f, 7.5f, 2.0f}};
  for (const auto& c : sizes) {
    ui_image_set_size(&image, c.w, c.h);
    EXPECT_EQ(image.width, c.want_w) << c.w;
    EXPECT_EQ(image.height, c.want_h) << c.h;
  }

  const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // The order matters: the second colour is made blue first, so that ui_image_set_colour_only can
  // be seen to leave it alone before ui_image_set_colour replaces it with palette entry 1.
  ui_image_set_vec4_a(&image, blue);
  ui_image_set_colour_only(&image, red);
  expect_vec4(image.second_colour, blue);
  ui_image_set_colour(&image, red);
  expect_vec4(image.colour, red);
  expect_vec4(image.second_colour, ui_colour_palette[1]);
  ui_image_set_alpha(&image, 0.5f);
  expect_vec4(image.colour, {1, 0, 0, 0.5f});
  expect_vec4(image.second_colour, {ui_colour_palette[1].x, ui_colour_palette[1].y, ui_colour_palette[1].z, 0.5f});
}

TEST_F(Image, BindsByNameTakeTwoUsesAndGiveOneBack) {
  UiImage image;
  ui_image_set_texture(&image, kPlain, 0);
  Texture* plain = image.image;
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(image.render_state.texture, plain);
  EXPECT_EQ(image.width, 32.0f);  // the image's size, taken into a fresh element
  EXPECT_EQ(image.height, 16.0f);
  const int32_t after_first = texture_ref_count(plain);
  ui_image_set_texture(&image, kPlain, 0);  // -1 for the old bind, +2 for the new
  EXPECT_EQ(texture_ref_count(plain), after_first + 1);

  ui_image_set_texture(&image, kBorder, 0);
  Texture* border = image.image;
  EXPECT_EQ(texture_ref_count(plain), after_first);
  EXPECT_EQ(image.width, 32.0f);  // a size once set stays
  UiImage sized;
  // One nonzero side counts as a size already set, so the bind leaves the height at 0 instead of
  // taking the picture's 6.
  ui_image_set_size(&sized, 100.0f, 0.0f);
  const int32_t border_before = texture_ref_count(border);
  ui_image_set_texture(&sized, kBorder, 0);
  EXPECT_EQ(texture_ref_count(border), border_before + 2);
  EXPECT_EQ(sized.width, 100.0f);
  EXPECT_EQ(sized.height, 0.0f);
}

// A bind by object takes one use: the 1 from making the texture becomes 2, binding the same object
// again leaves 2, and moving on to b brings a back to 1.
TEST_F(Image, BindsOfObjectsAndTheSizeFromTheDescriptor) {
  Texture* a = test_texture(64, 32);
  Texture* b = test_texture(10, 20, 1.5f);
  UiImage image;
  ui_image_set_texture_keep_state(&image, a);
  EXPECT_EQ(texture_ref_count(a), 2);
  EXPECT_EQ(image.width, 64.0f);
  EXPECT_EQ(image.height, 32.0f);
  ui_image_set_texture_keep_state(&image, a);
  EXPECT_EQ(texture_ref_count(a), 2);
  ui_image_set_texture_keep_state(&image, b);
  EXPECT_EQ(texture_ref_count(a), 1);
  EXPECT_EQ(texture_ref_count(b), 2);
  EXPECT_EQ(image.render_state.texture, b);

  // A fresh element is needed, because the first one keeps the 64 x 32 it took from a. Here 10 *
  // 1.5 = 15 and 20 * 1.5 = 30.
  UiImage scaled;
  ui_image_set_texture_keep_state(&scaled, b);
  EXPECT_EQ(scaled.width, 15.0f);  // pixels times the descriptor's factor
  EXPECT_EQ(scaled.height, 30.0f);
}

// The blend and cull bits set first survive a bind with option 0 and are overwritten from default
// state 0 with option 1.
TEST_F(Image, TheOptionResetsTheRenderStateOnlyWhenSet) {
  UiImage image;
  render_state_set_blend_bits(ui_image_render_state(&image), 3);
  render_state_set_cull_bits(ui_image_render_state(&image), 0);
  ui_image_set_texture(&image, kPlain, 0);
  EXPECT_EQ(image.render_state.blend(), 3);
  EXPECT_EQ(image.render_state.cull(), 0);
  ui_image_set_texture(&image, kPlain, 1);
  EXPECT_EQ(image.render_state.program, render_state_defaults()[0].program);
  EXPECT_EQ(image.render_state.blend(), render_state_defaults()[0].blend());
  EXPECT_EQ(image.render_state.cull(), render_state_defaults()[0].cull());
}

// The command keeps place and shape apart: the offsets of layer and image add up in the transform
// (100 + 10 = 110, 50 + 20 = 70), while rect stays in the element's own space. Centring shifts
// rect but not the bounds, which stay 40 x 20 from 0.
TEST_F(Image, DrawAppendsOneCommandAtItsWorldTransform) {
  auto* layer = new UiLayer;
  auto* image = new UiImage;
  layer->add_child(image);
  ui_element_set_position(layer, 100.0f, 50.0f, 0.0f);
  ui_element_set_position(image, 10.0f, 20.0f, 0.0f);
  ui_image_set_texture(image, kPlain, 0);
  ui_image_set_size(image, 40.0f, 20.0f);
  ui_image_set_uv_rect(image, 0.25f, 0.5f, 0.75f, 1.0f);
  const Vec4 tint{0.5f, 0.25f, 1.0f, 1.0f};
  ui_image_set_colour(image, tint);

  for (uint8_t centred : {0, 1}) {
    SCOPED_TRACE(int(centred));
    image->centred = centred;
    draw_pools_clear();
    image->draw();
    const auto commands = pool_commands();
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = *commands[0];
    const float ox = centred ? 40.0f * uc::kImageCentreFactor : 0.0f;
    const float oy = centred ? 20.0f * uc::kImageCentreFactor : 0.0f;
    EXPECT_EQ(c.rect[0], ox);
    EXPECT_EQ(c.rect[1], oy);
    EXPECT_EQ(c.rect[2], ox + 40.0f);
    EXPECT_EQ(c.rect[3], oy + 20.0f);
    EXPECT_EQ(c.uv[0], 0.25f);
    EXPECT_EQ(c.uv[3], 1.0f);
    expect_vec4(c.colour0, tint);
    expect_vec4(c.colour1, ui_colour_palette[1]);
    EXPECT_EQ(c.state.texture, image->image);
    EXPECT_EQ(c.transform.m[3][0], 110.0f);
    EXPECT_EQ(c.transform.m[3][1], 70.0f);
    float b[4];
    ui_element_get_bounds(b, image);
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_EQ(b[2], 40.0f);
    EXPECT_EQ(b[3], 20.0f);
  }
  ui_element_release(layer);
}

TEST_F(Image, AMissingImageIsLoggedOnceAndDrawsNothing) {
  LogCapture log;
  UiImage image;
  ui_image_set_size(&image, 12.0f, 8.0f);
  ui_image_set_texture(&image, "ui/none.png", 0);
  ui_image_set_texture(&image, "ui/none.png", 0);
  const std::string lines = log.take();
  EXPECT_NE(lines.find("no image for \"ui/none.png\""), std::string::npos) << lines;
  // The first and the last match are at the same position, so two failed binds wrote one line.
  EXPECT_EQ(lines.find("no image"), lines.rfind("no image")) << lines;
  EXPECT_EQ(image.image, nullptr);
  EXPECT_EQ(image.render_state.texture, nullptr);
  EXPECT_EQ(image.width, 12.0f);
  draw_pools_clear();
  image.draw();
  EXPECT_EQ(draw_command_pools()[0].count, 0);

  ui_image_set_texture(&image, kPlain, 0);  // an image again: drawn again
  image.draw();
  EXPECT_EQ(draw_command_pools()[0].count, 1);
}

}  // namespace
namespace {
std::vector<uint32_t> painted(const tools::SamplePainter& paint, uint32_t w, uint32_t h) {
  std::vector<uint32_t> out;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const tools::SampleRgba c = paint(x, y);
      // Red goes in the top byte and alpha in the lowest, so channels 1, 2, 3, 4 give 0x01020304
      // and one comparison covers the whole pixel.
      out.push_back(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
    }
  return out;
}
}  // namespace

// The sample's button keys, check boxes, pad and title are drawn shapes:
// each holds a figure on its ground (more than two colours), and no two
// buttons, nor the box's two states, look alike.
TEST(UiImageSampleTest, TheSamplePicturesAreDrawnShapesNotFlatSquares) {
  std::vector<std::pair<std::string, std::vector<uint32_t>>> seen;
  for (const tools::SampleUiPicture& p : tools::sample_ui_pictures()) {
    std::vector<uint32_t> pixels = painted(p.paint, p.width, p.height);
    // A copy is sorted because std::unique drops only neighbouring repeats, while pixels must keep
    // its order for the picture comparisons below.
    std::vector<uint32_t> colours = pixels;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 2u) << p.name;
    seen.emplace_back(p.name, std::move(pixels));
  }
  // An unknown name records a failure and falls back to the first picture, so that there is still
  // a valid reference to return; this needs seen to hold at least one entry.
  const auto at = [&seen](std::string_view name) -> const std::vector<uint32_t>& {
    for (const auto& [n, pixels] : seen)
      if (n == name) return pixels;
    ADD_FAILURE() << name << " is not among the pictures";
    return seen.front().second;
  };
  const auto& names = ui_constants::kIconNames[0];
  // b starts after a, so each pair is compared once and no picture with itself; 3 kinds would give
  // 3 pairs.
  for (int a = 0; a < ui_constants::kIconKinds; ++a)
    for (int b = a + 1; b < ui_constants::kIconKinds; ++b)
      EXPECT_NE(at(names[a]), at(names[b])) << names[a] << " and " << names[b];
  EXPECT_NE(at(ui_constants::kToggleImages[0]), at(ui_constants::kToggleImages[1]));
  for (bool second : {false, true}) {
    const std::vector<uint32_t> pad = painted(tools::sample_pad_painter(second, 256, 128), 256, 128);
    std::vector<uint32_t> colours = pad;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 2u) << "the pad, layout " << second;
  }
}

}  // namespace vantor

// The font's text runs over a small descriptor: glyph runs, markup tags
// (colour runs, an image run from a 2 x 2 PNG behind one tag, the tag map
// that keeps them, a tag without its image, unresolved and unterminated
// tags), the cut at the limit with three dots, and the replaced and skipped
// characters; the vector and rectangle helpers.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "ui/text/bitmap_font.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_rect.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

constexpr const char kDescriptor[] =
    "info face=\"Runs\" size=32\r\n"
    "common lineHeight=32 base=26\r\n"
    "page id=0 file=\"runs.png\"\r\n"
    "char id=32 x=0 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=8\r\n"
    "char id=39 x=8 y=0 width=4 height=16 xoffset=0 yoffset=4 xadvance=4\r\n"
    "char id=42 x=16 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=7\r\n"
    "char id=46 x=24 y=0 width=4 height=16 xoffset=0 yoffset=4 xadvance=4\r\n"
    "char id=97 x=32 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=9\r\n"
    "char id=98 x=40 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=9\r\n";

std::string png_2x2() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr);
  bytes.resize(size);
  return bytes;
}

class TextRuns : public ::testing::Test {
 protected:
  TextRuns() {
    dir_.write("media/hd/fonts/runs.fnt", kDescriptor);
    dir_.write("media/hd/fonts/runs.png", png_2x2());
    // One tag's image; the others have none.
    dir_.write(std::string("media/hd/") + uc::kImageTags[0].image, png_2x2());
    // The loader has the tag's image (tags ask for images with their own flag).
    Texture* held = resource_request(resource_loader_get(), uc::kImageTags[0].image, 0);
    texture_release(&held);
    FontDefinition d;
    d.name = "runs";
    font_ = std::make_unique<BitmapFont>("media/hd/fonts/runs.fnt", d);
    unresolved_text_tag_count = 0;
  }
  std::vector<Glyph*> runs(const char* text, uint32_t tags = 1, int32_t limit = -1) {
    std::vector<Glyph*> out;
    text_font_append_runs(font_.get(), &out, text, tags, limit);
    return out;
  }
  std::vector<uint32_t> codes(const std::vector<Glyph*>& out) {
    std::vector<uint32_t> c;
    for (const Glyph* g : out) c.push_back(g->code);
    return c;
  }

  test::TempDir dir_;
  UiServicesScope services_{dir_.path().string()};
  std::unique_ptr<BitmapFont> font_;
};

TEST_F(TextRuns, AColourTagGivesOneColourRunBeforeTheGlyphs) {
  const auto out = runs("~<#FF0000FF>ab");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->colour_value, 0xFF0000FFu);
  EXPECT_EQ(out[0]->texture, nullptr);
  EXPECT_EQ(out[0]->width, 0.0f);
  EXPECT_EQ(out[0]->advance, 0.0f);
  EXPECT_EQ(out[0]->tex_right, 1.0f);
  EXPECT_EQ(out[1]->code, uint32_t('a'));
  EXPECT_EQ(out[2]->code, uint32_t('b'));
  // The same tag again is the cached run; reading stops at a non-digit.
  EXPECT_EQ(runs("~<#FF0000FF>")[0], out[0]);
  EXPECT_EQ(font_->tag_map.size(), 1u);
  EXPECT_EQ(runs("~<#12G45678>")[0]->colour_value, 0x12u);
}

TEST_F(TextRuns, AnImageTagGivesAScaledImageRunOnceAndATagWithoutImageNothing) {
  const std::string tag = std::string("~<") + uc::kImageTags[0].tag + ">";
  const auto out = runs((tag + "a").c_str());
  ASSERT_EQ(out.size(), 2u);
  const Glyph* image = out[0];
  ASSERT_NE(image->texture, nullptr);
  EXPECT_EQ(image->code, 0xFFFFFFFFu);
  const float s = uc::kImageRunScale * float(font_->pixel_size);
  EXPECT_EQ(image->width, 2.0f * s);
  EXPECT_EQ(image->height, 2.0f * s);
  EXPECT_EQ(image->offset_y, uc::kImageRunB * s);
  EXPECT_EQ(image->advance, uc::kImageRunC * s);
  EXPECT_EQ(image->colour_value, 0u);
  EXPECT_EQ(runs(tag.c_str())[0], image);  // the tag map's
  // The built-in names match in any case; each spelling is kept for itself.
  std::string lower = tag;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  Glyph* again = runs(lower.c_str())[0];
  EXPECT_NE(again, image);
  EXPECT_EQ(again->texture, image->texture);
  EXPECT_EQ(runs(lower.c_str())[0], again);

  // No image behind the tag: no run, nothing cached, and no null in the runs.
  const std::string other = std::string("~<") + uc::kImageTags[1].tag + ">b";
  const auto missing = runs(other.c_str());
  EXPECT_EQ(codes(missing), std::vector<uint32_t>{'b'});
  EXPECT_EQ(font_->tag_map.count(uc::kImageTags[1].tag), 0u);
}

TEST_F(TextRuns, TagsThatResolveToNothingOrNeverEnd) {
  struct Case {
    const char* text;
    uint32_t tags;
    std::vector<uint32_t> codes;
    uint32_t unresolved;
  } cases[] = {
      {"a~<nothing>b", 1, {'a', 'b'}, 1},
      {"a~<#FF00>b", 1, {'a', 'b'}, 1},  // a '#' tag of another length
      {"a~<b", 1, {'a'}, 0},             // no '>': the rest is dropped
      {"~<A>", 0, {'~', '<', '*', '>'}, 0},  // tags off: four glyphs ('A' has no descriptor)
      {"a~b~", 1, {'a', '~', 'b', '~'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    unresolved_text_tag_count = 0;
    auto out = runs(c.text, c.tags);
    std::vector<uint32_t> got = codes(out);
    // '~', '<', '>' have no descriptor: their runs are copies of '*'.
    for (size_t i = 0; i < got.size(); ++i)
      if (c.codes[i] == '~' || c.codes[i] == '<' || c.codes[i] == '>') got[i] = c.codes[i];
    EXPECT_EQ(got, c.codes);
    EXPECT_EQ(unresolved_text_tag_count, c.unresolved);
  }
  // A tag of 256 characters is too long.
  const std::string long_tag = "a~<" + std::string(256, 'x') + ">b";
  EXPECT_EQ(codes(runs(long_tag.c_str())), std::vector<uint32_t>{'a'});
}

TEST_F(TextRuns, TheLimitCutsWithThreeDots) {
  EXPECT_EQ(codes(runs("abababab", 1, 5)), (std::vector<uint32_t>{'a', 'b', 'a', 'b', 'a', '.', '.', '.'}));
  EXPECT_EQ(codes(runs("ababa", 1, 5)), (std::vector<uint32_t>{'a', 'b', 'a', 'b', 'a'}));
  EXPECT_EQ(codes(runs("ab", 1, 0)), (std::vector<uint32_t>{'.', '.', '.'}));
  const std::string text(1100, 'a');
  EXPECT_EQ(runs(text.c_str(), 1, 5000).size(), 1023u);  // 1,020 and the dots
  EXPECT_EQ(runs(text.c_str(), 1, -1).size(), 1100u);
}

TEST_F(TextRuns, SpacesQuotesAndLineEnds) {
  EXPECT_EQ(codes(runs("a\xC2\xA0" "b")), (std::vector<uint32_t>{'a', ' ', 'b'}));
  EXPECT_EQ(codes(runs("a\xE2\x80\x99")), (std::vector<uint32_t>{'a', '\''}));
  EXPECT_EQ(codes(runs("a\r\nb\n")), (std::vector<uint32_t>{'a', 'b'}));
  EXPECT_TRUE(runs(nullptr).empty());
}

TEST_F(TextRuns, TheDeleteFormsDestroyAndFree) {
  FontDefinition d;
  d.name = "other";
  auto* font = new BitmapFont("media/hd/fonts/runs.fnt", d);
  std::vector<Glyph*> out;
  const std::string image = std::string("~<") + uc::kImageTags[0].tag + ">";
  text_font_append_runs(font, &out, ("~<#11111111>" + image).c_str(), 1, -1);
  EXPECT_EQ(font->tag_map.size(), 2u);
  // The runs and the image's use go with the font (the sanitizers watch).
  EXPECT_EQ(text_font_delete(font, 1), font);
}

TEST(Vec2Rect, HelpersOverBothRecords) {
  Vec2 a, b, out;
  vec2_set(&a, 3, 4);
  vec2_set(&b, 1, -2);
  vec2_add(&out, &a, &b);
  EXPECT_EQ(out.x, 4.0f);
  vec2_sub(&out, &a, &b);
  EXPECT_EQ(out.y, 6.0f);
  vec2_scale(&out, &a, 0.5f);
  EXPECT_EQ(vec2_x(&out), 1.5f);
  vec2_copy_c(&out, &b);
  EXPECT_EQ(vec2_y(&out), -2.0f);
  vec2_divide(&out, &a, 0.0f);
  EXPECT_TRUE(std::isinf(out.x));
  vec2_divide(&out, &a, 3.0f);
  EXPECT_EQ(out.x, 3.0f * float(1.0 / 3.0));
  vec2_set_zero(&out);
  EXPECT_EQ(out.x, 0.0f);

  Rect r;
  rect_set(&r, 0, 0, 10, 20);
  EXPECT_EQ(rect_y_offset(&r), float(std::fma(20.0, uc::kRectYOffsetFactor, 0.0)));
  const Vec2 points[] = {{0, 0}, {10, 20}, {5, 20}, {10.5f, 5}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  const int32_t inside[] = {1, 1, 1, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rect_contains(&r, &points[i]), inside[i]) << i;
  Rect zero;
  rect_set(&zero, 2, 3, 0, 0);
  const Vec2 on{2, 3};
  EXPECT_EQ(rect_contains(&zero, &on), 1);
  Rect copy;
  rect_copy(&copy, &r);
  EXPECT_EQ(copy.height, 20.0f);
  rect_set_zero(&copy);
  EXPECT_EQ(copy.width, 0.0f);
}

}  // namespace
}  // namespace vantor

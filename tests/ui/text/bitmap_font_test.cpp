// The bitmap font over a small descriptor and a 256 x 128 page: the glyph
// records it makes (metrics, flags, texture rectangles), the substitute for
// characters without a descriptor with the cache on and off, a font without
// '*' or without a descriptor file, the layout of UTF-8 texts, registration
// through the font registry, and the rectangle helpers.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "kiln/gfx/image_encode.h"
#include "support/temp_dir.h"
#include "ui/text/bitmap_font.h"
#include "ui/toolkit/ui_rect.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

constexpr const char kDescriptor[] =
    "info face=\"Test\" size=16 padding=1,1,1,1\r\n"
    "common lineHeight=20 base=16\r\n"
    "page id=0 file=\"whatever.png\"\r\n"
    "chars count=6\r\n"
    "char id=9 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=0\r\n"
    "char id=10 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=0\r\n"
    "char id=32 x=0 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=8\r\n"
    "char id=42 x=80 y=0 width=8 height=16 xoffset=1 yoffset=4 xadvance=7\r\n"
    "char id=65 x=16 y=32 width=8 height=16 xoffset=2 yoffset=3 xadvance=9\r\n"
    "char id=233 x=24 y=32 width=8 height=16 xoffset=0 yoffset=0 xadvance=8\r\n"
    "kerning first=65 second=86 amount=-2\r\n";

// The descriptor without its '*' line.
std::string without_star() {
  std::string d = kDescriptor;
  const size_t at = d.find("char id=42");
  d.erase(at, d.find('\n', at) + 1 - at);
  return d;
}

// A clear 256 x 128 page.
std::string sample_page() {
  const std::vector<uint8_t> pixels(256 * 128 * 4, 0);
  const std::vector<uint8_t> png = kiln::gfx::png_encode_rgba(256, 128, pixels.data());
  return std::string(png.begin(), png.end());
}

class BitmapFontTest : public ::testing::Test {
 protected:
  BitmapFontTest() {
    dir_.write("media/hd/fonts/test.fnt", kDescriptor);
    dir_.write("media/hd/fonts/test.png", sample_page());
    dir_.write("media/hd/fonts/nostar.fnt", without_star());
    dir_.write("media/hd/fonts/nostar.png", sample_page());
    dir_.write("media/hd/fonts/upper.FNT", kDescriptor);
    dir_.write("media/hd/fonts/upper.png", sample_page());
  }
  void TearDown() override { glyph_cache_off = 0; }
  static FontDefinition definition(const char* name) {
    FontDefinition d;
    d.name = name;
    return d;
  }
  test::TempDir dir_;
  std::unique_ptr<UiServicesScope> services_ = std::make_unique<UiServicesScope>(dir_.path().string());
};

TEST_F(BitmapFontTest, GlyphsFromTheirDescriptors) {
  BitmapFont font("media/hd/fonts/test.fnt", definition("test"));
  EXPECT_EQ(font.name, "test");
  ASSERT_NE(bitmap_font_texture(&font), nullptr);
  ASSERT_EQ(font.glyph_cache.size(), 1u);  // '*' is made at construction
  EXPECT_EQ(font.glyph_cache.begin()->first, 42u);

  Glyph* a = font.glyph_of('A');
  EXPECT_EQ(glyph_missing, 0);
  EXPECT_EQ(a->code, 65u);
  EXPECT_EQ(a->flags, 0u);
  EXPECT_EQ(a->width, 8.0f);
  EXPECT_EQ(a->height, 16.0f);
  EXPECT_EQ(a->offset_x, 2.0f);
  EXPECT_EQ(a->offset_y, 17.0f);  // the line height above minus the y offset
  EXPECT_EQ(a->advance, 9.0f);
  EXPECT_EQ(a->tex_left, 0.0625f);
  EXPECT_EQ(a->tex_top, 0.25f);
  EXPECT_EQ(a->tex_right, 0.09375f);
  EXPECT_EQ(a->tex_bottom, 0.375f);
  EXPECT_EQ(font.glyph_of('A'), a);  // cached

  struct {
    uint32_t code, flags;
  } flags[] = {{32, 17}, {10, 18}, {9, 20}, {42, 0}, {233, 0}};
  for (const auto& f : flags) EXPECT_EQ(font.glyph_of(f.code)->flags, f.flags) << f.code;
  EXPECT_EQ(font_glyph_create(&font, 'A'), 1);
  EXPECT_EQ(font.glyph_of('A'), a);  // made again in place
}

TEST_F(BitmapFontTest, CharactersWithoutADescriptorCopyTheStar) {
  BitmapFont font("media/hd/fonts/test.fnt", definition("test"));
  const Glyph star = *font.glyph_of('*');
  glyph_cache_off = 1;
  const size_t cached = font.glyph_cache.size();
  Glyph* z = font.glyph_of('Z');
  EXPECT_EQ(glyph_missing, 1);
  EXPECT_EQ(font.glyph_cache.size(), cached);
  EXPECT_EQ(z->code, 42u);  // the whole record, code included
  EXPECT_EQ(z->advance, star.advance);
  EXPECT_EQ(z->tex_left, star.tex_left);
  Glyph* q = font.glyph_of('q');
  EXPECT_EQ(q, z);  // the one uncached substitute: earlier pointers stay valid
  font.glyph_of('A');
  EXPECT_EQ(glyph_missing, 0);

  glyph_cache_off = 0;
  Glyph* cached_z = font.glyph_of('Z');
  EXPECT_EQ(font.glyph_cache.count('Z'), 1u);
  EXPECT_EQ(cached_z->code, 42u);
  EXPECT_EQ(font.glyph_of('Z'), cached_z);
}

TEST_F(BitmapFontTest, WithoutAStarOrADescriptorFileTheSubstituteIsEmpty) {
  BitmapFont font("media/hd/fonts/nostar.fnt", definition("nostar"));
  EXPECT_TRUE(font.glyph_cache.empty());
  Glyph* z = font.glyph_of('Z');
  EXPECT_EQ(glyph_missing, 1);
  EXPECT_TRUE(font.glyph_cache.empty());
  EXPECT_EQ(z->code, 0u);
  EXPECT_EQ(z->advance, 0.0f);
  EXPECT_EQ(z->width, 0.0f);

  BitmapFont none("media/hd/fonts/none.fnt", definition("none"));
  EXPECT_EQ(bitmap_font_texture(&none), nullptr);
  std::vector<Glyph*> out;
  none.layout(&out, "AB\n", 1, -1);
  ASSERT_EQ(out.size(), 2u);  // a line feed gives no run
  for (Glyph* g : out) EXPECT_EQ(g->advance, 0.0f);
}

TEST_F(BitmapFontTest, LayoutDecodesUtf8AndCutsAtTheLengthWithDots) {
  BitmapFont font("media/hd/fonts/test.fnt", definition("test"));
  struct Case {
    const char* text;
    int32_t length;
    std::vector<uint32_t> codes;  // the glyphs' own codes
  } cases[] = {
      {"A \xC3\xA9*", -1, {65, 32, 233, 42}},
      {"A \xC3\xA9*", 2, {65, 32, 42, 42, 42}},  // three dots, '*' copies here
      {"A\tZ", -1, {65, 9, 42}},
      {"", -1, {}},
      {"A\xFF" "A", -1, {65}},  // cut before a malformed sequence
      {"A~<NOPE>", 2, {65, 42, 42, 42, 42}},  // a cut inside the tag's opening shows its '~'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Glyph*> out;
    font.layout(&out, c.text, 1, c.length);
    std::vector<uint32_t> codes;
    for (Glyph* g : out) codes.push_back(g->code);
    EXPECT_EQ(codes, c.codes);
  }
  std::vector<Glyph*> out;
  font.layout(&out, nullptr, 1, -1);
  EXPECT_TRUE(out.empty());
}

// An all-ASCII text read from its bytes lays out as its transcoded codes
// do: seeded texts of ASCII, tags, line ends and UTF-8 pieces (some
// malformed), with and without markup and under several limits, give the
// same runs in the same order and leave the same unresolved tag count.
TEST_F(BitmapFontTest, AsciiTextsLayOutAsTheirTranscodedCodes) {
  BitmapFont font("media/hd/fonts/test.fnt", definition("test"));
  const char* const pieces[] = {"A",       "Z",  " ",     "*",  "\t", "\n", "\r",       "~",           "<",
                                ">",       "~<", "~<#FF00FF00>", "~<#12>", "~<NOPE>", "~<AB", "\x7F",
                                "\xC3\xA9", "\xE2\x80\x99", "\xC2\xA0", "\xFF", "\xC3"};
  const int32_t limits[] = {-1, 0, 1, 2, 3, 7, 40, 5000};
  uint32_t x = 99;
  auto next = [&x] { return x = x * 1664525u + 1013904223u; };
  for (int i = 0; i < 600; ++i) {
    std::string text;
    const uint32_t n = next() >> 28;
    for (uint32_t k = 0; k < n; ++k) text += pieces[(next() >> 8) % std::size(pieces)];
    const uint32_t tags = (next() >> 20) & 1;
    const int32_t limit = limits[(next() >> 12) % std::size(limits)];
    SCOPED_TRACE(testing::Message() << i << " '" << text << "' " << tags << " " << limit);
    std::vector<Glyph*> plain, fast;
    const uint32_t before = unresolved_text_tag_count;
    text_font_append_runs_plain(&font, &plain, text.c_str(), tags, limit);
    const uint32_t plain_unresolved = unresolved_text_tag_count - before;
    text_font_append_runs(&font, &fast, text.c_str(), tags, limit);
    ASSERT_EQ(fast, plain);
    ASSERT_EQ(unresolved_text_tag_count - before - plain_unresolved, plain_unresolved);
  }
}

// The first codes' table answers as the map does: a font asked through
// glyph_of and one asked through the map alone, code by code on seeded
// sequences (known and unknown codes, the cache turned on and off, codes
// past the table), hand out equal records, cache the same codes, set the
// same missing flag and reuse a record exactly when the other does.
TEST_F(BitmapFontTest, TheCodeTableAnswersAsTheMap) {
  const auto fields = [](const Glyph& g) {
    return std::make_tuple(g.width, g.height, g.offset_x, g.offset_y, g.advance, g.tex_left, g.tex_top, g.tex_right,
                           g.tex_bottom, g.code, g.flags, g.texture, g.colour_value);
  };
  const uint32_t pool[] = {9, 10, 32, 42, 65, 66, 90, 200, 233, 255, 256, 0x2019, 0x4E00};
  for (const char* path : {"media/hd/fonts/test.fnt", "media/hd/fonts/nostar.fnt"}) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
      SCOPED_TRACE(std::string(path) + " seed " + std::to_string(seed));
      BitmapFont fast(path, definition("fast"));
      BitmapFont plain(path, definition("plain"));
      std::vector<const Glyph*> seen_fast, seen_plain;
      uint32_t x = seed;
      for (int i = 0; i < 400; ++i) {
        x = x * 1664525u + 1013904223u;
        const uint32_t code = pool[(x >> 8) % std::size(pool)];
        glyph_cache_off = (x >> 24) % 5 == 0 ? 1 : 0;
        const Glyph* a = fast.glyph_of(code);
        const uint8_t missing_fast = glyph_missing;
        const Glyph* b = plain.glyph_of_in_map(code);
        ASSERT_EQ(missing_fast, glyph_missing) << i;
        ASSERT_EQ(fields(*a), fields(*b)) << i;
        ASSERT_EQ(fast.glyph_cache.size(), plain.glyph_cache.size()) << i;
        for (size_t k = 0; k < seen_fast.size(); ++k)
          ASSERT_EQ(seen_fast[k] == a, seen_plain[k] == b) << i;
        seen_fast.push_back(a);
        seen_plain.push_back(b);
      }
      glyph_cache_off = 0;
    }
  }
}

TEST_F(BitmapFontTest, TheRegistryMakesBitmapFontsForFontFiles) {
  NameStack* stack = nullptr;
  font_stack_get(&stack);
  ASSERT_NE(stack, nullptr);
  FontDefinition d = definition("test");
  d.path = "media/hd/fonts/upper.FNT";  // the extension in any case
  Font* font = font_register(stack, &d);
  ASSERT_NE(font, nullptr);
  auto* bitmap = dynamic_cast<BitmapFont*>(font);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_NE(bitmap_font_texture(bitmap), nullptr);
  EXPECT_GT(bitmap->glyph_cache.size(), 1u);  // the warm-up text laid out
  d.name = "other";
  d.path = "media/hd/fonts/test.txt";
  EXPECT_EQ(font_register(stack, &d), nullptr);
}

// The quick cast answers as dynamic_cast does for a bitmap font, a class
// made from one, another font and none.
TEST_F(BitmapFontTest, TheBitmapFontOfAFontIsTheDynamicCast) {
  struct Derived final : BitmapFont {
    using BitmapFont::BitmapFont;
  };
  struct Other final : Font {
    using Font::Font;
    void layout(std::vector<Glyph*>*, const char*, uint8_t, int32_t) override {}
  };
  const FontDefinition d = definition("test");
  BitmapFont plain("media/hd/fonts/test.fnt", d);
  Derived derived("media/hd/fonts/test.fnt", d);
  Other other(d);
  const Font* fonts[] = {&plain, &derived, &other, nullptr};
  for (const Font* f : fonts) EXPECT_EQ(bitmap_font_of(f), dynamic_cast<const BitmapFont*>(f));
  EXPECT_EQ(bitmap_font_of(&derived), &derived);
}

TEST(Rect, Helpers) {
  Rect r;
  rect_set(&r, 2, 3, 10, 20);
  EXPECT_EQ(rect_right(&r), 12.0f);
  EXPECT_EQ(rect_bottom(&r), 23.0f);
  EXPECT_EQ(rect_centre_x(&r), 7.0f);
  rect_set_position(&r, 5, 6);
  EXPECT_EQ(r.x, 5.0f);
  EXPECT_EQ(r.width, 10.0f);
  rect_from_points(&r, 16, 32);
  EXPECT_EQ(r.x, 16.0f);
  EXPECT_EQ(r.y, 32.0f);
  EXPECT_EQ(r.width, 0.0f);
  EXPECT_EQ(r.height, 0.0f);
  rect_set_from(&r, 1, 2, 3, 4);
  EXPECT_EQ(r.height, 4.0f);

  struct {
    Rect a, b;
    int32_t want;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, 1},   // touching
      {{0, 0, 10, 10}, {10.5f, 0, 5, 5}, 0},
      {{0, 0, 10, 10}, {-5, 2, 5, 1}, 1},
      {{0, 0, 10, 10}, {2, 10.5f, 1, 1}, 0},
      {{0, 0, 10, 10}, {2, -3, 1, 2}, 0},
      {{0, 0, 10, 10}, {2, 2, 1, 1}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(rect_overlaps(&c.a, &c.b), c.want) << c.b.x << "," << c.b.y;
}

}  // namespace
}  // namespace vantor

#include "core/text/font_descriptor.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text_test_support.h"

namespace vantor {
namespace {

// CRLF line ends, both count lines, two char lines of one id, a char line
// without its id, a kerning line, a line of no kind and a last char line
// without a line feed.
const std::string kDescriptor =
    "info face=\"Test\" size=32 bold=0 padding=1,2,3,4 spacing=1,1\r\n"
    "common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1\r\n"
    "page id=0 file=\"test_0.png\"\r\n"
    "chars count=4\r\n"
    "char id=65 x=1 y=2 width=3 height=4 xoffset=-5 yoffset=6 xadvance=7 page=0\r\n"
    "char id=65   x=10.5  y=20    width=30    height=40    xoffset=-1    yoffset=2     xadvance=17\r\n"
    "char x=5 y=6\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=86  amount=-2\r\n"
    "something else=1\r\n"
    "\r\n"
    "char xadvance=18 id=86 y=20 x=30 width=19 height=22 xoffset=0 yoffset=7";

void expect_glyph(const FontGlyph& g, uint32_t id, float x, float y, float w, float h, int xo, int yo, int xa) {
  EXPECT_EQ(g.id, id);
  EXPECT_EQ(g.x, x);
  EXPECT_EQ(g.y, y);
  EXPECT_EQ(g.width, w);
  EXPECT_EQ(g.height, h);
  EXPECT_EQ(g.xoffset, xo);
  EXPECT_EQ(g.yoffset, yo);
  EXPECT_EQ(g.xadvance, xa);
}

TEST(FontDescriptor, ReadsEveryLineKind) {
  FontDescriptor d;
  font_descriptor_parse(&d, kDescriptor.data(), kDescriptor.size(), "fonts/test.fnt");
  EXPECT_EQ(d.pad_top, 1);
  EXPECT_EQ(d.pad_right, 2);
  EXPECT_EQ(d.pad_bottom, 3);
  EXPECT_EQ(d.pad_left, 4);
  EXPECT_EQ(d.line_height, 36);
  EXPECT_EQ(d.page_name, "fonts/test.fnt");  // named after the descriptor, not the line
  ASSERT_EQ(d.glyphs.size(), 3u);
  EXPECT_EQ(d.chars, (std::set<uint32_t>{0, 65, 86}));
  expect_glyph(d.glyphs.at(65), 65, 10.5f, 20, 30, 40, -1, 2, 17);  // the second line, whole
  expect_glyph(d.glyphs.at(86), 86, 30, 20, 19, 22, 0, 7, 18);      // the last line, any order
  expect_glyph(d.glyphs.at(0), 0, 5, 6, 0, 0, 0, 0, 0);             // what the line lacks stays 0
  EXPECT_EQ(d.kernings, (std::map<int32_t, int32_t>{{0x00410056, -2}}));
}

TEST(FontDescriptor, LineHandlersTable) {
  const struct {
    const char* line;
    int32_t pads[4];  // left, top, right, bottom
    int32_t line_height;
    size_t glyphs;
    size_t kernings;
  } cases[] = {
      {"info face=a padding=5,6,7,8\r", {8, 5, 6, 7}, 99, 0, 0},
      {"info face=a padding=5,6", {9, 5, 6, 9}, 99, 0, 0},  // values that scan are taken
      {"info face=a padding=x,6,7,8", {9, 9, 9, 9}, 99, 0, 0},
      {"info face=a spacing=1,1", {9, 9, 9, 9}, 99, 0, 0},  // no padding attribute
      {"info size=3 padding=1,1,1,1", {9, 9, 9, 9}, 99, 0, 0},  // not an info line of the format
      {"common lineHeight=12\r", {9, 9, 9, 9}, 12, 0, 0},
      {"common lineHeight=abc base=3", {9, 9, 9, 9}, 99, 0, 0},
      {"common lineHeigh", {9, 9, 9, 9}, 99, 0, 0},  // shorter than the prefix
      {"chars count=5", {9, 9, 9, 9}, 99, 0, 0},
      {"kernings count=5", {9, 9, 9, 9}, 99, 0, 0},
      {"kerning first=1 second=2", {9, 9, 9, 9}, 99, 0, 0},  // no amount: nothing stored
      {"kerning first=1 second=2 amount=3", {9, 9, 9, 9}, 99, 0, 1},
      {"char id=66\r", {9, 9, 9, 9}, 99, 1, 0},
      {"", {9, 9, 9, 9}, 99, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    FontDescriptor d;
    d.pad_left = d.pad_top = d.pad_right = d.pad_bottom = 9;
    d.line_height = 99;
    const std::string line = c.line;
    font_descriptor_parse(&d, line.data(), line.size(), "f");
    EXPECT_EQ(d.pad_left, c.pads[0]);
    EXPECT_EQ(d.pad_top, c.pads[1]);
    EXPECT_EQ(d.pad_right, c.pads[2]);
    EXPECT_EQ(d.pad_bottom, c.pads[3]);
    EXPECT_EQ(d.line_height, c.line_height);
    EXPECT_EQ(d.glyphs.size(), c.glyphs);
    EXPECT_EQ(d.chars.size(), c.glyphs);
    EXPECT_EQ(d.kernings.size(), c.kernings);
  }
}

TEST(FontDescriptor, KerningKeysKeepTheLow16BitsOfEachCode) {
  EXPECT_EQ(kerning_pair_key(65, 86), 0x00410056);
  EXPECT_EQ(kerning_pair_key(0x10041, 86), kerning_pair_key(0x41, 86));
  EXPECT_EQ(kerning_pair_key(1, -1), 0x0001FFFF);
  EXPECT_EQ(kerning_pair_key(0xFFFF, 0), int32_t(0xFFFF0000u));
  // A repeated pair replaces the amount.
  FontDescriptor d;
  const std::string text = "kerning first=65 second=86 amount=-2\nkerning first=65601 second=86 amount=4\n";
  font_descriptor_parse(&d, text.data(), text.size(), "f");
  EXPECT_EQ(d.kernings, (std::map<int32_t, int32_t>{{0x00410056, 4}}));
}

class FontDescriptorFiles : public test::TextRootTest {};

TEST_F(FontDescriptorFiles, LoadThroughTheSearchRoots) {
  write("fonts/test.fnt", kDescriptor);
  write("fonts/empty.fnt", "");
  write("fonts/zero.fnt", std::string("common lineHeight=5\n\0char id=1\n", 31));

  FontDescriptor d;
  d.line_height = 77;
  EXPECT_EQ(font_descriptor_load(&d, "fonts/none.fnt"), 0);
  EXPECT_EQ(font_descriptor_load(&d, "fonts/empty.fnt"), 1);
  EXPECT_EQ(d.line_height, 77);
  EXPECT_TRUE(d.page_name.empty());
  EXPECT_EQ(font_descriptor_load(&d, "fonts/zero.fnt"), 1);  // the zero byte ends the text
  EXPECT_EQ(d.line_height, 5);
  EXPECT_TRUE(d.glyphs.empty());
  EXPECT_EQ(font_descriptor_load(&d, "fonts/test.fnt"), 1);
  EXPECT_EQ(d.line_height, 36);
  EXPECT_EQ(d.page_name, "fonts/test.fnt");
  EXPECT_EQ(d.glyphs.size(), 3u);
}

}  // namespace
}  // namespace vantor

// Fonts of the text tests: a small line font (A V W L T Y F, the two-part
// symbols 3 and 5, a glyph without segments and one without an end marker)
// with metrics of its own, and a bitmap font over a three-glyph descriptor
// with a 1 x 1 page.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/font_descriptor.h"
#include "core/text/font_stack.h"
#include "core/text/line_font.h"
#include "core/text/text_constants.h"
#include "core/text/text_layout.h"
#include "core/text/transcode.h"

namespace vantor::test {

// Metrics unlike the built-in font's, every one distinct.
inline LineFontMetrics fixture_line_metrics() {
  LineFontMetrics m;
  m.letter_gap = 0.1f;
  m.small_scale = 0.625f;
  m.kerning[0] = -0.0703125f;
  m.kerning[1] = -0.046875f;
  m.kerning[2] = 0.015625f;
  m.kerning[3] = 0.03125f;
  m.raise = 0.3f;
  m.end_marker_threshold = -0.5f;
  m.half_width_3d = 0.25f;
  m.outline_side = 2.0f;
  m.outline_half_width = 3.0f;
  return m;
}

// Installs the fixture line font for a test's life and restores the
// built-in one after.
class FixtureLineFont {
 public:
  FixtureLineFont() {
    const LineFontMetrics m = fixture_line_metrics();
    auto add = [&](uint32_t code, float width, std::vector<LineSegment> segments, bool marker = true) {
      LineGlyph g{};
      g.code = code | 0xAB000000u;  // upper bits the set-up clears
      g.width = width;
      for (int k = 0; k < kLineGlyphSegments; ++k) g.segments[k] = {0.25f, 0.0f, 0.0f, 0.0f};
      for (size_t k = 0; k < segments.size(); ++k) g.segments[k] = segments[k];
      if (marker) g.segments[segments.size()] = {m.end_marker_threshold - 1.0f, 0, 0, 0};
      g.segment_count = 999;
      records.push_back(g);
    };
    add(0, 0.5f, {{0, 0, 1, 1}});
    add('A', 0.75f, {{0, 1, 0.5f, 0}, {0.5f, 0, 1, 1}, {0.25f, 0.5f, 0.75f, 0.5f}});
    add('V', 0.6875f, {{0, 0, 0.5f, 1}, {0.5f, 1, 1, 0}});
    add('W', 1.0f, {{0, 0, 0.25f, 1}, {0.25f, 1, 0.5f, 0.5f}, {0.5f, 0.5f, 0.75f, 1}, {0.75f, 1, 1, 0}});
    add('L', 0.5625f, {{0, 0, 0, 1}, {0, 1, 1, 1}});
    add('T', 0.625f, {{0, 0, 1, 0}, {0.5f, 0, 0.5f, 1}});
    add('Y', 0.65625f, {{0, 0, 0.5f, 0.5f}, {1, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 1}});
    add('F', 0.59375f, {{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0.5f, 0.75f, 0.5f}});
    add(kLineCodeSymbolA, 0.875f,
        {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}, {0.25f, 0.25f, 0.75f, 0.75f}, {0.75f, 0.25f, 0.25f, 0.75f}});
    add(kLineCodeSymbolB, 0.8125f,
        {{0.5f, 0, 1, 0.375f}, {1, 0.375f, 0.75f, 1}, {0.75f, 1, 0.25f, 1}, {0.25f, 1, 0, 0.375f},
         {0, 0.375f, 0.5f, 0}, {0.5f, 0.25f, 0.75f, 0.75f}, {0.75f, 0.75f, 0.25f, 0.75f}});
    add(' ', 0.4375f, {});
    add('Z', 0.5f, {}, false);  // 22 used slots and no end marker
    add(201, 0.75f, {{0, 0, 1, 0}});  // E acute, so 233 aliases it
    line_font_install(records.data(), int32_t(records.size()), m);
    line_font_init();
  }
  ~FixtureLineFont() {
    line_font_install(nullptr, 0, LineFontMetrics{});
    line_font_init();
  }
  const LineGlyph& glyph(int32_t c) const { return line_font_glyph_of(c); }

  std::vector<LineGlyph> records;
};

// The bitmap font's descriptor: space, 'A' and '.', on a 1 x 1 page.
inline constexpr const char kFixtureDescriptor[] =
    "info face=\"Fixture\" size=12 padding=0,0,0,0\n"
    "common lineHeight=14 base=11\n"
    "page id=0 file=\"fixture_0.png\"\n"
    "chars count=3\n"
    "char id=32 x=0.5 y=0.5 width=0 height=0 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=65 x=0.25 y=0.5 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n"
    "char id=46 x=0.75 y=0.125 width=2 height=2 xoffset=0 yoffset=10 xadvance=3\n";

// A bitmap font: one glyph per code point, flags for space, newline and
// tab, metrics and texture rectangles from its descriptor (a code without
// one measures nothing).
class FixtureFont : public Font {
 public:
  explicit FixtureFont(const FontDefinition& definition) : Font(definition) {
    font_descriptor_parse(&descriptor, kFixtureDescriptor, sizeof kFixtureDescriptor - 1, "fixture.fnt");
    texture = &page;
    ++live;
  }
  ~FixtureFont() override { --live; }

  void layout(std::vector<Glyph*>* out, const char* text, uint8_t markup, int32_t length) override {
    ++layouts;
    const uint32_t* codes = utf8_to_utf32_scratch(text);
    for (int32_t i = 0; codes[i] != 0 && (length < 0 || i < length); ++i) out->push_back(glyph_of(codes[i]));
  }

  Glyph* glyph_of(uint32_t code) {
    std::unique_ptr<Glyph>& slot = cache[code];
    if (slot) return slot.get();
    slot = std::make_unique<Glyph>();
    Glyph& g = *slot;
    glyph_item_init(&g);
    g.code = code;
    if (code == '\n') g.flags = kGlyphNewlineFlags;
    if (code == '\t') g.flags = kGlyphTabFlags;
    if (code == ' ') g.flags = kGlyphSpaceFlags;
    auto it = descriptor.glyphs.find(code);
    // A code without a descriptor is told apart by its texture's left edge.
    if (it == descriptor.glyphs.end()) g.tex_left = float(code);
    if (it != descriptor.glyphs.end()) {
      const FontGlyph& d = it->second;
      g.width = d.width;
      g.height = d.height;
      g.offset_x = float(d.xoffset);
      g.offset_y = float(descriptor.line_height - d.yoffset);
      g.advance = float(d.xadvance);
      g.tex_left = d.x / kPageSize;
      g.tex_top = d.y / kPageSize;
      g.tex_right = (d.x + d.width) / kPageSize;
      g.tex_bottom = (d.y + d.height) / kPageSize;
    }
    return &g;
  }

  static constexpr float kPageSize = 1.0f;
  static inline int live = 0;
  FontDescriptor descriptor;
  std::map<uint32_t, std::unique_ptr<Glyph>> cache;
  unsigned char page = 0;  // the 1 x 1 page texture's handle
  int layouts = 0;
};

inline Font* fixture_font_make(const char*, const FontDefinition& definition) { return new FixtureFont(definition); }

// The bitmap font registered on a stack of its own as its current font, and
// a text context over that stack, for the holder's life.
struct FixtureFontContext {
  FixtureFontContext() {
    font_maker_set(&fixture_font_make);
    FontDefinition d;
    d.name = "fixture";
    d.path = "fixture.fnt";
    font_register(&stack, &d);
    const char* name = "fixture";
    name_stack_push(&stack, &name);
    text_context_create(&context);
    context->font_stack = &stack;
  }
  ~FixtureFontContext() {
    delete context;
    name_stack_destroy(&stack);
    font_maker_set(nullptr);
  }
  FixtureFontContext(const FixtureFontContext&) = delete;
  FixtureFontContext& operator=(const FixtureFontContext&) = delete;

  NameStack stack;
  TextRenderContext* context = nullptr;
};

}  // namespace vantor::test

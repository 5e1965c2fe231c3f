// The immediate text draw: on seeded cases (strings with missing glyphs and
// line breaks, every font, alignments, scales and line widths, the glyph
// cache on and off, the font records loaded again) a draw appends the same
// commands whether or not the text was measured just before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/text/text_constants.h"
#include "support/seeded_draws.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/immediate_text.h"
#include "ui/text/ui_fonts.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

class ImmediateText : public UiContentTest {};

// Pool 0's commands, field by field, as bytes.
std::vector<uint8_t> drawn() {
  std::vector<uint8_t> out;
  const auto put = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  for (DrawCommand* c : pool_commands()) {
    put(c->rect, sizeof(c->rect));
    put(c->uv, sizeof(c->uv));
    put(&c->colour0, sizeof(c->colour0));
    put(&c->colour1, sizeof(c->colour1));
    put(&c->state.program, sizeof(c->state.program));
    put(&c->state.texture, sizeof(c->state.texture));
    put(&c->state.mode, sizeof(c->state.mode));
    put(&c->state.flags, sizeof(c->state.flags));
    put(&c->transform, sizeof(c->transform));
    put(&c->sort_key, sizeof(c->sort_key));
    put(&c->clip_count, sizeof(c->clip_count));
  }
  return out;
}

TEST_F(ImmediateText, AMeasureBeforeTheDrawChangesNothingDrawn) {
  const char* strings[] = {"", "HELLO", "+1,250", "two\nlines", "\xC3\xA9t\xC3\xA9", "\x7F\x01 missing",
                           "a long line that wraps at narrow widths"};
  const float scales[] = {1.0f, 0.5f, 1.75f};
  const float widths[] = {kTextDefaultLineWidth, 40.0f, 0.0f};
  const Vec4 c1{1.0f, 0.5f, 0.25f, 0.75f}, c2{0.0f, 1.0f, 0.5f, 1.0f}, c3{0.2f, 0.2f, 0.2f, 1.0f};
  size_t commands = 0;
  for (uint32_t seed : {5u, 77u, 901u}) {
    SCOPED_TRACE(seed);
    test::SeededDraws next{seed};
    for (int step = 0; step < 200; ++step) {
      if (next(12) == 0) ui_fonts_load_rest();
      glyph_cache_off = next(5) == 0 ? 1 : 0;
      const char* text = strings[next(std::size(strings))];
      const int32_t font = int32_t(next(6)) - 1;
      const int32_t word2 = int32_t(next(3));
      const int32_t alignment = int32_t(next(3));
      const float scale = scales[next(std::size(scales))];
      const float width = widths[next(std::size(widths))];
      const Vec4 at{float(next(1280)), float(next(720)), 0.0f, 1.0f};
      // Either one first, so either may make the glyphs.
      const bool measured_first = next(2) == 0;
      std::vector<uint8_t> plain, measured;
      for (int pass = 0; pass < 2; ++pass) {
        const bool measure = (pass == 0) == measured_first;
        draw_pools_clear();
        if (measure) {
          float b[4];
          ui_measure_text(b, &at, text, font, word2, alignment, 1.0f, width);
        }
        ui_draw_text(&at, text, font, word2, alignment, &c1, &c2, &c3, scale, width);
        (measure ? measured : plain) = drawn();
      }
      SCOPED_TRACE(testing::Message() << "step " << step << " text " << text << " font " << font);
      ASSERT_EQ(plain, measured);
      commands += size_t(draw_pools()[0].count);
    }
  }
  EXPECT_GT(commands, 1000u);
  glyph_cache_off = 0;
  draw_pools_clear();
}

// The kept measures against the plain measure on seeded cases: the same
// few strings again and again at moving points, with every font, the glyph
// cache on and off, the layout switched off and the fonts loaded again.
TEST_F(ImmediateText, AKeptMeasureIsThePlainMeasure) {
  const char* strings[] = {"+250",      "+1,250", "HELLO", "two\nlines", "\x7F\x01 missing", "x",
                           "a long line that wraps at narrow widths and runs past the kept room"};
  const float widths[] = {kTextDefaultLineWidth, 40.0f, 0.0f};
  for (uint32_t seed : {3u, 41u, 606u}) {
    SCOPED_TRACE(seed);
    test::SeededDraws next{seed};
    for (int step = 0; step < 400; ++step) {
      if (next(40) == 0) ui_fonts_load_rest();
      glyph_cache_off = next(8) == 0 ? 1 : 0;
      text_layout_switch = next(30) == 0 ? 1 : 0;
      const char* text = strings[next(std::size(strings))];
      const int32_t font = int32_t(next(6)) - 1;
      const int32_t word2 = int32_t(next(3));
      const float width = widths[next(std::size(widths))];
      const float scale = next(2) ? 1.0f : 1.5f;
      const Vec4 at{float(next(1280)), float(next(720)), 0.0f, 1.0f};
      float kept[4], plain[4];
      ui_measure_text(kept, &at, text, font, word2, 1, scale, width);
      ui_measure_text_plain(plain, &at, text, font, word2, 1, scale, width);
      ASSERT_EQ(std::memcmp(kept, plain, sizeof kept), 0) << "step " << step << " text " << text << " font " << font;
    }
  }
  text_layout_switch = 0;
  glyph_cache_off = 0;
}

}  // namespace
}  // namespace vantor

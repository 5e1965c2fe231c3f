// The immediate text draw: on seeded cases (strings with missing glyphs and
// line breaks, every font, alignments, scales and line widths, the glyph
// cache on and off, the font records loaded again) a draw appends the same
// commands whether or not the text was measured just before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/text/font_stack.h"
#include "core/text/text_constants.h"
#include "render/device/render_state.h"
#include "ui/constants.h"
#include "support/seeded_draws.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/immediate_text.h"
#include "ui/text/ui_fonts.h"
#include "ui/text/ui_text.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

class ImmediateText : public UiContentTest {};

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
        (measure ? measured : plain) = pool_command_bytes();
      }
      SCOPED_TRACE(testing::Message() << "step " << step << " text " << text << " font " << font);
      ASSERT_EQ(plain, measured);
      commands += size_t(draw_command_pools()[0].count);
    }
  }
  EXPECT_GT(commands, 1000u);
  glyph_cache_off = 0;
  draw_pools_clear();
}

// A text drawn centred on its y lies inside the box its measure gives round
// that y, whatever its height: one line, or wrapped lines of odd height.
TEST_F(ImmediateText, ACentredTextDrawsInsideItsBox) {
  struct Case {
    const char* text;
    float width;
  } cases[] = {{"Hello, gjy|_'", kTextDefaultLineWidth}, {"HELLO WORLD AGAIN", 60.0f}, {"TWO\nLINES", kTextDefaultLineWidth}};
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  const float k = ui_constants::kTextCentreFactor;
  for (int32_t font = 0; font < ui_constants::kUiFontCount; ++font)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "font " << font << " '" << c.text << "' width " << c.width);
      const Vec4 at{400.0f, 300.0f, 0.0f, 1.0f};
      float b[4];
      ui_measure_text(b, &at, c.text, font, 2, 1, 1.0f, c.width);
      const float h = b[3] - b[1];
      draw_pools_clear();
      ui_draw_text(&at, c.text, font, 2, 1, &white, &white, &white, 1.0f, c.width);
      const ShownBox shown = shown_box(font, pool_commands());
      ASSERT_LE(shown.y0, shown.y1);
      EXPECT_GE(shown.y0, at.y - h * k);
      EXPECT_LE(shown.y1, at.y + h * (1.0f - k));
    }
  draw_pools_clear();
}

// The draw as first written: the measure under a second push of the same
// font, always laid out, and the request filled again for the draw.
void plain_draw_text(const Vec4* position, const char* text, int32_t font, int32_t word2, int32_t alignment,
                     const Vec4* colour1, const Vec4* colour2, const Vec4* colour3, float scale, float value1) {
  const UiFontRecord* record = ui_font_record_addr(font);
  if (text == nullptr || ui_font_record_is_zero(record)) return;
  RenderState state;
  render_state_copy_construct(&state, &render_state_defaults()[0]);
  {
    UiFontScope scope(font);
    float offset_y = 0.0f;
    if (alignment != 0) {
      float b[4];
      ui_measure_text_plain(b, position, text, font, word2, alignment, 1.0f, value1);
      offset_y = alignment == 2 ? b[3] - b[1]
                                : ui_text_centred_offset_snapped((b[3] - b[1]) * ui_constants::kTextDrawCentreFactor - b[1]);
    }
    UiTextDrawParams p;
    ui_text_draw_params_init(&p);
    p.string = text;
    p.layout_word = 0;
    mat44_identity(&p.matrix);
    p.matrix.m[0][0] = p.matrix.m[1][1] = p.matrix.m[2][2] = scale;
    p.matrix.m[3][0] = position->x;
    p.matrix.m[3][1] = position->y;
    p.matrix.m[3][2] = position->z;
    p.matrix.m[3][3] = 1.0f;
    p.halign = word2;
    p.line_width = value1;
    ui_text_params_set_font(&p, record);
    p.markup = 0;
    p.offset_x = 0.0f;
    p.offset_y = offset_y;
    p.colour = *colour1;
    p.colour2 = *colour2;
    p.colour3 = *colour3;
    text_draw(ui_text_layout_service(), &state, &p);
  }
  render_state_destroy(&state);
}

// What a draw leaves besides its commands: the font stack's top and the
// text context's fields the layout sets.
std::vector<uint8_t> left_behind() {
  std::vector<uint8_t> out;
  const auto put = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  NameStack* stack = nullptr;
  font_stack_get(&stack);
  if (stack != nullptr) {
    const size_t names = stack->names.size();
    put(&names, sizeof(names));
    put(&stack->current_value, sizeof(stack->current_value));
  }
  if (TextRenderContext** holder = ui_text_layout_service(); holder != nullptr && *holder != nullptr) {
    const TextRenderContext& c = **holder;
    put(&c.transform, sizeof(c.transform));
    put(&c.pen_x, sizeof(c.pen_x));
    put(&c.pen_y, sizeof(c.pen_y));
    put(&c.scale, sizeof(c.scale));
    put(&c.alignment, sizeof(c.alignment));
    put(&c.colour, sizeof(c.colour));
    put(&c.measure, sizeof(c.measure));
  }
  return out;
}

// Frames of floating scores drawn in the same order, as the play screen
// draws them, against the plain draw: now and then a score's string, font,
// alignment or width changes (and may change back), the glyph cache goes
// off or the fonts are made again; more scores than the kept measures hold
// on some seeds.
TEST_F(ImmediateText, FramesOfScoresDrawAsThePlainDraw) {
  const char* strings[] = {"",     "+250",  "+1,250", "+1", "x2", "HELLO", "two\nlines", "\xC3\xA9t\xC3\xA9",
                           "\x7F\x01 missing", "a long line that wraps at narrow widths and runs past the kept room"};
  const float widths[] = {kTextDefaultLineWidth, 40.0f, 0.0f};
  const Vec4 c1{1.0f, 0.5f, 0.25f, 0.75f}, c2{0.0f, 1.0f, 0.5f, 1.0f}, c3{0.2f, 0.2f, 0.2f, 1.0f};
  struct Score {
    const char* text;
    int32_t font, word2, alignment;
    float width;
  };
  size_t commands = 0;
  for (uint32_t seed : {8u, 52u, 313u, 4040u}) {
    SCOPED_TRACE(seed);
    test::SeededDraws next{seed};
    auto change = [&](Score& s) {
      s.text = strings[next(std::size(strings))];
      s.font = int32_t(next(6)) - 1;
      s.word2 = int32_t(next(3));
      s.alignment = next(4) == 0 ? 0 : 1 + int32_t(next(2));
      s.width = widths[next(std::size(widths))];
    };
    std::vector<Score> scores(4 + next(seed % 2 == 0 ? 10 : 40));
    for (Score& s : scores) change(s);
    for (int frame = 0; frame < 40; ++frame) {
      if (next(25) == 0) ui_fonts_load_rest();
      glyph_cache_off = next(10) == 0 ? 1 : 0;
      if (next(3) == 0) change(scores[next(uint32_t(scores.size()))]);
      for (size_t i = 0; i < scores.size(); ++i) {
        const Score& s = scores[i];
        const float scale = next(2) ? 1.0f : 1.5f;
        const Vec4 at{float(next(1280)), float(next(720)), 0.0f, 1.0f};
        draw_pools_clear();
        plain_draw_text(&at, s.text, s.font, s.word2, s.alignment, &c1, &c2, &c3, scale, s.width);
        const std::vector<uint8_t> want = pool_command_bytes(), want_left = left_behind();
        draw_pools_clear();
        ui_draw_text(&at, s.text, s.font, s.word2, s.alignment, &c1, &c2, &c3, scale, s.width);
        SCOPED_TRACE(testing::Message() << "frame " << frame << " score " << i << " text " << s.text);
        ASSERT_EQ(pool_command_bytes(), want);
        ASSERT_EQ(left_behind(), want_left);
        commands += size_t(draw_command_pools()[0].count);
      }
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

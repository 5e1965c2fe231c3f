// The text element with the sample fonts: defaults and setters, what the
// layout measures, the bounds by vertical alignment and width limits, the
// glyph and outline quads its draw appends, bounds that hold what every
// sample font shows, font 1's wrapping word, line breaks, and fonts that are
// out of range or not loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/text_constants.h"
#include "support/seeded_draws.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/ui_fonts.h"
#include "ui/text/ui_text.h"
#include "../ui_content_support.h"
#include "tools/sample_ui.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

Box measured(UiText* text) {
  float m[4];
  ui_text_measure(m, text);
  return {m[0], m[1], m[2], m[3]};
}

Box bounds_of(UiText* text) {
  float m[4];
  ui_element_get_bounds(m, text);
  return {m[0], m[1], m[2], m[3]};
}

void expect_box(const Box& got, const Box& want) {
  EXPECT_FLOAT_EQ(got.l, want.l);
  EXPECT_FLOAT_EQ(got.t, want.t);
  EXPECT_FLOAT_EQ(got.r, want.r);
  EXPECT_FLOAT_EQ(got.b, want.b);
}

class Text : public UiContentTest {};

TEST_F(Text, DefaultsAndSetters) {
  UiText text;
  EXPECT_TRUE(text.text.empty());
  EXPECT_EQ(text.font, 3);
  EXPECT_EQ(text.halign, 0);
  EXPECT_EQ(text.line_width, kTextDefaultLineWidth);
  EXPECT_EQ(text.colour.x, ui_colour_palette[0].x);
  EXPECT_EQ(text.colour2.y, ui_colour_palette[1].y);
  EXPECT_EQ(text.colour3.w, ui_colour_palette[50].w);
  EXPECT_EQ(text.render_state.program, render_state_defaults()[0].program);
  EXPECT_EQ(text.char_limit, -1);
  EXPECT_EQ(text.markup, 1);

  ui_text_set_string(&text, "kept");
  ui_text_set_string(&text, nullptr);
  EXPECT_EQ(std::string(ui_text_get_string(&text)), "kept");
  const Vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  ui_text_set_colour2(&text, &blue);
  ui_text_set_colour_only(&text, &red);
  EXPECT_EQ(text.colour2.z, 1.0f);
  ui_text_set_colour(&text, &red);
  EXPECT_EQ(text.colour.x, 1.0f);
  EXPECT_EQ(text.colour2.z, ui_colour_palette[1].z);
  EXPECT_EQ(text.colour2.x, ui_colour_palette[1].x);
}

TEST_F(Text, MeasuresThroughItsFont) {
  UiText text;
  expect_box(measured(&text), {0, 0, 0, 0});
  ui_text_set_string(&text, "HELLO");
  // Five 8-wide cells: the measured box is the cells less nothing (their
  // images' margins are the font's insets), 16 high above the line from its
  // line spacing.
  expect_box(measured(&text), {0, -16, 40, 0});
  ui_text_set_halign(&text, 1);
  expect_box(measured(&text), {-40, -16, 0, 0});
  ui_text_set_halign(&text, 2);
  expect_box(measured(&text), {-20, -16, 20, 0});

  // A line width breaks the text: the box grows by a line.
  UiText lines;
  ui_text_set_string(&lines, "HELLO WORLD");
  const Box one = measured(&lines);
  ui_text_set_line_width(&lines, 50.0f);
  const Box two = measured(&lines);
  EXPECT_FLOAT_EQ(two.b - two.t, (one.b - one.t) + 16.0f);
  EXPECT_LT(two.r, one.r);
}

TEST_F(Text, BoundsFollowAlignmentAndWidthLimits) {
  const float k = uc::kTextCentreFactor;
  const Box m{0, -16, 40, 0};  // "HELLO", 40 x 16
  struct Case {
    const char* what;
    const char* string;
    int32_t valign;
    float max_width, min_width;
    Box want;
  } cases[] = {
      {"top", "HELLO", 0, 0, 0, m},
      {"middle straddles the origin", "HELLO", 1, 0, 0, {m.l, -k * 16, m.r, (m.b - k * 16) - m.t}},
      {"bottom moves down by its height", "HELLO", 2, 0, 0, {m.l, m.t + 16, m.r, m.b + 16}},
      {"any other value stays", "HELLO", 5, 0, 0, m},
      {"twice the maximum halves all four", "HELLO", 0, 20, 0, {m.l / 2, m.t / 2, m.r / 2, m.b / 2}},
      {"exactly the maximum is not scaled", "HELLO", 0, 40, 0, m},
      {"below the maximum is not scaled", "HELLO", 0, 400, 0, m},
      {"a negative maximum never shrinks", "HELLO", 0, -10, 0, m},
      {"widened to the minimum on the right", "HELLO", 0, 0, 60, {m.l, m.t, m.r + 20, m.b}},
      {"shrunk then widened back", "HELLO", 0, 20, 30, {m.l / 2, m.t / 2, m.l / 2 + 30, m.b / 2}},
      {"an empty text with a minimum", "", 0, 0, 50, {0, 0, 50, 0}},
      {"an empty text at the bottom", "", 2, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiText text;
    ui_text_set_string(&text, c.string);
    ui_text_set_valign(&text, c.valign);
    ui_text_set_max_width(&text, c.max_width);
    ui_text_set_min_width(&text, c.min_width);
    expect_box(bounds_of(&text), c.want);
  }

  struct Fit {
    float width, limit, want;
  } fits[] = {{10, 0, 1}, {10, 20, 1}, {20, 20, 1}, {30, 20, 20.0f / 30.0f}, {300, 200, 200.0f / 300.0f}, {10, -5, 1}};
  for (const Fit& f : fits) EXPECT_FLOAT_EQ(ui_text_fit_scale(f.width, f.limit), f.want) << f.width << " " << f.limit;
}

TEST(TextMatrix, TheShrunkMatrixIsTheProductsBits) {
  // Entries from a table that holds signed zeros, a tiny, huge and infinite
  // value; scales with the fit's usual 1 among them.
  const float entries[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.25f, -7.0f, 1e-40f, -3e38f, 640.0f, 1e30f, INFINITY};
  const float scales[] = {1.0f, 0.5f, 0.75f, 2.0f / 3.0f, 1e-20f, 0.0f};
  test::SeededDraws next{94};
  for (int c = 0; c < 400; ++c) {
    Mat44 world;
    for (auto& row : world.m)
      for (float& v : row) v = next(3) == 0 ? entries[next(std::size(entries))] : float(int32_t(next(2001)) - 1000) / 8.0f;
    const float s = scales[next(std::size(scales))];
    Mat44 shrink;
    mat44_identity(&shrink);
    shrink.m[0][0] = shrink.m[1][1] = s;
    Mat44 want, got;
    matrix_multiply(&want, &shrink, &world);
    ui_text_shrunk_matrix(&got, s, &world);
    ASSERT_EQ(std::memcmp(&got, &want, sizeof(Mat44)), 0) << "case " << c;
  }
}

TEST_F(Text, EveryGlyphAppendsItsQuadAndThenItsOutlineOneOrderBelow) {
  auto* layer = new UiLayer;
  auto* text = new UiText;
  layer->add_child(text);
  ui_element_set_position(text, 100.0f, 50.0f, 0.0f);
  ui_text_set_string(text, "HELLO");
  const Vec4 colour{0.25f, 0.5f, 0.75f, 1.0f};
  ui_text_set_colour(text, &colour);
  struct Case {
    int32_t valign;
    float max_width;
    float top;    // of the glyph cells, in the element's (shrunk) space
    float scale;  // of the transform
  } cases[] = {{0, 0, -16, 1}, {2, 0, 0, 1}, {1, 0, -8, 1}, {0, 20, -16, 0.5f}, {0, 300, -16, 1}};
  // Each quad is its glyph's image: the 8 x 16 cell within the font's margins.
  const float mx = float(uc::kUiFontValues[3].int_a), my = float(-uc::kUiFontValues[3].int_b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valign * 1000 + c.max_width);
    ui_text_set_valign(text, c.valign);
    ui_text_set_max_width(text, c.max_width);
    draw_pools_clear();
    draw_set_sort_key(40);
    text->draw();
    draw_set_sort_key(0);
    const auto commands = pool_commands();
    ASSERT_EQ(commands.size(), 10u);
    for (size_t g = 0; g < 5; ++g) {
      const DrawCommand& quad = *commands[2 * g];
      const DrawCommand& outline = *commands[2 * g + 1];
      EXPECT_EQ(quad.sort_key, 40);
      EXPECT_EQ(outline.sort_key, 39);
      EXPECT_FLOAT_EQ(quad.rect[0], 8.0f * float(g) - mx);
      EXPECT_FLOAT_EQ(quad.rect[1], c.top - my);
      EXPECT_FLOAT_EQ(quad.rect[2] - quad.rect[0], 8.0f + 2 * mx);
      EXPECT_FLOAT_EQ(quad.rect[3] - quad.rect[1], 16.0f + 2 * my);
      EXPECT_FLOAT_EQ(outline.rect[2] - outline.rect[0], (8.0f + 2 * mx) * kTextOutlineScale);
      EXPECT_EQ(quad.colour0.x, 0.25f);
      EXPECT_EQ(quad.colour1.x, text->colour2.x);
      EXPECT_EQ(outline.colour0.x, text->colour3.x);
      EXPECT_EQ(outline.colour1.w, text->colour3.w);
      EXPECT_NE(quad.state.texture, nullptr);
      EXPECT_EQ(quad.state.program, render_state_defaults()[0].program);
      EXPECT_FLOAT_EQ(quad.transform.m[0][0], c.scale);
      EXPECT_FLOAT_EQ(quad.transform.m[1][1], c.scale);
      EXPECT_FLOAT_EQ(quad.transform.m[3][0], 100.0f);
      EXPECT_FLOAT_EQ(quad.transform.m[3][1], 50.0f);
    }
  }
  ui_element_release(layer);
}

// What each sample font shows, glyphs and outlines, stays inside the text's
// bounds: one line and wrapped lines, at every alignment. A middle text of
// odd height (font 4's 17-pixel lines) snaps to a whole pixel without
// leaving its box, whether its offset is above or below the origin.
TEST_F(Text, TheBoundsHoldWhatTheGlyphsShow) {
  struct Case {
    const char* string;
    float line_width;
    int32_t halign, valign;
  } cases[] = {
      {"Hello, gjy|_'", kTextDefaultLineWidth, 0, 0}, {"Hello, gjy|_'", kTextDefaultLineWidth, 2, 1},
      {"Hello, gjy|_'", kTextDefaultLineWidth, 1, 2}, {"HELLO WORLD AGAIN", 60.0f, 0, 0},
      {"HELLO WORLD AGAIN", 60.0f, 2, 1},
  };
  for (int32_t font = 0; font < uc::kUiFontCount; ++font)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "font " << font << " '" << c.string << "' width " << c.line_width
                                      << " align " << c.halign << "/" << c.valign);
      UiText text;
      ui_text_set_font(&text, font);
      ui_text_set_string(&text, c.string);
      ui_text_set_line_width(&text, c.line_width);
      ui_text_set_halign(&text, c.halign);
      ui_text_set_valign(&text, c.valign);
      const Box b = bounds_of(&text);
      draw_pools_clear();
      text.draw();
      const ShownBox shown = shown_box(font, pool_commands());
      ASSERT_LE(shown.x0, shown.x1);
      EXPECT_GE(shown.x0, b.l);
      EXPECT_GE(shown.y0, b.t);
      EXPECT_LE(shown.x1, b.r);
      EXPECT_LE(shown.y1, b.b);
    }
}

// The sample fonts' tailed lower-case letters read as lower case: each
// starts no higher than an "o" (the lower-case band, below the capitals'
// top), ends on the line as the "o" does, and is drawn apart from the
// capital or figure it could be taken for.
TEST(SampleFont, TheTailedLettersStandInTheLowerCaseBand) {
  for (int32_t font = 0; font < uc::kUiFontCount; ++font) {
    const tools::FontPage p = tools::font_page(font);
    // The rows of a code's image that hold a lit pixel: first and last, and
    // the image's pixels.
    struct Rows {
      int first = -1, last = -1;
      std::vector<bool> lit;
    };
    const auto rows = [&](char c) {
      Rows r;
      const uint32_t n = uint32_t(uint8_t(c)) - tools::kFontFirstCode;
      const uint32_t x0 = (n % tools::kFontPageColumns) * p.image_width, y0 = (n / tools::kFontPageColumns) * p.image_height;
      for (uint32_t y = 0; y < p.image_height; ++y)
        for (uint32_t x = 0; x < p.image_width; ++x) {
          const bool on = tools::font_page_lit(font, x0 + x, y0 + y);
          r.lit.push_back(on);
          if (!on) continue;
          if (r.first < 0) r.first = int(y);
          r.last = int(y);
        }
      return r;
    };
    const Rows o = rows('o'), cap = rows('P');
    ASSERT_GT(o.first, cap.first);
    const std::pair<char, char> tailed[] = {{'g', '9'}, {'j', 'J'}, {'p', 'P'}, {'q', 'Q'}, {'y', 'Y'}};
    for (const auto& [letter, lookalike] : tailed) {
      SCOPED_TRACE(testing::Message() << "font " << font << " " << letter);
      const Rows r = rows(letter);
      // The j's dot stands above the band, as an i's does.
      if (letter != 'j') {
        EXPECT_GE(r.first, o.first);
      }
      EXPECT_EQ(r.last, o.last);
      EXPECT_NE(r.lit, rows(lookalike).lit);
      EXPECT_GT(rows(lookalike).last - rows(lookalike).first, r.last - std::max(r.first, o.first));
    }
  }
}

TEST_F(Text, FontOnesWrappingWordAndFontsOutOfRangeOrNotLoaded) {
  UiText system;
  ui_text_set_font(&system, 1);
  ui_text_set_string(&system, "A");
  EXPECT_FLOAT_EQ(measured(&system).t, -ui_font_record_addr(1)->float_c);
  ui_text_set_line_width(&system, 100.0f);
  EXPECT_FLOAT_EQ(measured(&system).t, -uc::kFont1WrapWord);
  UiText body;
  ui_text_set_string(&body, "A");
  ui_text_set_line_width(&body, 100.0f);
  EXPECT_FLOAT_EQ(measured(&body).t, -ui_font_record_addr(3)->float_c);

  UiText reference;
  ui_text_set_string(&reference, "HELLO");
  const Box want = measured(&reference);
  for (int32_t bad : {-1, 5, 1000}) {
    UiText text;
    ui_text_set_font(&text, bad);
    ui_text_set_string(&text, "HELLO");
    expect_box(measured(&text), want);
  }

  ui_font_records_clear();
  expect_box(measured(&reference), {0, 0, 0, 0});
  draw_pools_clear();
  reference.draw();
  EXPECT_EQ(draw_command_pools()[0].count, 0);
}

// The fields of draw pool 0's commands, as bytes, and the font stack's top.
std::vector<uint8_t> drawn_bytes() {
  std::vector<uint8_t> out = pool_command_bytes();
  NameStack* stack = nullptr;
  font_stack_get(&stack);
  if (stack != nullptr) {
    const size_t names = stack->names.size();
    put_bytes(&out, &names, sizeof(names));
    put_bytes(&out, &stack->current_value, sizeof(stack->current_value));
  }
  return out;
}

// A text measured again gets its kept answer only while nothing it was
// made from changed: a text measured with the memo and one always laid out,
// given the same changes on seeded sequences (strings with and without
// tags, fonts in and out of range, alignments, line and most widths,
// markup, limits, font records, the glyph cache on and off, the fonts made
// again), measure alike bit for bit at every step, and draw alike.
TEST_F(Text, AMeasureAgainAnswersAsTheLayout) {
  const char* strings[] = {"",        "HELLO", "HELLO WORLD",   "A~<btn_a>B", "~<#FF0000FF>RED", "Score 1,234",
                           "\xC3\xA9t\xC3\xA9", "a long line that wraps at narrow widths", "tab\there", "\x7F\x01"};
  const int32_t fonts[] = {-1, 0, 1, 2, 3, 4, 7};
  const float widths[] = {kTextDefaultLineWidth, 50.0f, 100.0f, 0.0f, 12.5f};
  const int32_t limits[] = {-1, 3, 10};
  for (uint32_t seed : {3u, 99u, 2024u}) {
    SCOPED_TRACE(seed);
    UiText fast, plain;
    test::SeededDraws next{seed};
    for (int step = 0; step < 300; ++step) {
      switch (next(9)) {
        case 0: case 1: {
          const char* v = strings[next(std::size(strings))];
          ui_text_set_string(&fast, v);
          ui_text_set_string(&plain, v);
          break;
        }
        case 2: {
          const int32_t v = fonts[next(std::size(fonts))];
          ui_text_set_font(&fast, v);
          ui_text_set_font(&plain, v);
          break;
        }
        case 3: {
          const int32_t v = int32_t(next(3));
          ui_text_set_halign(&fast, v);
          ui_text_set_halign(&plain, v);
          const int32_t va = int32_t(next(3));
          ui_text_set_valign(&fast, va);
          ui_text_set_valign(&plain, va);
          const float most = float(next(3)) * 20.0f;
          ui_text_set_max_width(&fast, most);
          ui_text_set_max_width(&plain, most);
          break;
        }
        case 4: {
          const float v = widths[next(std::size(widths))];
          ui_text_set_line_width(&fast, v);
          ui_text_set_line_width(&plain, v);
          break;
        }
        case 5: {
          const uint8_t m = uint8_t(next(2));
          const int32_t l = limits[next(std::size(limits))];
          ui_text_set_markup(&fast, m);
          ui_text_set_markup(&plain, m);
          ui_text_set_char_limit(&fast, l);
          ui_text_set_char_limit(&plain, l);
          break;
        }
        case 6: {
          UiFontRecord* r = ui_font_record_addr(int32_t(next(5)));
          if (ui_font_record_is_zero(r)) break;
          r->float_c = float(next(4)) * 8.0f;
          if (next(4) == 0) r->int_a = int32_t(next(3));
          break;
        }
        case 7:
          glyph_cache_off = uint8_t(next(2));
          break;
        default:
          if (next(10) == 0) ui_fonts_load_rest();
          break;
      }
      // The layout's marks (a substitute made, a tag left unresolved) come
      // alike too, once the plain text's first layout has made the glyphs
      // both share.
      float a[4], b[4];
      ui_text_measure_plain(b, &plain);
      glyph_missing = 2;
      uint32_t tags = unresolved_text_tag_count;
      ui_text_measure(a, &fast);
      const uint8_t missing_fast = glyph_missing;
      const uint32_t tags_fast = unresolved_text_tag_count - tags;
      glyph_missing = 2;
      tags = unresolved_text_tag_count;
      ui_text_measure_plain(b, &plain);
      SCOPED_TRACE(testing::Message() << "step " << step << " font " << plain.font);
      ASSERT_EQ(std::memcmp(a, b, sizeof(a)), 0);
      ASSERT_EQ(missing_fast, glyph_missing);
      ASSERT_EQ(tags_fast, unresolved_text_tag_count - tags);
      // The draw, which measures under its own font push, draws alike.
      draw_pools_clear();
      draw_set_sort_key(int32_t(step));
      ui_text_draw_plain(&plain);
      const std::vector<uint8_t> want = drawn_bytes();
      draw_pools_clear();
      fast.draw();
      draw_set_sort_key(0);
      ASSERT_EQ(drawn_bytes(), want);
      // Drawn twice over with no measure first, after a new string or none:
      // the second draw takes the glyphs the first one's measure kept.
      if (next(3) == 0) {
        const char* v = strings[next(std::size(strings))];
        ui_text_set_string(&fast, v);
        ui_text_set_string(&plain, v);
        draw_pools_clear();
        draw_set_sort_key(int32_t(step));
        ui_text_draw_plain(&plain);
        ui_text_draw_plain(&plain);
        const std::vector<uint8_t> twice = drawn_bytes();
        draw_pools_clear();
        fast.draw();
        fast.draw();
        draw_set_sort_key(0);
        ASSERT_EQ(drawn_bytes(), twice);
      }
    }
    glyph_cache_off = 0;
  }
}


// The pool's commands with their clip regions, and the text context as the
// draw left it.
std::vector<uint8_t> drawn_with_context() {
  std::vector<uint8_t> out = drawn_bytes();
  for (const DrawCommand* c : pool_commands())
    if (c->clip_count != 0) put_bytes(&out, &c->clip_region, sizeof(c->clip_region));
  if (TextRenderContext** holder = ui_text_layout_service(); holder != nullptr && *holder != nullptr) {
    const TextRenderContext& c = **holder;
    put_bytes(&out, &c.transform, sizeof(c.transform));
    put_bytes(&out, &c.pen_x, sizeof(c.pen_x));
    put_bytes(&out, &c.pen_y, sizeof(c.pen_y));
    put_bytes(&out, &c.scale, sizeof(c.scale));
    put_bytes(&out, &c.layout_word, sizeof(c.layout_word));
    put_bytes(&out, &c.alignment, sizeof(c.alignment));
    put_bytes(&out, &c.fixed_advance, sizeof(c.fixed_advance));
    put_bytes(&out, &c.colour, sizeof(c.colour));
    put_bytes(&out, &c.spacing, sizeof(c.spacing));
    put_bytes(&out, &c.measure, sizeof(c.measure));
    put_bytes(&out, &c.bounds, sizeof(c.bounds));
  }
  return out;
}

// A draw's inputs, one at a time: each takes the values drawn for the step
// (v) and gives both texts the same change, or changes what both share once
// (text null).
struct DrawInput {
  const char* name;
  bool shared;
  void (*change)(UiText* text, UiLayer* parent, const uint32_t* v);
};

const char* const kDrawStrings[] = {"PLAY TOGETHER", "JOUER ENSEMBLE", "ZUSAMMEN SPIELEN", "1,250", "x3", "",
                                    "a long line that wraps at narrow widths", "A~<btn_a>B", "\xC3\xA9t\xC3\xA9"};
const int32_t kDrawFonts[] = {0, 1, 2, 3, 4, 7};
const float kDrawLineWidths[] = {kTextDefaultLineWidth, 60.0f, 100.0f, 0.0f};

const DrawInput kDrawInputs[] = {
    {"string", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_text_set_string(t, kDrawStrings[v[0] % std::size(kDrawStrings)]);
     }},
    {"font", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_text_set_font(t, kDrawFonts[v[0] % std::size(kDrawFonts)]);
     }},
    // The same text in another language, in fonts made again.
    {"language", false, [](UiText* t, UiLayer*, const uint32_t* v) { ui_text_set_string(t, kDrawStrings[v[0] % 3]); }},
    {"fonts made again", true, [](UiText*, UiLayer*, const uint32_t*) { ui_fonts_load_rest(); }},
    {"position", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_element_set_position(t, float(v[0] % 1280) * 0.5f, float(v[1] % 720) * 0.25f, 0.0f);
     }},
    {"parent position", false, [](UiText*, UiLayer* parent, const uint32_t* v) {
       ui_element_set_position(parent, float(v[0] % 640) - 100.0f, float(v[1] % 360), 0.0f);
     }},
    {"scale", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_element_set_scale(t, 0.5f + float(v[0] % 5) * 0.25f);
     }},
    {"colours", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       const Vec4 a{float(v[0] % 5) * 0.25f, 0.5f, 1.0f, float(v[1] % 3) * 0.5f};
       if (v[2] % 3 == 0) ui_text_set_colour(t, &a);
       if (v[2] % 3 == 1) ui_text_set_colour2(t, &a);
       if (v[2] % 3 == 2) ui_text_set_colour3(t, &a);
     }},
    {"alignment", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_text_set_halign(t, int32_t(v[0] % 3));
       ui_text_set_valign(t, int32_t(v[1] % 3));
     }},
    {"line width", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_text_set_line_width(t, kDrawLineWidths[v[0] % std::size(kDrawLineWidths)]);
     }},
    {"width limits", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_text_set_max_width(t, float(v[0] % 4) * 25.0f);
       ui_text_set_min_width(t, float(v[1] % 3) * 40.0f);
     }},
    {"markup and limit", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       ui_text_set_markup(t, uint8_t(v[0] % 2));
       ui_text_set_char_limit(t, int32_t(v[1] % 12) - 1);
     }},
    {"render state", false, [](UiText* t, UiLayer*, const uint32_t* v) {
       render_state_set_filter_bits(ui_text_render_state(t), int32_t(v[0] % 4));
       render_state_set_blend_bits(ui_text_render_state(t), int32_t(v[1] % 4));
     }},
    {"font record", true, [](UiText*, UiLayer*, const uint32_t* v) {
       UiFontRecord* r = ui_font_record_addr(int32_t(v[0] % 5));
       if (ui_font_record_is_zero(r)) return;
       if (v[1] % 2 == 0)
         r->float_c = float(v[2] % 4) * 8.0f;
       else
         r->int_b = -int32_t(v[2] % 4);
       if (v[3] % 3 == 0) r->float_a = float(v[3] % 2);
     }},
    {"glyph cache", true, [](UiText*, UiLayer*, const uint32_t* v) { glyph_cache_off = uint8_t(v[0] % 2); }},
    {"nothing", true, [](UiText*, UiLayer*, const uint32_t*) {}},
};

// A text drawn again sends its kept glyph quads only while they are what a
// layout would make: a text drawn with its memos and one always laid out,
// each under a parent of its own, given the same change of one input at a
// time on seeded sequences, draw alike bit for bit, commands and the text
// context, once or twice over, at a draw order and with or without a clip.
TEST_F(Text, ADrawAgainSendsWhatTheLayoutSends) {
  for (uint32_t seed : {5u, 77u, 4242u}) {
    SCOPED_TRACE(seed);
    UiLayer* parents[2] = {new UiLayer, new UiLayer};
    UiText* texts[2] = {new UiText, new UiText};  // kept, plain
    for (int i = 0; i < 2; ++i) {
      parents[i]->add_child(texts[i]);
      ui_text_set_string(texts[i], kDrawStrings[0]);
    }
    test::SeededDraws next{seed};
    ClipRegion clip;
    clip.rect[0] = -0.5f;
    clip.rect[1] = -0.25f;
    clip.rect[2] = 0.75f;
    clip.rect[3] = 0.5f;
    for (int step = 0; step < 400; ++step) {
      const DrawInput& input = kDrawInputs[next(std::size(kDrawInputs))];
      const uint32_t v[4] = {next(1u << 16), next(1u << 16), next(1u << 16), next(1u << 16)};
      if (input.shared)
        input.change(nullptr, nullptr, v);
      else
        for (int i = 0; i < 2; ++i) input.change(texts[i], parents[i], v);
      SCOPED_TRACE(testing::Message() << "step " << step << " " << input.name);
      const int32_t key = int32_t(next(100)) - 50;
      const uint32_t clips = next(3) == 0 ? 1 : 0;
      const int draws = 1 + int(next(2));
      auto drawn = [&](auto&& draw) {
        draw_pools_clear();
        draw_set_clip_regions(clips, &clip);
        for (int d = 0; d < draws; ++d) {
          draw_set_sort_key(key + d);
          // What an earlier text left: the draw must leave the context as
          // a layout does, whatever it found.
          TextRenderContext& c = **ui_text_layout_service();
          c.pen_x = c.pen_y = float(key) * 0.5f;
          c.bounds = {{float(key), float(key + 1)}, {float(key + 2), float(key + 3)}};
          c.measure = 1;
          draw();
        }
        draw_set_sort_key(0);
        draw_set_clip_regions(0, nullptr);
        return drawn_with_context();
      };
      const std::vector<uint8_t> want = drawn([&] { ui_text_draw_plain(texts[1]); });
      ASSERT_EQ(drawn([&] { texts[0]->draw(); }), want);
    }
    glyph_cache_off = 0;
    for (UiLayer* l : parents) ui_element_release(l);
  }
}

}  // namespace
}  // namespace vantor

// Coloured run lists (full buffer, the 25th run, two-tone pieces, tints),
// word wrap and paragraph heights in the built-in line font, the band
// edges' clamp, and the text panel's draw: the rows' window, their
// rectangles, the title paragraph's characters, and the panel drawn by the
// UI batch stage over its bands' black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/text/line_font.h"
#include "render/api_fixture.h"
#include "render/batches/constants.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/world_batches.h"
#include "render/ui_hooks/ui_draw_hooks.h"
#include "support/fixture_fonts.h"
#include "support/text_drawing_recorder.h"
#include "ui/constants.h"
#include "ui/text/paragraph_text.h"
#include "ui/text/text_panel.h"
#include "ui/text/text_runs.h"
#include "ui/text/ui_bands.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// The two colours differ in red, blue and alpha, so the tests below can tell from z alone which
// one a run took.
const Vec4 kA{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kB{0.0f, 0.0f, 1.0f, 0.5f};

TEST(TextRunList, AppendsCutAtTheBufferAndStopAtTwentyFourRuns) {
  TextRunList list;
  text_runs_construct(&list);
  EXPECT_EQ(text_runs_width(&list, 2.0f), 0.0f);
  // The fill's characters and its terminator take kTextRunBuffer - 10 bytes, which leaves ten for
  // the next append.
  const std::string fill(kTextRunBuffer - 11, 'x');
  ASSERT_NE(text_runs_append_format(&list, &kA, "%s", fill.c_str()), nullptr);
  EXPECT_EQ(list.used, kTextRunBuffer - 10);
  // Exactly the room left: nine characters and the terminator.
  TextRun* exact = text_runs_append_format(&list, &kB, "%s", "123456789");
  ASSERT_NE(exact, nullptr);
  EXPECT_STREQ(exact->text, "123456789");
  EXPECT_EQ(list.used, kTextRunBuffer);
  // With no byte left the append still takes a run instead of failing, but its text is an empty
  // string held outside the buffer. Code that walks the runs must not assume that each text
  // pointer lies inside it.
  TextRun* after = text_runs_append_format(&list, &kA, "%s", "more");
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(after->text, "");
  EXPECT_TRUE(after->text < list.buffer || after->text >= list.buffer + kTextRunBuffer);

  text_runs_clear(&list);
  // These characters would need one byte more than the buffer has, so the last is dropped to make
  // room for the terminator.
  const std::string wide(kTextRunBuffer, 'y');
  TextRun* cut = text_runs_append_format(&list, &kA, "%s", wide.c_str());
  EXPECT_EQ(std::strlen(cut->text), size_t(kTextRunBuffer - 1));
  EXPECT_EQ(list.used, kTextRunBuffer);

  text_runs_clear(&list);
  // Here the runs give out, not the buffer. Null means that no run was left, and the refused
  // appends must leave the count as it was.
  for (int32_t i = 0; i < kTextRunCount; ++i) ASSERT_NE(text_runs_append_message(&list, &kA, 1), nullptr) << i;
  EXPECT_EQ(text_runs_append_format(&list, &kA, "%d", 25), nullptr);
  EXPECT_EQ(text_runs_append_two_tone(&list, &kA, &kB, "a", 0), nullptr);
  EXPECT_EQ(list.count, kTextRunCount);
}

TEST(TextRunList, TwoTonePiecesAlternateAndTintsApply) {
  struct Case {
    const char* text;
    uint8_t start_with_b;
    std::vector<std::string> pieces;
  };
  // A mark at the start or end gives an empty piece there, and that piece still uses up a run and
  // a turn of the colours: "~x~" starting with the second colour gives kB, kA, kB.
  const Case cases[] = {{"a~b~c", 0, {"a", "b", "c"}}, {"~x~", 1, {"", "x", ""}}, {"one", 0, {"one"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextRunList list;
    text_runs_construct(&list);
    TextRun* last = text_runs_append_two_tone(&list, &kA, &kB, c.text, c.start_with_b);
    ASSERT_EQ(list.count, int32_t(c.pieces.size()));
    EXPECT_EQ(last, &list.runs[list.count - 1]);
    for (int32_t i = 0; i < list.count; ++i) {
      EXPECT_EQ(list.runs[i].text, c.pieces[i]);
      // Odd pieces take the second colour, and start_with_b swaps the two. For i = 1 with the swap
      // both sides are true, so the piece is back to kA.
      const bool b = (i % 2 == 1) != (c.start_with_b != 0);
      EXPECT_EQ(list.runs[i].colour.z, b ? kB.z : kA.z);
    }
    // The pieces stay: a later append writes after them.
    text_runs_append_format(&list, &kA, "%s", "zz");
    EXPECT_EQ(list.runs[0].text, c.pieces[0]);
  }
  TextRunList list;
  text_runs_construct(&list);
  text_runs_append_format(&list, &kB, "x");
  const Vec4 zero{0, 0, 0, 0}, half{0.5f, 0.5f, 0.5f, 0.5f};
  // A tint multiplies by its first colour and adds its second: alpha 0.5 * 0.5 + 0 = 0.25. The
  // next tint works on that result, and its zero factor wipes it, which leaves exactly kA.
  text_runs_tint(&list, &half, &zero);
  EXPECT_EQ(list.runs[0].colour.w, 0.25f);
  text_runs_tint(&list, &zero, &kA);
  EXPECT_EQ(list.runs[0].colour.x, 1.0f);
  EXPECT_EQ(list.runs[0].colour.z, 0.0f);
}

// Lines come back as a start and a length into the caller's text, not as terminated strings, so
// each is copied by its length. max_lines must not exceed kParagraphLines, the size of the local
// array.
std::vector<std::string> wrap(const char* text, float width, int32_t max_lines = kParagraphLines) {
  TextLine lines[kParagraphLines];
  const int32_t n = text_wrap_lines(lines, max_lines, text, 1.0f, width);
  std::vector<std::string> out;
  for (int32_t i = 0; i < n; ++i) out.emplace_back(lines[i].start, size_t(lines[i].length));
  return out;
}

TEST(ParagraphText, WrapsAtSpacesSplitsLongWordsAndKeepsTheRestOnTheLastLine) {
  // Widths are taken from the font itself, so the cases hold whatever its letters measure: 1.5
  // words of room fits one WORD but never two.
  const float word = text_line_width("WORD", 4);
  using Lines = std::vector<std::string>;
  // Spaces before the first word and at a break are dropped, while those between words on one line
  // stay. A text of spaces alone gives no line at all.
  EXPECT_EQ(wrap("  WORD", 1000.0f), Lines{"WORD"});
  EXPECT_EQ(wrap("AB   CD", 1000.0f), Lines{"AB   CD"});
  EXPECT_EQ(wrap("WORD WORD  WORD", word * 1.5f), (Lines{"WORD", "WORD", "WORD"}));
  EXPECT_EQ(wrap("WORD WORD", 1000.0f, 1), Lines{"WORD WORD"});
  EXPECT_EQ(wrap("   ", 10.0f), Lines{});
  // A word wider than the line is cut after the character that reaches it.
  const Lines split = wrap("WORDWORD", word);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0], "WORD");
  EXPECT_EQ(split[1], "WORD");
  // Beyond 32 lines the 32nd holds the whole rest.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "WORD ";
  const Lines tall = wrap(many.c_str(), word * 1.5f);
  ASSERT_EQ(tall.size(), size_t(kParagraphLines));
  // Each earlier line uses up one word and its space, five characters, so the last starts at 5 *
  // 31 = 155 and holds the other nine words with their trailing space.
  EXPECT_EQ(tall.back(), many.substr(5 * (kParagraphLines - 1)));
  // Highlight marks take no room.
  EXPECT_EQ(text_line_width("[W", 2), text_line_width("W", 1));
}

TEST(ParagraphText, HeightsCountLinesAndTheGapsBetweenThem) {
  const float word = text_line_width("WORD", 4);
  struct Case {
    const char* text;
    float expected;
  };
  // The line height is 20 and the gap 4. Three words at this width make three lines and two gaps,
  // 60 + 8 = 68, while an empty text has no lines and so no height.
  const Case cases[] = {{"", 0.0f}, {"WORD", 20.0f}, {"WORD WORD WORD", 3 * 20.0f + 2 * 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_paragraph_height(1.0f, 20.0f, 4.0f, word * 1.5f, "%s", c.text), c.expected);
  }
}

TEST(UiBands, EdgeIntensityFallsOffUnclampedOnBothSides) {
  // At this distance from the centre the slope has taken exactly 2 off the peak.
  const float far = 2.0f / uc::kBandFalloffSlope;
  EXPECT_EQ(ui_band_intensity(uc::kBandCentreX), uc::kBandFalloffPeak);
  EXPECT_FLOAT_EQ(ui_band_intensity(uc::kBandCentreX + far), uc::kBandFalloffPeak - 2.0f);
  EXPECT_FLOAT_EQ(ui_band_intensity(uc::kBandCentreX - far), uc::kBandFalloffPeak - 2.0f);
}

// The tests also work on state outside the fixture, such as the current panel, so it is reset on
// both sides of each test.
class TextPanelDraw : public ::testing::Test {
 protected:
  void SetUp() override { ui_text_panel_reset(); }
  void TearDown() override { ui_text_panel_reset(); }
  test::TextDrawingRecorder recorder;
  test::FixtureLineFont font;
};

TEST_F(TextPanelDraw, RowsFollowTheSelectionWindow) {
  struct Case {
    int32_t selection;
    int32_t first, last;
  };
  // Ten rows show each time. Selection 7 has five rows above it, selection 0 has none to show, and
  // at selection 20 the window ends at item 23, which leaves six above.
  const Case cases[] = {{20, 14, 23}, {7, 2, 11}, {0, 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    UiTextPanel* panel = ui_text_panel_create(3, nullptr, nullptr, 1, nullptr, 0);
    for (int32_t i = 0; i < kTextPanelItems; ++i) ui_text_panel_add_item(panel, "ITEM", nullptr, nullptr, 0);
    // The index is the number the panel was created with. It has to be set before the draw, which
    // chooses the window from it.
    text_panel_selection[3] = c.selection;
    ui_text_panel_draw_current();
    EXPECT_EQ(panel->pointer_active, 1);
    for (int32_t t = 0; t < kTextPanelItems; ++t) {
      // Drawing a row gives it a rectangle, and a row outside the window keeps a zero one, so the
      // lower edge tells which rows were drawn.
      const bool shown = t >= c.first && t <= c.last;
      EXPECT_EQ(panel->items[t].bounds_max[1] > 0.0f, shown) << t;
    }
    const UiTextPanelItem& top = panel->items[c.first];
    // Rows are stacked up from the base line and y grows downwards, so the first visible row
    // starts a full window of pitches above it.
    EXPECT_EQ(top.bounds_min[1], uc::kPanelBaseLine - uc::kPanelRowPitch * uc::kPanelVisibleRows);
    EXPECT_EQ(top.bounds_max[1] - top.bounds_min[1], uc::kPanelRowBandHeight);
    EXPECT_EQ(text_panel_shown_selection, c.selection);
  }
}

TEST_F(TextPanelDraw, TitleAndItemsDrawTheirCharacters) {
  UiTextPanel* panel = ui_text_panel_create_titled(0, nullptr, nullptr, 0, nullptr, "TAFT");
  ui_text_panel_add_item(panel, "A", nullptr, nullptr, 0);
  ui_text_panel_draw(panel);
  const size_t with_item = recorder.segments.size();
  EXPECT_GT(with_item, 0u);
  // The title block sits above the rows.
  EXPECT_LT(text_panel_layout_top, panel->items[0].bounds_min[1]);

  // The recorder keeps adding segments, so it is emptied first; otherwise the second count would
  // include the first draw.
  recorder.segments.clear();
  panel->title.clear();
  ui_text_panel_draw(panel);
  EXPECT_LT(recorder.segments.size(), with_item);
  // With one item and no title, only one row pitch and the gap lie above the base line.
  EXPECT_EQ(text_panel_layout_top,
            uc::kPanelBaseLine - uc::kPanelRowPitch - uc::kPanelGap);
}

// The selected row's label pulses between a dimmer and its full colour all
// through the highlight's cycle: it never goes dark (the row read as empty)
// nor past its palette colour.
TEST_F(TextPanelDraw, TheSelectedLabelPulsesButNeverGoesDark) {
  // The fade level belongs to the shared services, so the old value is kept here and put back at
  // the end.
  const float fade = ui_game_services().panel_fade_level();
  ui_game_services().panel_fade_level_set(1.0f);
  ui_colour_palette_refresh();
  UiTextPanel* panel = ui_text_panel_create(0, nullptr, nullptr, 0, nullptr, 0);
  ui_text_panel_add_item(panel, "A", nullptr, nullptr, 0);
  ui_text_panel_add_item(panel, "A", nullptr, nullptr, 0);
  // Draws the panel afresh and returns the largest red, green or blue among the first row's
  // strokes. With two rows, the first lies wholly above the base line less one pitch, which is how
  // its strokes are picked out.
  auto brightest = [&](int32_t selection, float phase) {
    text_panel_selection[0] = selection;
    panel->highlight_phase = phase;
    recorder.segments.clear();
    ui_text_panel_draw(panel);
    float top = 0.0f;
    for (const test::RecordedSegment& s : recorder.segments)
      if (s.start.y < uc::kPanelBaseLine - uc::kPanelRowPitch)  // the first row's strokes
        top = std::max({top, s.colour0.x, s.colour0.y, s.colour0.z});
    return top;
  };
  // Selecting the second row leaves the first in its unselected colour, the yardstick for the
  // pulse.
  const float plain = brightest(1, 0.0f);
  ASSERT_GT(plain, 0.0f);
  for (int32_t k = 0; k < 16; ++k) {
    // Sixteen even steps from -pi: k = 8 gives 0 and k = 15 about 2.75. Pi itself is left out,
    // being the same angle as the start.
    const float phase = float(k) * 6.2831853f / 16.0f - 3.1415927f;
    SCOPED_TRACE(phase);
    const float lit = brightest(0, phase);
    EXPECT_GE(lit, 0.4f * plain);
    // The small excess only allows for rounding.
    EXPECT_LE(lit, plain * 1.0001f);
  }
  ui_game_services().panel_fade_level_set(fade);
}

TEST_F(TextPanelDraw, AccessorsRefuseOutsideTheItems) {
  UiTextPanel* panel = ui_text_panel_create(0, nullptr, nullptr, 0, nullptr, 0);
  for (int32_t i = 0; i < kTextPanelItems; ++i) EXPECT_EQ(ui_text_panel_add_message_item_current(5, nullptr, nullptr, 0), i);
  EXPECT_EQ(ui_text_panel_add_message_item_current(5, nullptr, nullptr, 0), -1);
  // The first index past each end must be ignored, not clamped to a neighbouring item.
  ui_text_panel_set_item_bounds_current(kTextPanelItems, 1, 2, 3, 4);
  ui_text_panel_set_item_bounds_current(-1, 1, 2, 3, 4);
  ui_text_panel_set_item_bounds_current(2, 10, 20, 30, 40);
  const float edge[2] = {10.0f, 40.0f}, outside[2] = {9.99f, 30.0f};
  // x = 10 counts as inside and 9.99 does not, so the edge belongs to the rectangle.
  EXPECT_TRUE(ui_text_panel_item_contains(&panel->items[2], edge));
  EXPECT_FALSE(ui_text_panel_item_contains(&panel->items[2], outside));
  EXPECT_EQ(panel->items[1].bounds_max[0], 0.0f);
}

// The panel as the frame draws it: the UI batch stage with the panel as its
// producer, on the recording device.
class TextPanelStage : public ApiTest {
 protected:
  TextPanelStage() {
    ui_text_panel_reset();
    primitive_batches_setup();
    batch_frame_begin();
    UiDrawHooks hooks;
    hooks.batch_producer = &ui_text_panel_draw_current;
    ui_draw_hooks_set(hooks);
  }
  // The hook goes first, so that nothing can call the panel's draw once the panel and the batches
  // are reset.
  ~TextPanelStage() override {
    ui_draw_hooks_set(UiDrawHooks{});
    ui_text_panel_reset();
    primitive_batches_reset();
  }
  test::FixtureLineFont font;
};

// The bands' black fills are drawn first, then the panel's lines and
// letters, then the bands' edge caps; a full panel (ten rows shown under a
// title) leaves every batch with buffers to spare.
TEST_F(TextPanelStage, TheBandsFillsLieUnderTheirLinesAndAFullPanelFits) {
  UiTextPanel* panel = ui_text_panel_create_titled(0, nullptr, nullptr, 0, nullptr, "A TITLE OVER THE WHOLE PANEL");
  for (int32_t i = 0; i < kTextPanelItems; ++i) ui_text_panel_add_item(panel, "A FAIRLY LONG ITEM", nullptr, nullptr, 0);
  // Events from the setup are dropped, so the list compared below holds only what the stage draws.
  dev().clear_events();
  EXPECT_EQ(ui_batches_stage(0), 1);
  namespace bc = batch_constants;
  std::vector<std::string> expected;
  // The batches are listed in the order they must be drawn, since the expected draws are gathered
  // in this order and compared as a whole.
  for (int b : {bc::kScreenFillBatch, 2, bc::kScreenCapsBatch, 5}) {
    const PrimitiveBatch& batch = primitive_batches[b];
    EXPECT_EQ(batch.write_base, nullptr) << b << " closed again";
    EXPECT_LT(batch.entries_used, batch.entry_capacity) << b << " ran out of buffers";
    int32_t vertices = 0;
    // A failed EXPECT_LT does not stop the test, so the loop checks the capacity as well and
    // cannot read past the entries.
    for (int32_t i = 0; i < batch.entries_used && i < batch.entry_capacity; ++i) {
      const int32_t n = batch.entries[i].vertex_count;
      vertices += n;
      // An entry with fewer than four vertices is expected to give no draw call.
      if (n >= 4) expected.push_back("draw_primitive 13 0 " + std::to_string(n));
    }
    if (b != 5) {
      EXPECT_GT(vertices, 0) << b;
    }
  }
  std::vector<std::string> draws;
  for (const std::string& e : dev().event_strings())
    if (e.rfind("draw_primitive", 0) == 0) draws.push_back(e);
  EXPECT_EQ(draws, expected);
}

}  // namespace
}  // namespace vantor

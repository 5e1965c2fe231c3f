// Texts as they come from the language files, through the bitmap layout of
// a fixture font (both modes, any wrap, cut and alignment) and through the
// line font's widths and drawers: no read outside the text, every render
// state copy ended, measured boxes ordered whenever a glyph was measured.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/text/line_font.h"
#include "core/text/line_text.h"
#include "core/text/text_layout.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fixture_fonts.h"
#include "tests/support/text_drawing_recorder.h"

namespace {

using namespace vantor;
using vantor::fuzz::check;

// The line font, set up before the fixture's bitmap font.
struct LineFont {
  LineFont() { line_font_init(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LineFont line_font;
  static test::FixtureFontContext setup;
  if (size < 4) return 0;
  test::TextDrawingRecorder recorder;
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
  TextParams params;
  text_params_init(&params);
  params.string = text.c_str();
  params.line_width = float(data[0]) - 8.0f;
  params.truncate = data[1] & 1;
  params.halign = int32_t(data[1] >> 1) & 3;
  params.font_word5 = float(data[2] & 31);
  params.font_word0 = float((data[2] >> 5) + 1);
  params.font_word2 = int8_t(data[3]) >> 4;
  params.char_limit = (data[3] & 8) ? int32_t(data[3] & 7) : -1;
  float out[4];
  text_measure(out, &setup.context, &params);
  text_draw(&setup.context, &recorder.default_state, &params);
  check(recorder.copies == recorder.destroys);
  check(recorder.quads.size() % 2 == 0);
  if (!recorder.quads.empty()) check(out[0] <= out[2]);
  check(recorder.sort_key == 0);

  recorder.segments.clear();
  const float width = vector_text_width(text.c_str());
  check(width == width);
  line_text_drawf(0, 0, 2, 3, &params.colour, "%s", text.c_str());
  line_text_drawf_right(100, 0, 2, 3, &params.colour, "%s", text.c_str());
  vector_draw_text_centred_fit(50, 0, 2, 3, float(data[0]), &params.colour, "%s", text.c_str());
  (void)line_text_width_n(text.c_str(), int32_t(text.size()) + 3);
  return 0;
}

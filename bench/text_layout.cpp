// Per-call cost of laying out and drawing a multi-line text of a fixture
// bitmap font into a recorder, and of measuring a line-font text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text/font_stack.h"
#include "core/text/line_font.h"
#include "core/text/text_layout.h"
#include "tests/support/fixture_fonts.h"
#include "tests/support/text_drawing_recorder.h"

namespace {
using namespace vantor;

const char kParagraph[] =
    "AAA AA A AAAA. AA AAA\nA AA AAA AAAA AA A. AAA AA\tA AAAA AA AAA A AA. AAAA A AA AAA AA A AAA";

// Both paragraph benchmarks take their parameters from here, so their times are for the same text
// and width. The init runs first, so that it cannot overwrite the three fields set after it.
TextParams paragraph_params() {
  TextParams params;
  text_params_init(&params);
  params.string = kParagraph;
  params.line_width = 120.0f;
  params.font_word5 = 16.0f;
  return params;
}

void BM_TextLayoutDraw(benchmark::State& state) {
  test::TextDrawingRecorder recorder;
  test::FixtureFontContext fonts;
  const TextParams params = paragraph_params();
  for (auto _ : state) {
    // Emptied before each draw, so the list does not grow with the iterations and the counter
    // below gives the quads of one draw, not of the whole run.
    recorder.quads.clear();
    text_draw(&fonts.context, &recorder.default_state, &params);
    benchmark::DoNotOptimize(recorder.quads.data());
  }
  state.counters["quads"] = double(recorder.quads.size());
}
BENCHMARK(BM_TextLayoutDraw);

void BM_TextMeasure(benchmark::State& state) {
  test::TextDrawingRecorder recorder;
  test::FixtureFontContext fonts;
  const TextParams params = paragraph_params();
  float out[4];
  for (auto _ : state) benchmark::DoNotOptimize(text_measure(out, &fonts.context, &params));
}
BENCHMARK(BM_TextMeasure);

void BM_LineTextWidth(benchmark::State& state) {
  // Runs ahead of the loop, so its cost stays out of the timing.
  line_font_init();
  // A hex escape takes in every hex digit after it; here the x, the space and the closing quote
  // end the three.
  const char* text = "SCORE 1234567 \x04x2\x04 WAVY LATTE Avoid the Tower \x03";
  for (auto _ : state) benchmark::DoNotOptimize(vector_text_width(text));
}
BENCHMARK(BM_LineTextWidth);

}  // namespace

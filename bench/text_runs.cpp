// Per-call cost of a font's text runs for a tagged line: glyphs from the
// glyph map and colour runs from the tag map, every tag cached after the
// first call.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/text/font_descriptor.h"
#include "ui/text/bitmap_font.h"
#include "ui/constants.h"

namespace {
using namespace vantor;

constexpr char kDescriptor[] =
    "common lineHeight=32 base=26\n"
    "char id=32 x=0 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=8\n"
    "char id=42 x=16 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=7\n"
    "char id=97 x=32 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=9\n"
    "char id=98 x=40 y=0 width=8 height=16 xoffset=0 yoffset=4 xadvance=9\n";

const char kLine[] = "~<#FF0000FF>aab abba ~<#00FF00FF>bbaa aba ~<#FFFFFFFF>ab ba ab ~<#0000FFFF>aaaa";

void BM_TextRunsTaggedLine(benchmark::State& state) {
  FontDefinition d;
  d.name = "bench";
  BitmapFont font("bench/none.fnt", d);
  font_descriptor_parse(&font.descriptor, kDescriptor, sizeof kDescriptor - 1, "bench.fnt");
  font.pixel_size = font.descriptor.line_height;
  font_glyph_create(&font, ui_constants::kSubstituteGlyph);
  std::vector<Glyph*> runs;
  text_font_append_runs(&font, &runs, kLine, 1, -1);  // the tags and glyphs made once
  for (auto _ : state) {
    runs.clear();
    text_font_append_runs(&font, &runs, kLine, 1, -1);
    benchmark::DoNotOptimize(runs.data());
  }
  state.counters["runs"] = double(runs.size());
  state.counters["runs_per_s"] = benchmark::Counter(double(runs.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TextRunsTaggedLine);

}  // namespace

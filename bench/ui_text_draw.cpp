// The text elements' draws in play: a few short texts at their fonts, one
// held to a width it overflows, one empty, kept or changed every draw; and
// the draw's matrix alone.
#include <benchmark/benchmark.h>

#include <string>

#include "render/loader/draw_pools.h"
#include "bench_device.h"
#include "sample_fonts_frame.h"
#include "tests/ui/ui_services.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_toolkit.h"

namespace {
using namespace vantor;

using bench::SampleFontsFrame;

void BM_UiTextDraws(benchmark::State& st) {
  SampleFontsFrame f;
  auto* layer = new UiLayer;
  const char* strings[] = {"1250", "x3", "PLAYER", "", "WAVE 12", "00:42", "A LONGER LINE OF TEXT", "7"};
  UiText* texts[8];
  for (int i = 0; i < 8; ++i) {
    texts[i] = new UiText;
    ui_text_set_string(texts[i], strings[i]);
    ui_element_set_position(texts[i], 40.0f + 150.0f * float(i), 60.0f + 10.0f * float(i), 0.0f);
    if (i == 6) ui_text_set_max_width(texts[i], 60.0f);
    layer->add_child(texts[i]);
  }
  for (auto _ : st) {
    draw_pools_clear();
    for (UiText* t : texts) t->draw();
  }
  st.counters["commands"] = double(draw_command_pools()[0].count);
  draw_pools_clear();
  ui_element_release(layer);
}
BENCHMARK(BM_UiTextDraws);

// Every text's string changed before each draw, as a running counter's is:
// each draw measures and lays out afresh. One holds a markup tag.
void BM_UiTextDrawsChanging(benchmark::State& st) {
  SampleFontsFrame f;
  auto* layer = new UiLayer;
  const char* strings[] = {"1250", "x3", "PLAYER", "", "WAVE 12", "00:42", "A LONGER LINE OF TEXT", "~<#FF0000FF>7"};
  UiText* texts[8];
  for (int i = 0; i < 8; ++i) {
    texts[i] = new UiText;
    ui_element_set_position(texts[i], 40.0f + 150.0f * float(i), 60.0f + 10.0f * float(i), 0.0f);
    if (i == 6) ui_text_set_max_width(texts[i], 60.0f);
    layer->add_child(texts[i]);
  }
  int round = 0;
  for (auto _ : st) {
    draw_pools_clear();
    ++round;
    for (int i = 0; i < 8; ++i) {
      ui_text_set_string(texts[i], strings[(i + round) % 8]);
      texts[i]->draw();
    }
  }
  st.counters["commands"] = double(draw_command_pools()[0].count);
  draw_pools_clear();
  ui_element_release(layer);
}
BENCHMARK(BM_UiTextDrawsChanging);

Mat44 bench_world() {
  Mat44 w;
  mat44_identity(&w);
  w.m[3][0] = 412.0f;
  w.m[3][1] = 96.5f;
  return w;
}

void BM_ShrunkMatrix(benchmark::State& st) {
  Mat44 w = bench_world(), out;
  float s = 1.0f;
  for (auto _ : st) {
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(w);
    ui_text_shrunk_matrix(&out, s, &w);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ShrunkMatrix);

void BM_ShrunkMatrixProduct(benchmark::State& st) {
  Mat44 w = bench_world(), out;
  float s = 1.0f;
  for (auto _ : st) {
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(w);
    Mat44 shrink;
    mat44_identity(&shrink);
    shrink.m[0][0] = s;
    shrink.m[1][1] = s;
    matrix_multiply(&out, &shrink, &w);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ShrunkMatrixProduct);

}  // namespace

BENCHMARK_MAIN();

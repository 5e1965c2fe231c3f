// Per-frame cost of the text panel's draw (a wrapped title paragraph and ten
// rows of coloured two-tone runs on their bands) and of one radial wipe's
// vertex build and triangle emission.
#include <benchmark/benchmark.h>

#include "ui/elements/ui_radial_wipe.h"
#include "ui/text/text_panel.h"
#include "ui/text/text_runs.h"

namespace {
using namespace vantor;

void two_tone_label(TextRunList* list) {
  static const Vec4 a{1.0f, 0.8f, 0.2f, 1.0f}, b{0.4f, 0.8f, 1.0f, 1.0f};
  text_runs_append_two_tone(list, &a, &b, "Left~ value ~right", 0);
}

void BM_TextPanelDraw(benchmark::State& state) {
  ui_text_panel_reset();
  UiTextPanel* panel = ui_text_panel_create_titled(
      0, nullptr, nullptr, 1, nullptr,
      "A title long enough to wrap over more than one line of the panel's paragraph, with [highlighted] words");
  for (int i = 0; i < 12; ++i) ui_text_panel_add_item(panel, nullptr, nullptr, &two_tone_label, 0);
  text_panel_selection[0] = 4;
  for (auto _ : state) {
    ui_text_panel_draw(panel);
    benchmark::DoNotOptimize(panel->items[4].bounds_max[1]);
  }
  ui_text_panel_reset();
}
BENCHMARK(BM_TextPanelDraw);

void BM_RadialWipeEmission(benchmark::State& state) {
  UiRadialWipe wipe;
  ui_radial_wipe_set_size(&wipe, 64.0f, 64.0f);
  wipe.progress = 0.7f;
  WipeVertex out[3 * kWipeTriangles];
  for (auto _ : state) {
    wipe.update(0.0f);
    int32_t count = 0;
    ui_radial_wipe_emit_ccw(&wipe, out, &count);
    benchmark::DoNotOptimize(out[0]);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_RadialWipeEmission);

}  // namespace

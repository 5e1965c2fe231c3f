// One frame of the floating texts with both buffers full: the step, and
// the draw through hooks that project and count but draw nothing.
#include <benchmark/benchmark.h>

#include "render/floating_messages/floating_messages.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace {

using namespace vantor;

Vec4 g_palette[64];
uint32_t g_drawn = 0;

bool project(Vec4* out, const Vec4* in) {
  *out = {in->x * 0.5f + 640.0f, in->y * 0.5f + 360.0f, 0.0f, 1.0f};
  return true;
}
void count(float, float, const char*, int32_t, int32_t, int32_t, const Vec4*, const Vec4*, const Vec4*, float, float) {
  ++g_drawn;
}

void fill() {
  floating_texts_reset();
  const Vec4 at{10.0f, 20.0f, 0.0f, 1.0f};
  for (int i = 0; i < 8; ++i) label_printf(&at, 1.0f, 1.0f, 0, "%d", i * 250);
  for (int i = 0; i < 4; ++i) message_printf(&at, 0.0f, 1e9f, 0, "milestone %d", i);
  floating_texts_step();
}

void BM_FloatingTextsStepAndDraw(benchmark::State& state) {
  UiDrawHooks hooks;
  hooks.project_to_screen = &project;
  hooks.draw_text_at = &count;
  hooks.palette = g_palette;
  ui_draw_hooks_set(hooks);
  fill();
  int frame = 0;
  for (auto _ : state) {
    // Refill before the labels' life is over, so every frame draws twelve.
    if (++frame == 30) {
      fill();
      frame = 0;
    }
    floating_texts_step();
    floating_texts_draw();
  }
  benchmark::DoNotOptimize(g_drawn);
  ui_draw_hooks_set(UiDrawHooks{});
}
BENCHMARK(BM_FloatingTextsStepAndDraw);

}  // namespace

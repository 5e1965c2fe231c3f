// Per-call cost of the toolkit's drawing pieces on the recording device:
// the palette refresh every UI update runs, a nine-image frame's draw (nine
// quads, recomputed every draw) and a bitmap-font text measured and drawn
// through the text layout (glyphs from the glyph cache).
#include <benchmark/benchmark.h>

#include <string>

#include "core/text/font_stack.h"
#include "core/objects/hashes.h"
#include "core/text/text_layout.h"
#include "core/text/text_drawing.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/textures.h"
#include "render/loader/draw_pools.h"
#include "render/device/render_state.h"
#include "render/ui_hooks/text_drawing.h"
#include "ui/text/bitmap_font.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/toolkit/ui_palette.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

Texture* texture(float w, float h) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = w;
  d.height.factor = h;
  d.format = 1;
  return texture_create(d);
}

void BM_PaletteRefresh(benchmark::State& st) {
  for (auto _ : st) {
    ui_colour_palette_refresh();
    benchmark::DoNotOptimize(ui_colour_palette[80]);
  }
}
BENCHMARK(BM_PaletteRefresh);

void BM_FrameDraw(benchmark::State& st) {
  gfx::ScopedNullBackend dev;
  UiFrame frame;
  for (int i = 0; i < kFrameSlots; ++i) frame.images[i] = texture(i < 4 ? 12.0f : 4.0f, i < 4 ? 12.0f : 4.0f);
  ui_frame_set_size(&frame, 200, 50);
  ui_frame_set_inset(&frame, 6);
  for (auto _ : st) {
    draw_pools_clear();
    frame.draw();
  }
  st.counters["quads"] = draw_pools()[0].count;
  draw_pools_clear();
}
BENCHMARK(BM_FrameDraw);

// A printable-ASCII font on a 256 x 128 page.
std::string descriptor() {
  std::string d = "common lineHeight=16 base=14\n";
  for (int c = 32; c < 127; ++c) {
    const int n = c - 32;
    d += "char id=" + std::to_string(c) + " x=" + std::to_string(n % 32 * 8) + " y=" + std::to_string(n / 32 * 16) +
         " width=8 height=16 xoffset=0 yoffset=0 xadvance=8\n";
  }
  return d;
}

void BM_TextMeasureAndDraw(benchmark::State& st) {
  gfx::ScopedNullBackend dev;
  render_state_defaults_init();
  text_drawing_set(&render_text_drawing());
  NameStack stack;
  FontDefinition definition;
  definition.name = "bench";
  auto* font = new BitmapFont("bench/none.fnt", definition);
  const std::string d = descriptor();
  font_descriptor_parse(&font->descriptor, d.data(), d.size(), "bench.fnt");
  font->texture = texture(256, 128);
  stack.table[string_hash31("bench")] = font;
  const char* name = "bench";
  name_stack_push(&stack, &name);
  TextRenderContext* context = nullptr;
  text_context_create(&context);
  context->font_stack = &stack;
  TextParams params;
  text_params_init(&params);
  params.string = "The quick brown fox jumps over the lazy dog";
  params.font_word5 = 16.0f;
  for (auto _ : st) {
    draw_pools_clear();
    float out[4];
    text_measure(out, &context, &params);
    text_draw(&context, &render_state_defaults()[0], &params);
    benchmark::DoNotOptimize(out[2]);
  }
  st.counters["quads"] = draw_pools()[0].count;
  draw_pools_clear();
  name_stack_pop(&stack);
  delete context;
  text_drawing_set(nullptr);
}
BENCHMARK(BM_TextMeasureAndDraw);

}  // namespace

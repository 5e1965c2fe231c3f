// Per-call cost of the toolkit's drawing pieces on the recording device:
// the palette refresh every UI update runs, a nine-image frame's draw (nine
// quads, recomputed every draw) and a bitmap-font text measured and drawn
// through the text layout (glyphs from the glyph cache); and per frame, a
// front-end frame with an open message dialog over a page of menu buttons,
// the persistent overlay with a full message log and a ticking countdown, a
// shown notice and one immediate text paragraph.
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
#include "bench_device.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/dialogs/ui_notice.h"
#include "ui/elements/message_log.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/elements/ui_countdown.h"
#include "ui/text/bitmap_font.h"
#include "ui/text/immediate_text.h"
#include "ui/toolkit/ui_layer.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/toolkit/ui_toolkit.h"
#include "ui/animation/stage_transitions.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_frame.h"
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
  st.counters["quads"] = draw_command_pools()[0].count;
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
  st.counters["quads"] = draw_command_pools()[0].count;
  draw_pools_clear();
  name_stack_pop(&stack);
  delete context;
  text_drawing_set(nullptr);
}
BENCHMARK(BM_TextMeasureAndDraw);

// The toolkit up on the recording device with everything of a busy
// front-end frame shown.
struct WidgetsFrame : bench::RecordingDevice {
  WidgetsFrame() {
    ui_setup();
    ui_setup_fonts_and_persistent_element();
    auto* page = new UiLayer;
    for (int i = 0; i < 8; ++i) {
      UiButtonA* b = ui_button_a_create("ENTRY");
      ui_element_set_position(b, 520.0f, 120.0f + 60.0f * float(i), 0.0f);
      page->add_child(b);
    }
    ui_stage_show(page, ui_new_element_c());
    auto* dialog = new UiMessageDialog(0, 1, "EXIT");
    ui_message_dialog_fill(dialog, "LEAVE THE GAME?", "YES", "NO");
    ui_modal_push(dialog, 0);
    overlay = ui_overlay_get();
    ui_overlay_show_log(overlay, 1);
    for (int i = 0; i < 20; ++i) ui_overlay_add_log_line(overlay, "A PLAYER JOINED THE GAME.");
    ui_overlay_show_countdown(overlay, 1);
    ui_overlay_set_countdown_warning(overlay, 10.0f);
    overlay->countdown_running = 1;
    ui_notice_queue_post(ui_notice_new(1, "SAVING...", 1.0f));
    for (int i = 0; i < 30; ++i) step();
  }
  ~WidgetsFrame() override {
    ui_teardown();
    ui_modal_clear();
  }
  static void step() {
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  void frame() {
    // The countdown runs down and starts again, so it also throbs.
    if (overlay->countdown->time <= 0.0f) ui_overlay_set_countdown_time(overlay, 20.0f);
    step();
    gpu_frame_begin();
    draw_pools_frame_reset();
    ui_render_layers_a();
    ui_render_layers_b();
    const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    ui_draw_text_at(0, 0, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG, TWICE OVER AND AGAIN.", 1, 0, 1, &white,
                    &white, &white, 100.0f, 600.0f, 1.0f, 480.0f);
    draw_pools_flip();
    gpu_frame_end();
  }
  UiPersistentOverlay* overlay = nullptr;
};

void BM_WidgetsFrontEndFrame(benchmark::State& st) {
  WidgetsFrame f;
  if (!f.ok || f.overlay == nullptr) {
    st.SkipWithError("device set-up failed");
    return;
  }
  for (auto _ : st) f.frame();
  st.counters["elements"] = ui_manager_get()->update_list.count;
}
BENCHMARK(BM_WidgetsFrontEndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

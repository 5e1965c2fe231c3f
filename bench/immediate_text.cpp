// A frame of the immediate builder and the grid font filling the 1280 x 720
// screen with text (45 lines of 100 characters on their rectangles) on the
// recording device: the quads and the draws whenever the builder asks for a
// flush, in the GPU ring's frame (no present, which waits for the display).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_device.h"
#include "render/immediate/grid_font.h"
#include "render/immediate/imm_builder.h"
#include "render/immediate/imm_device.h"
#include "tools/sample_ui.h"

namespace {
using namespace vantor;

constexpr int kLines = 45, kColumns = 100;

class TextScreen : public bench::RecordingDevice {
 public:
  TextScreen() {
    imm_builder_construct(&builder);
    ok = ok && imm_builder_device_setup(&builder) == 1;
    grid_font_init(&font);
    const std::vector<uint8_t> sheet = tools::grid_font_sheet_rgba();
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[sheet.size()]);
    std::memcpy(pixels.get(), sheet.data(), sheet.size());
    grid_font_load_pixels(&font, &builder, tools::kGridSheetSide, tools::kGridSheetSide, std::move(pixels));
    ok = ok && font.texture != nullptr;
    for (int l = 0; l < kLines; ++l) {
      std::string line;
      for (int c = 0; c < kColumns; ++c) line.push_back(char(' ' + (l * 7 + c) % 95));
      lines.push_back(line);
    }
  }
  ~TextScreen() override {
    grid_font_release(&font);
    imm_builder_release(&builder);
  }

  // Draws what the builder holds and begins again when it asks for it.
  void drain(bool last) {
    if (!last && builder.flush_requests == 0) return;
    grid_font_end(&font);
    draws += imm_builder_draw(&builder) ? 1 : 0;
    if (!last) grid_font_begin(&font);
  }

  void frame() {
    imm_set_screen_size(&builder, 1280, 720);
    if (!grid_font_begin(&font)) return;
    const float height = grid_font_line_height(&font, 1.0f);
    for (int l = 0; l < kLines; ++l) {
      const float y = 720.0f - height * float(l + 1);
      const char* text = lines[size_t(l)].c_str();
      grid_font_fill_rect(&font, 0.0f, y, grid_font_text_width(&font, text, 1.0f), height, 0xC0203050, 0, 0);
      grid_font_draw_text(&font, text, 0.0f, y, 1.0f, 0xFFFFFFFF, 0, 0);
      drain(false);
    }
    drain(true);
  }

  ImmediateBuilder builder;
  GridFont font;
  std::vector<std::string> lines;
  int64_t draws = 0;
};

void BM_ImmediateTextScreen(benchmark::State& st) {
  TextScreen screen;
  if (!screen.ok) {
    st.SkipWithError("device set-up failed");
    return;
  }
  for (auto _ : st) {
    gpu_frame_begin();
    screen.frame();
    gpu_frame_end();
    benchmark::DoNotOptimize(screen.builder.vertex_count);
  }
  st.counters["draws_per_frame"] = benchmark::Counter(double(screen.draws) / double(st.iterations()));
  st.counters["dropped"] = double(screen.builder.dropped_vertices);
}
BENCHMARK(BM_ImmediateTextScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
